#include "player/VideoWindow.h"

#include "platform/WindowStyle.h"

namespace Mardel {

TVideoWindow::TVideoWindow(QWidget* parent) : QWidget(parent) {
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
