// Mardel::VideoWidget: the widget a MediaPlayer shows its video in, as QVideoWidget is for
// QMediaPlayer: player.setVideoOutput(&widget).
#pragma once

#include <mardel/MardelExport.h>

#include <QWidget>
#include <memory>

namespace Mardel {

class VideoWidgetPrivate;

// On Qt's xcb platform libvlc draws into a native child window of the widget; on any other
// platform (Wayland, offscreen) or when asked, the widget paints libvlc's frames itself. After
// a stop or the end the widget shows its background colour (black by default).
class MARDEL_PLAYER_API VideoWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(VideoPath videoPath READ videoPath CONSTANT)

 public:
  // How the video reaches the widget: chosen by the platform, libvlc's own X11 window, or
  // libvlc's frames painted by the widget.
  enum VideoPath { AutomaticPath, NativeWindowPath, FramesPath };
  Q_ENUM(VideoPath)

  explicit VideoWidget(QWidget* parent = nullptr, VideoPath path = AutomaticPath);
  ~VideoWidget() override;

  // NativeWindowPath or FramesPath: the path the widget took.
  VideoPath videoPath() const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class VideoWidgetPrivate;
  std::unique_ptr<VideoWidgetPrivate> d;
};

}  // namespace Mardel
