// Binding a libvlc media player to the window it draws its video into.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/MardelExport.h>
#include <mardel/WindowStyle.h>

namespace Mardel {

// Makes the window clip its children, then hands it to the player (an X11 window id
// through libvlc_media_player_set_xwindow, an HWND through libvlc_media_player_set_hwnd;
// any libvlc). player must not be nullptr; call before playing starts, from the thread
// that owns the window.
MARDEL_BINDING_API void SetPlayerWindow(libvlc_media_player_t* player,
                                        Platform::WindowHandle window);

}  // namespace Mardel
