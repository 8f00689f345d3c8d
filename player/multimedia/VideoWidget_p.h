// The inside of VideoWidget: its view (native window or frames) and the target a MediaPlayer
// binds.
#pragma once

#include <memory>
#include <string>

#include "platform/WindowStyle.h"
#include "player/multimedia/VideoOutput_p.h"
#include "player/multimedia/VideoWidget.h"
#include "player/video/VideoView_p.h"

namespace Mardel {

class VideoWidgetPrivate : public SharedVideoTarget {
 public:
  VideoWidgetPrivate(VideoWidget& widget, VideoWidget::VideoPath path);

  static VideoWidgetPrivate& Of(VideoWidget& widget) { return *widget.d; }
  PlayerVideoView& View() { return *FView; }

  // UI thread: checks the platform and makes the native window, which BindVideo uses.
  bool CanShowVideo(std::string& reason) override;
  // Any thread: libvlc calls only.
  void BindVideo(libvlc_media_player_t* player) override;
  void ReleaseVideo(libvlc_media_player_t* player) override { FView->ReleaseVideo(player); }
  void ClearVideo() override { FView->ClearVideo(); }
  bool DrawsIntoWindow() const override { return FView->IsNative(); }

  // The widget goes: the players that show video in it let go first.
  void WidgetGoes() { ReleaseUsers(); }

 private:
  std::unique_ptr<PlayerVideoView> FView;
  Platform::WindowHandle FWindow{};
};

}  // namespace Mardel
