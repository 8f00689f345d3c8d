/*
 * Gives libvlc a native child window to draw into, and holds the tests of Qt's platform that tell
 * whether such a window can be used.
 */
#include <QGuiApplication>
#include <QWidget>

#include "binding/MardelUnit.h"
#include "player/video/NativeVideoView_p.h"
#include "player/video/VideoSurface_p.h"
#include "player/video/VideoWindow_p.h"

namespace Mardel {

// Members are initialised in order of declaration and the surface is built from the window, so
// FWindow must stay declared before FSurface.
NativeVideoView::NativeVideoView(QWidget* parent)
    : FWindow(new TVideoWindow(parent)), FSurface(new TVideoSurface(FWindow)) {}

Platform::WindowHandle NativeVideoView::Handle() { return FSurface->Handle(); }

bool NativeVideoView::CanShowVideo(std::string& reason) {
  // Needed besides UseFramesPath, since a widget asked for NativeWindowPath never consults that.
  // On other window systems the answer is true and reason stays untouched.
  if constexpr (Platform::kWindowSystem == Platform::WindowSystem::x11) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb")) {
      reason = "The video cannot be shown inside the player: Qt runs on the \"" +
               platform.toStdString() +
               "\" platform, and libvlc draws only into X11 windows (start the program on "
               "Qt's xcb platform, for instance with QT_QPA_PLATFORM=xcb)";
      return false;
    }
  }
  return true;
}

void NativeVideoView::BindVideo(libvlc_media_player_t* player) {
  SetPlayerWindow(player, Handle());
}

void NativeVideoView::SetOpenToInput(bool open) { FSurface->SetOpenToInput(open); }

bool UseFramesPath() {
  if (qgetenv("MARDEL_VIDEO_PATH") == "frames") return true;
  if constexpr (Platform::kWindowSystem == Platform::WindowSystem::x11)
    return QGuiApplication::platformName() != QLatin1String("xcb");
  return false;
}

void NativeVideoView::ClearVideo() { FSurface->Clear(); }

}  // namespace Mardel
