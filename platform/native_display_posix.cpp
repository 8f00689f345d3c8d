/*
 * Prepares Xlib for several threads and tests whether the X11 display can be opened, by opening
 * and closing it once.
 */
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/NativeDisplay.h"

namespace Mardel::Platform {

// Has to run before the program's other Xlib calls.
void InitNativeDisplayThreads() { XInitThreads(); }

bool NativeDisplayReachable(std::string& problem) {
  const char* name = std::getenv("DISPLAY");
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    problem = name != nullptr && *name != '\0'
                  ? "cannot open the X11 display \"" + std::string(name) + "\""
                  : "no X11 display is set (DISPLAY is empty)";
    return false;
  }
  XCloseDisplay(display);
  problem.clear();
  return true;
}

}  // namespace Mardel::Platform
