#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

#include "player/video/FramesVideoView_p.h"

namespace Mardel {

VideoFrameWidget::VideoFrameWidget(QWidget* parent) : QWidget(parent), FSink(new QVideoSink(this)) {
  setAutoFillBackground(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The sink may get frames on libvlc's thread; it signals on this widget's thread.
  connect(FSink, &QVideoSink::videoFrameChanged, this, [this] { update(); });
}

VideoFrameWidget::~VideoFrameWidget() = default;

void VideoFrameWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor background = palette().color(backgroundRole());
  QVideoFrame frame = FSink->videoFrame();
  if (!frame.isValid()) {
    painter.fillRect(rect(), background);
    return;
  }
  QVideoFrame::PaintOptions options;
  options.backgroundColor = background;
  options.aspectRatioMode = FMode;
  QRectF target(rect());
  if (FMode == Qt::KeepAspectRatioByExpanding) {
    // The picture's own aspect over the whole widget, centred; the widget cuts the rest.
    QSizeF size = frame.size();
    if (frame.rotationAngle() % 180 != 0) size.transpose();
    size.scale(target.size(), Qt::KeepAspectRatioByExpanding);
    target = QRectF(QPointF(), size);
    target.moveCenter(QRectF(rect()).center());
    options.aspectRatioMode = Qt::IgnoreAspectRatio;
  }
  frame.paint(&painter, target, options);
}

void VideoFrameWidget::SetAspectRatioMode(Qt::AspectRatioMode mode) {
  FMode = mode;
  update();
}

FramesVideoView::FramesVideoView(QWidget* parent) {
  if (parent == nullptr) return;
  FWidget = new VideoFrameWidget(parent);
  FOutput.SetSink(FWidget->Sink());
}

FramesVideoView::~FramesVideoView() { FOutput.SetSink(nullptr); }

void FramesVideoView::SetSink(QVideoSink* sink) { FOutput.SetSink(sink); }

void FramesVideoView::SetAspectRatioMode(Qt::AspectRatioMode mode) {
  if (FWidget != nullptr) FWidget->SetAspectRatioMode(mode);
}

void FramesVideoView::BindVideo(libvlc_media_player_t* player) {
  if (FOutput.Player() != player) FOutput.Attach(player);
}

void FramesVideoView::ReleaseVideo(libvlc_media_player_t* player) {
  if (FOutput.Player() == player) FOutput.Detach();
}

void FramesVideoView::ClearVideo() {
  if (QVideoSink* sink = FOutput.Sink()) sink->setVideoFrame(QVideoFrame());
}

}  // namespace Mardel
