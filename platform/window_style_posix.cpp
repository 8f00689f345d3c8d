#include "platform/WindowStyle.h"

namespace Mardel::Platform {

// An X11 window never paints over its children.
void MakeWindowClipChildren(WindowHandle) {}

}  // namespace Mardel::Platform
