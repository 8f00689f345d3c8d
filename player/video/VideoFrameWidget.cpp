#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QVideoFrame>
#include <QVideoSink>

#include "player/video/PictureRect_p.h"
#include "player/video/VideoFrameWidget_p.h"

namespace Mardel {

namespace {

// The frame into the target. A frame whose pixels an image can hold is drawn from its own
// memory: QVideoFrame's conversion goes through OpenGL where Qt has it, which a machine
// without a GPU runs in software, slowly.
void DrawFrame(QPainter& painter, const QRect& target, QVideoFrame& frame) {
  const QImage::Format format = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
  if (format != QImage::Format_Invalid && frame.map(QVideoFrame::ReadOnly)) {
    const QImage image(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), format);
    painter.drawImage(target, image);
    frame.unmap();
    return;
  }
  painter.drawImage(target, frame.toImage());
}

}  // namespace

VideoFrameWidget::VideoFrameWidget(QWidget* parent) : QWidget(parent), FSink(new QVideoSink(this)) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The sink may get frames on libvlc's thread; it signals on this widget's thread.
  connect(FSink, &QVideoSink::videoFrameChanged, this, [this] { update(); });
}

VideoFrameWidget::~VideoFrameWidget() = default;

void VideoFrameWidget::SetAspectRatioMode(Qt::AspectRatioMode mode) {
  if (mode == FAspectRatioMode) return;
  FAspectRatioMode = mode;
  update();
}

void VideoFrameWidget::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  QVideoFrame frame = FSink->videoFrame();
  const QRect target =
      frame.isValid() ? PictureRect(frame.size(), rect(), FAspectRatioMode) : QRect();
  // The bars only: the picture covers the rest.
  const QColor background = palette().color(backgroundRole());
  for (const QRect& bar : QRegion(e->rect()).subtracted(target)) painter.fillRect(bar, background);
  if (target.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  DrawFrame(painter, target, frame);
}

}  // namespace Mardel
