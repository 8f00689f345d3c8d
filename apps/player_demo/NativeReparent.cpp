/*
 * Moves an existing native window under a new parent with the window system's own calls and
 * reports whether the system accepted it; outside Windows this needs Qt to run on X11, otherwise
 * nothing is sent.
 */
#include "apps/player_demo/NativeReparent.h"

#include <QGuiApplication>

#ifdef _WIN32
#include <windows.h>
#else
#include <xcb/xcb.h>
#endif

namespace MardelPlayerDemo {

bool ReparentNativeWindow(Mardel::Platform::WindowHandle window,
                          Mardel::Platform::WindowHandle parent, int x, int y) {
#ifdef _WIN32
  const HWND child = reinterpret_cast<HWND>(window);
  if (SetParent(child, reinterpret_cast<HWND>(parent)) == nullptr) return false;
  // The flags make Windows ignore the zero size and keep the stacking order and activation.
  return SetWindowPos(child, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
#else
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || window == 0 || parent == 0) return false;
  // Qt's own connection, so that the move is ordered with Qt's later requests.
  xcb_connection_t* connection = x11->connection();
  const xcb_void_cookie_t cookie = xcb_reparent_window_checked(
      connection, static_cast<xcb_window_t>(window), static_cast<xcb_window_t>(parent),
      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  // Waits for the server's answer, so a refusal is returned here instead of arriving later as an
  // event.
  xcb_generic_error_t* error = xcb_request_check(connection, cookie);
  if (error == nullptr) return true;
  std::free(error);
  return false;
#endif
}

}  // namespace MardelPlayerDemo
