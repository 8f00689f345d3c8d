// Binding a libvlc media player to the window it draws its video into.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/MardelExport.h>
#include <mardel/WindowStyle.h>

namespace Mardel {

// Makes the window clip its children, then hands it to the player (an X11 window id
// through libvlc_media_player_set_xwindow, an HWND through libvlc_media_player_set_hwnd;
// any libvlc). The video output module the instance's --vout chose stays chosen: libvlc 3.0
// resets it to automatic there. player must not be nullptr; call before playing starts, from
// the thread that owns the window.
MARDEL_BINDING_API void SetPlayerWindow(libvlc_media_player_t* player,
                                        Platform::WindowHandle window);

}  // namespace Mardel
