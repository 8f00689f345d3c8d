#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <algorithm>

#include "player/video/VideoSurface_p.h"

#ifdef MARDEL_X11_SURFACE
#include <QtGui/qguiapplication_platform.h>
// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#endif

namespace Mardel {

namespace {

#ifdef MARDEL_X11_SURFACE
// Qt's own X11 display when Qt runs on xcb, else nil.
Display* QtDisplay() {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->display() : nullptr;
}

bool HasShape(Display* display) {
  int eventBase = 0, errorBase = 0;
  return XShapeQueryExtension(display, &eventBase, &errorBase) != 0;
}
#endif

bool IsPointerInput(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

}  // namespace

TVideoSurface::TVideoSurface(QWidget* videoWindow)
    : QObject(videoWindow), FVideoWindow(videoWindow) {
  FVideoWindow->installEventFilter(this);
}

TVideoSurface::~TVideoSurface() {
#ifdef MARDEL_X11_SURFACE
  if (Display* display = QtDisplay(); display != nullptr && FWindow != 0) {
    XDestroyWindow(display, FWindow);
    XFlush(display);
  }
#endif
}

Platform::WindowHandle TVideoSurface::Handle() {
  const auto parent = static_cast<Platform::WindowHandle>(FVideoWindow->winId());
#ifdef MARDEL_X11_SURFACE
  Display* display = QtDisplay();
  if (display == nullptr) return parent;
  if (FWindow == 0) {
    const int screen = DefaultScreen(display);
    const unsigned long black = BlackPixel(display, screen);
    const qreal ratio = FVideoWindow->devicePixelRatioF();
    const auto width = static_cast<unsigned>(std::max(1, qRound(FVideoWindow->width() * ratio)));
    const auto height = static_cast<unsigned>(std::max(1, qRound(FVideoWindow->height() * ratio)));
    // No event mask: the buttons stay free for libvlc to select.
    FWindow = XCreateSimpleWindow(display, parent, 0, 0, width, height, 0, black, black);
    XMapWindow(display, FWindow);
    XFlush(display);
    ApplyInputShape();
  }
  return static_cast<Platform::WindowHandle>(FWindow);
#else
  return parent;
#endif
}

void TVideoSurface::SetOpenToInput(bool open) {
  FOpenToInput = open;
  ApplyInputShape();
}

void TVideoSurface::ApplyInputShape() {
#ifdef MARDEL_X11_SURFACE
  Display* display = QtDisplay();
  const WId window = FVideoWindow->internalWinId();
  if (display == nullptr || window == 0 || !HasShape(display)) return;
  // An empty input shape takes the window and its children out of pointer hit-testing; no
  // mask restores the default, which follows the window's size.
  if (FOpenToInput)
    XShapeCombineMask(display, window, ShapeInput, 0, 0, 0, ShapeSet);
  else
    XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  XFlush(display);
#endif
}

void TVideoSurface::Resize() {
#ifdef MARDEL_X11_SURFACE
  Display* display = QtDisplay();
  if (display == nullptr || FWindow == 0) return;
  const qreal ratio = FVideoWindow->devicePixelRatioF();
  XResizeWindow(display, FWindow,
                static_cast<unsigned>(std::max(1, qRound(FVideoWindow->width() * ratio))),
                static_cast<unsigned>(std::max(1, qRound(FVideoWindow->height() * ratio))));
  XFlush(display);
#endif
}

void TVideoSurface::Park() {
#ifdef MARDEL_X11_SURFACE
  Display* display = QtDisplay();
  if (display == nullptr || FWindow == 0) return;
  // Unmapped first: a mapped window moved to the root would show as a window of its own.
  XUnmapWindow(display, FWindow);
  XReparentWindow(display, FWindow, DefaultRootWindow(display), 0, 0);
  XSync(display, False);
#endif
}

void TVideoSurface::Adopt() {
#ifdef MARDEL_X11_SURFACE
  Display* display = QtDisplay();
  const WId parent = FVideoWindow->internalWinId();
  if (display == nullptr || FWindow == 0 || parent == 0) return;
  XReparentWindow(display, FWindow, parent, 0, 0);
  XMapWindow(display, FWindow);
  XFlush(display);
  Resize();
#endif
}

void TVideoSurface::Clear() {
#ifdef MARDEL_X11_SURFACE
  Display* display = QtDisplay();
  if (display == nullptr || FWindow == 0) return;
  XClearWindow(display, FWindow);
  XFlush(display);
#endif
}

bool TVideoSurface::eventFilter(QObject* watched, QEvent* e) {
  if (watched != FVideoWindow) return false;
  switch (e->type()) {
    case QEvent::Resize:
      Resize();
      break;
    case QEvent::PlatformSurface:
      // Qt destroys the native video window (a re-parenting, a full-screen round trip): the
      // window libvlc draws into waits at the root, so that libvlc keeps a live window.
      if (static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
          QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        Park();
      break;
    case QEvent::WinIdChange:
      // The new native video window takes libvlc's window in.
      Adopt();
      ApplyInputShape();
      break;
    case QEvent::Show:
      ApplyInputShape();
      break;
    default:
      // Pointer input that reaches the video window is libvlc's, never the player's.
      if (IsPointerInput(e->type())) return true;
      break;
  }
  return false;
}

}  // namespace Mardel
