// The native display that libvlc draws embedded video on (library Mardel::NativeDisplay).
#pragma once

#include <string>

namespace Mardel::Platform {

// Lets libvlc's threads use Xlib; call first thing, before anything opens the display.
// Nothing to do where the windows are not X11 windows.
void InitNativeDisplayThreads();

// Whether the X11 display named by the environment can be opened; the reason when not.
bool NativeDisplayReachable(std::string& problem);

}  // namespace Mardel::Platform
