// Mardel::initialize(): what a program does first, for libvlc's sake, whichever player it uses.
#pragma once

#include <mardel/MardelExport.h>

namespace Mardel {

// Prepares the process for libvlc: call it first in main, before QApplication. Where the
// video may go to an X11 display it lets Xlib be used from libvlc's threads; elsewhere it
// does nothing. A player made without it says so once on standard error.
MARDEL_PLAYER_API void initialize();

}  // namespace Mardel
