#include "binding/PlayerWindow.h"

#include <cstdint>

#include "binding/LibvlcEntryPoints.h"

namespace Mardel {

void SetPlayerWindow(libvlc_media_player_t* player, Platform::WindowHandle window) {
  Platform::MakeWindowClipChildren(window);
  if constexpr (Platform::kWindowSystem == Platform::WindowSystem::win32)
    libvlc_media_player_set_hwnd(player, reinterpret_cast<void*>(window));
  else
    libvlc_media_player_set_xwindow(player, static_cast<std::uint32_t>(window));
}

}  // namespace Mardel
