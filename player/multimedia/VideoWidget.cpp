#include "player/multimedia/VideoWidget.h"

#include <QResizeEvent>

#include "binding/PlayerWindow.h"
#include "player/multimedia/VideoWidget_p.h"
#include "player/video/FramesVideoView_p.h"
#include "player/video/NativeVideoView_p.h"

namespace Mardel {

namespace {

std::unique_ptr<PlayerVideoView> MakeView(QWidget* widget, VideoWidget::VideoPath path) {
  const bool frames =
      path == VideoWidget::FramesPath || (path == VideoWidget::AutomaticPath && UseFramesPath());
  if (frames) return std::make_unique<FramesVideoView>(widget);
  return std::make_unique<NativeVideoView>(widget);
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
  if (FView->IsNative())
    SetPlayerWindow(player, FWindow);
  else
    FView->BindVideo(player);
}

VideoWidget::VideoWidget(QWidget* parent, VideoPath path)
    : QWidget(parent), d(std::make_unique<VideoWidgetPrivate>(*this, path)) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  setPalette(colours);
  d->View().Window()->setPalette(colours);
  // The frames pass the mouse on to this widget, as a native window of libvlc's does not.
  d->View().Window()->setAttribute(Qt::WA_TransparentForMouseEvents, !d->View().IsNative());
}

VideoWidget::~VideoWidget() {
  // libvlc stops drawing into the native window before it is destroyed.
  d->WidgetGoes();
}

VideoWidget::VideoPath VideoWidget::videoPath() const {
  return d->View().IsNative() ? NativeWindowPath : FramesPath;
}

QSize VideoWidget::sizeHint() const { return {640, 360}; }

void VideoWidget::resizeEvent(QResizeEvent* e) {
  d->View().Window()->setGeometry(0, 0, e->size().width(), e->size().height());
  QWidget::resizeEvent(e);
}

}  // namespace Mardel
