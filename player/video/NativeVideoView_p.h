// The native-window view: a child window of the view's widget that libvlc draws into on X11.
#pragma once

#include <string>

#include "platform/WindowStyle.h"
#include "player/video/VideoView_p.h"

class QWidget;

namespace Mardel {

class TVideoSurface;

class NativeVideoView : public PlayerVideoView {
 public:
  // Makes the video window as a child of the parent, which owns it.
  explicit NativeVideoView(QWidget* parent);

  QWidget* Window() const override { return FWindow; }
  TVideoSurface* Surface() const { return FSurface; }
  // The window libvlc draws into; made on first use.
  Platform::WindowHandle Handle() override;
  void SetOpenToInput(bool open) override;
  bool IsNative() const override { return true; }

  // False on a Qt platform whose windows libvlc cannot draw into.
  bool CanShowVideo(std::string& reason) override;
  void BindVideo(libvlc_media_player_t* player) override;
  void ReleaseVideo(libvlc_media_player_t*) override {}
  void ClearVideo() override;

 private:
  QWidget* FWindow;
  TVideoSurface* FSurface;  // inside FWindow, which owns it
};

}  // namespace Mardel
