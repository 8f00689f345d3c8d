// The inside of VideoWidget: the native view and the target a MediaPlayer binds.
#pragma once

#include <functional>
#include <string>

#include "platform/WindowStyle.h"
#include "player/NativeVideoView_p.h"
#include "player/VideoWidget.h"

namespace Mardel {

class VideoWidgetPrivate : public PlayerVideoTarget {
 public:
  explicit VideoWidgetPrivate(VideoWidget& widget);

  static VideoWidgetPrivate& Of(VideoWidget& widget) { return *widget.d; }
  NativeVideoView& View() { return FView; }

  // UI thread: checks the platform and makes the native window, which BindVideo uses.
  bool CanShowVideo(std::string& reason) override;
  // Any thread: libvlc calls only.
  void BindVideo(libvlc_media_player_t* player) override;
  void ReleaseVideo(libvlc_media_player_t*) override {}
  void ClearVideo() override { FView.ClearVideo(); }

  // Called when the widget goes: the player that shows video in it stops first.
  std::function<void()> Releasing;

 private:
  NativeVideoView FView;
  Platform::WindowHandle FWindow{};
};

}  // namespace Mardel
