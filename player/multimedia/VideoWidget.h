// Mardel::VideoWidget: the widget a MediaPlayer shows its video in, as QVideoWidget is for
// QMediaPlayer: player.setVideoOutput(&widget).
#pragma once

#include <mardel/MardelExport.h>

#include <QWidget>
#include <memory>

class QVideoSink;

namespace Mardel {

class VideoWidgetPrivate;

// On Qt's xcb platform libvlc draws into a native child window of the widget; on any other
// platform (Wayland, offscreen) or when asked, the widget paints libvlc's frames itself. After
// a stop or the end the widget shows its background colour (black by default). Mouse and key
// events over the picture are the widget's on both paths: libvlc's window takes no input.
class MARDEL_PLAYER_API VideoWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(VideoPath videoPath READ videoPath CONSTANT)
  Q_PROPERTY(bool fullScreen READ isFullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
  Q_PROPERTY(Qt::AspectRatioMode aspectRatioMode READ aspectRatioMode WRITE setAspectRatioMode
                 NOTIFY aspectRatioModeChanged)

 public:
  // How the video reaches the widget: chosen by the platform, libvlc's own X11 window, or
  // libvlc's frames painted by the widget.
  enum VideoPath { AutomaticPath, NativeWindowPath, FramesPath };
  Q_ENUM(VideoPath)

  explicit VideoWidget(QWidget* parent = nullptr, VideoPath path = AutomaticPath);
  ~VideoWidget() override;

  // NativeWindowPath or FramesPath: the path the widget took.
  VideoPath videoPath() const;

  // The sink whose frames the widget paints on the frames path; nullptr on the native path,
  // where libvlc draws and no frame passes through Qt.
  Q_INVOKABLE QVideoSink* videoSink() const;

  // How the picture fills the widget: KeepAspectRatio (the default) fits it with bars,
  // IgnoreAspectRatio stretches it over the whole widget, KeepAspectRatioByExpanding fills the
  // widget and cuts what overflows. Applied at once, also while playing.
  Qt::AspectRatioMode aspectRatioMode() const;

  QSize sizeHint() const override;

 public slots:
  // Makes the widget a full-screen window of its own, and back into its place, as
  // QVideoWidget does.
  void setFullScreen(bool fullScreen);
  void setAspectRatioMode(Qt::AspectRatioMode mode);

 signals:
  void fullScreenChanged(bool fullScreen);
  void aspectRatioModeChanged(Qt::AspectRatioMode mode);

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class VideoWidgetPrivate;
  std::unique_ptr<VideoWidgetPrivate> d;
};

}  // namespace Mardel
