/*
 * Shows a media player's video in a widget through a view picked at construction: a native window
 * for libvlc, or frames the widget paints. On the native path the fill mode becomes a libvlc
 * aspect ratio or crop that depends on the pixel size, so a resize works it out again.
 * CanShowVideo has to run before BindVideo, because it stores the window handle that BindVideo
 * passes on. The fill and the retained player are shared between threads under FMutex.
 */
#include "player/multimedia/VideoWidget.h"

#include <QEvent>
#include <QResizeEvent>

#include "binding/MardelUnit.h"
#include "binding/PlayerWindow.h"
#include "player/multimedia/VideoWidget_p.h"
#include "player/video/FramesVideoView_p.h"
#include "player/video/NativeVideoView_p.h"

namespace Mardel {

namespace {

// An explicit path is taken as asked; only AutomaticPath consults UseFramesPath, and with it the
// environment and the Qt platform.
std::unique_ptr<PlayerVideoView> MakeView(QWidget* widget, VideoWidget::VideoPath path) {
  const bool frames =
      path == VideoWidget::FramesPath || (path == VideoWidget::AutomaticPath && UseFramesPath());
  if (frames) return std::make_unique<FramesVideoView>(widget);
  return std::make_unique<NativeVideoView>(widget);
}

// Qt sizes are device independent, the native window's are not: 640 by 360 at a ratio of 1.5 gives
// 960 by 540.
QSize PixelSize(const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  return {qRound(widget.width() * ratio), qRound(widget.height() * ratio)};
}

}  // namespace

VideoWidgetPrivate::VideoWidgetPrivate(VideoWidget& widget, VideoWidget::VideoPath path)
    : FView(MakeView(&widget, path)) {}

bool VideoWidgetPrivate::CanShowVideo(std::string& reason) {
  if (!FView->CanShowVideo(reason)) return false;
  FWindow = FView->Handle();
  return true;
}

void VideoWidgetPrivate::BindVideo(libvlc_media_player_t* player) {
  if (!FView->IsNative()) {
    FView->BindVideo(player);
    return;
  }
  // Uses the handle stored on the UI thread; FView->BindVideo would ask the surface for it, and
  // perhaps make it, on this thread.
  SetPlayerWindow(player, FWindow);
  // SetFill takes the same lock, so whichever of the two comes second gives the player the latest
  // fill.
  std::lock_guard lock(FMutex);
  if (FDrawing.get() != player) FDrawing = RetainMediaPlayer(player);
  ApplyPictureFill(player, FFill);
}

void VideoWidgetPrivate::ReleaseVideo(libvlc_media_player_t* player) {
  {
    std::lock_guard lock(FMutex);
    // Releasing a player that has since been replaced leaves the current one retained.
    if (FDrawing.get() == player) FDrawing.reset();
  }
  FView->ReleaseVideo(player);
}

void VideoWidgetPrivate::SetFill(Qt::AspectRatioMode mode, QSize pixels) {
  FMode = mode;
  if (!FView->IsNative()) {
    static_cast<FramesVideoView&>(*FView).SetAspectRatioMode(mode);
    return;
  }
  PictureFill fill = PictureFillFor(mode, pixels);
  std::lock_guard lock(FMutex);
  // The ratio is in lowest terms, so a resize from 1280 by 720 to 640 by 360 stays 16:9 and calls
  // nothing in libvlc.
  if (fill == FFill) return;
  FFill = std::move(fill);
  if (FDrawing) ApplyPictureFill(FDrawing.get(), FFill);
}

VideoWidget::VideoWidget(QWidget* parent, VideoPath path)
    : QWidget(parent), d(std::make_unique<VideoWidgetPrivate>(*this, path)) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  setPalette(colours);
  d->View().Window()->setPalette(colours);
  // The pointer passes through the video, and through libvlc's window, to this widget.
  d->View().Window()->setAttribute(Qt::WA_TransparentForMouseEvents);
  d->View().SetOpenToInput(false);
}

VideoWidget::~VideoWidget() {
  // libvlc stops drawing into the native window before it is destroyed.
  d->WidgetGoes();
}

VideoWidget::VideoPath VideoWidget::videoPath() const {
  return d->View().IsNative() ? NativeWindowPath : FramesPath;
}

QVideoSink* VideoWidget::videoSink() const {
  if (d->View().IsNative()) return nullptr;
  return static_cast<FramesVideoView&>(d->View()).Sink();
}

Qt::AspectRatioMode VideoWidget::aspectRatioMode() const { return d->Mode(); }

void VideoWidget::setAspectRatioMode(Qt::AspectRatioMode mode) {
  if (mode == d->Mode()) return;
  d->SetFill(mode, PixelSize(*this));
  emit aspectRatioModeChanged(mode);
}

void VideoWidget::setFullScreen(bool fullScreen) {
  Qt::WindowFlags flags = windowFlags();
  if (fullScreen) {
    if (isFullScreen()) return;
    // A window of its own where the widget is now on the screen, so that it goes full screen
    // on that screen.
    const QPoint position = mapToGlobal(QPoint(0, 0));
    // Only the window type bits are saved, and both values are read before setWindowFlags changes
    // them. That call also hides the widget, hence the show call after it in both branches.
    d->FNormalFlags = flags & (Qt::Window | Qt::SubWindow);
    d->FNormalGeometry = geometry();
    flags |= Qt::Window;
    flags &= ~Qt::SubWindow;
    setWindowFlags(flags);
    move(position);
    showFullScreen();
  } else {
    if (!isFullScreen()) return;
    flags &= ~(Qt::Window | Qt::SubWindow);
    flags |= d->FNormalFlags;
    setWindowFlags(flags);
    showNormal();
    // The saved geometry is relative to the parent, so it is restored only when the widget is a
    // child again.
    if (!isWindow()) setGeometry(d->FNormalGeometry);
  }
}

bool VideoWidget::event(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) {
    const bool fullScreen = windowState().testFlag(Qt::WindowFullScreen);
    // A state change can also come from outside setFullScreen, or be a mere minimise; comparing
    // with the last value emits the signal once for each real change.
    if (fullScreen != d->FWasFullScreen) {
      d->FWasFullScreen = fullScreen;
      emit fullScreenChanged(fullScreen);
    }
  }
  return QWidget::event(e);
}

QSize VideoWidget::sizeHint() const { return {640, 360}; }

void VideoWidget::resizeEvent(QResizeEvent* e) {
  d->View().Window()->setGeometry(0, 0, e->size().width(), e->size().height());
  d->SetFill(d->Mode(), PixelSize(*this));
  QWidget::resizeEvent(e);
}

}  // namespace Mardel
