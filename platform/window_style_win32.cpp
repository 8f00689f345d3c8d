/*
 * Adds the clip-children style to a window, and writes the style back only when
 * StyleAddingClipChildren returns a value.
 */
#include <windows.h>

#include "platform/WindowStyle.h"

namespace Mardel::Platform {

void MakeWindowClipChildren(WindowHandle window) {
  const HWND handle = reinterpret_cast<HWND>(window);
  const auto style = static_cast<std::uint32_t>(GetWindowLongA(handle, GWL_STYLE));
  if (const std::optional<std::uint32_t> changed = StyleAddingClipChildren(style))
    SetWindowLongA(handle, GWL_STYLE, static_cast<LONG>(*changed));
}

}  // namespace Mardel::Platform
