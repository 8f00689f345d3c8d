// A view of the core that shows video in a widget: libvlc's native window or the frames path.
#pragma once

#include "platform/MardelExport.h"
#include "platform/WindowStyle.h"
#include "player/core/PlayerCore_p.h"

class QWidget;

namespace Mardel {

class MARDEL_PLAYER_API PlayerVideoView : public PlayerVideoTarget {
 public:
  // The widget the video shows in; its parent owns it.
  virtual QWidget* Window() const = 0;
  // The native window libvlc draws into; 0 on the frames path.
  virtual Platform::WindowHandle Handle() = 0;
  // Whether pointer input over the video may reach libvlc's window (native path only).
  virtual void SetOpenToInput(bool open) = 0;
  // Whether libvlc draws into a native window of its own here.
  virtual bool IsNative() const = 0;
};

// Whether views of this program take libvlc's frames instead of giving it a native window:
// on any Qt platform but xcb, or when MARDEL_VIDEO_PATH is "frames".
bool UseFramesPath();

}  // namespace Mardel
