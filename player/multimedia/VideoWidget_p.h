// The inside of VideoWidget: its view (native window or frames), the target a MediaPlayer
// binds, and how the picture fills the widget.
#pragma once

#include <QRect>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "binding/LibvlcHandles.h"
#include "platform/WindowStyle.h"
#include "player/multimedia/VideoOutput_p.h"
#include "player/multimedia/VideoWidget.h"
#include "player/video/PictureFill_p.h"
#include "player/video/VideoView_p.h"

namespace Mardel {

class VideoWidgetPrivate : public SharedVideoTarget {
 public:
  VideoWidgetPrivate(VideoWidget& widget, VideoWidget::VideoPath path);

  static VideoWidgetPrivate& Of(VideoWidget& widget) { return *widget.d; }
  PlayerVideoView& View() { return *FView; }

  // UI thread: checks the platform and makes the native window, which BindVideo uses.
  bool CanShowVideo(std::string& reason) override;
  // Any thread: libvlc calls only. On the native path the widget keeps a reference to the
  // player it binds until that player is released, so that a change of the fill reaches it.
  void BindVideo(libvlc_media_player_t* player) override;
  void ReleaseVideo(libvlc_media_player_t* player) override;
  void ClearVideo() override { FView->ClearVideo(); }
  bool DrawsIntoWindow() const override { return FView->IsNative(); }

  // UI thread: the fill mode and the widget's size in pixels, applied at once.
  void SetFill(Qt::AspectRatioMode mode, QSize pixels);
  Qt::AspectRatioMode Mode() const { return FMode; }

  // The widget goes: the players that show video in it let go first.
  void WidgetGoes() { ReleaseUsers(); }

  // Where the widget was before it went full screen.
  Qt::WindowFlags FNormalFlags;
  QRect FNormalGeometry;
  bool FWasFullScreen = false;

 private:
  std::unique_ptr<PlayerVideoView> FView;
  Platform::WindowHandle FWindow{};
  Qt::AspectRatioMode FMode = Qt::KeepAspectRatio;  // UI thread's copy
  std::mutex FMutex;
  PictureFill FFill;           // what libvlc gets, with FMutex
  TMediaPlayerOwner FDrawing;  // the player drawing into the native window, with FMutex
};

}  // namespace Mardel
