// The frames view's own widget: it paints the latest frame of its sink.
#pragma once

#include <QWidget>

#include "platform/MardelExport.h"

class QVideoFrame;
class QVideoSink;

namespace Mardel {

// Paints the latest frame of its sink scaled into PictureRect, on the widget's background
// colour; only the background when there is no frame. 32-bit RGB frames are drawn as they
// are, with the raster painter; other formats through Qt's own conversion.
class MARDEL_PLAYER_API VideoFrameWidget : public QWidget {
 public:
  explicit VideoFrameWidget(QWidget* parent);
  ~VideoFrameWidget() override;
  QVideoSink* Sink() const { return FSink; }

  void SetAspectRatioMode(Qt::AspectRatioMode mode);
  Qt::AspectRatioMode AspectRatioMode() const { return FAspectRatioMode; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QVideoSink* FSink;  // a child of the widget
  Qt::AspectRatioMode FAspectRatioMode = Qt::KeepAspectRatio;
};

}  // namespace Mardel
