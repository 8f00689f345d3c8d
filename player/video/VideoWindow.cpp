#include "platform/WindowStyle.h"
#include "player/video/VideoWindow_p.h"

namespace Mardel {

TVideoWindow::TVideoWindow(QWidget* parent) : QWidget(parent) {
  // Only this window is native: native ancestors would make their siblings native too, and
  // such a sibling covers the picture.
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setAttribute(Qt::WA_NativeWindow);
  setMouseTracking(true);
  if constexpr (Platform::kWindowSystem == Platform::WindowSystem::x11) {
    // libvlc draws into a bare child window inside (TVideoSurface): Qt fills this one with
    // the player's black, and the mouse overlay inside it stays a widget without a window.
    setAutoFillBackground(true);
  } else {
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
}

}  // namespace Mardel
