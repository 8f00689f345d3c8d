// Mardel::VideoWidget: the widget a MediaPlayer shows its video in, as QVideoWidget is for
// QMediaPlayer: player.setVideoOutput(&widget).
#pragma once

#include <QWidget>
#include <memory>

#include "platform/MardelExport.h"

namespace Mardel {

class VideoWidgetPrivate;

// On X11 libvlc draws into a native child window of the widget (Qt on its xcb platform);
// after a stop or the end the widget shows its background colour (black by default).
class MARDEL_PLAYER_API VideoWidget : public QWidget {
  Q_OBJECT

 public:
  explicit VideoWidget(QWidget* parent = nullptr);
  ~VideoWidget() override;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class VideoWidgetPrivate;
  std::unique_ptr<VideoWidgetPrivate> d;
};

}  // namespace Mardel
