// Moving a native window under another native window, behind the toolkit's back.
#pragma once

#include <mardel/WindowStyle.h>

namespace MardelPlayerDemo {

// Puts the window inside the new parent at the position; the window keeps its identity, so
// whoever draws into it goes on drawing. False when the window system refuses.
bool ReparentNativeWindow(Mardel::Platform::WindowHandle window,
                          Mardel::Platform::WindowHandle parent, int x, int y);

}  // namespace MardelPlayerDemo
