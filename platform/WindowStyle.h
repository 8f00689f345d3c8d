// Native window handles and the window-style step before libvlc draws into a window.
#pragma once

#include <mardel/MardelExport.h>

#include <cstdint>
#include <optional>

namespace Mardel::Platform {

// An X11 window id on Linux, an HWND on Windows.
using WindowHandle = std::uintptr_t;

enum class WindowSystem { x11, win32 };
#ifdef _WIN32
inline constexpr WindowSystem kWindowSystem = WindowSystem::win32;
#else
inline constexpr WindowSystem kWindowSystem = WindowSystem::x11;
#endif

inline constexpr std::uint32_t kClipChildrenStyle = 0x02000000;  // WS_CLIPCHILDREN

// The style to write back so that the window clips its children, or nothing when it
// does already.
constexpr std::optional<std::uint32_t> StyleAddingClipChildren(std::uint32_t style) {
  if ((style & kClipChildrenStyle) != 0) return std::nullopt;
  return style | kClipChildrenStyle;
}

// Makes the window clip its children; X11 windows need nothing.
MARDEL_PLATFORM_API void MakeWindowClipChildren(WindowHandle window);

}  // namespace Mardel::Platform
