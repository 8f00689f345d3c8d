// Mardel::initialize(): what a program does before QApplication for libvlc's sake.
#include "player/core/Initialize.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "player/multimedia/MediaPlayer_p.h"

#ifdef MARDEL_X11_SURFACE
// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#endif

namespace Mardel {

namespace {

std::atomic<bool> gInitialized{false};
std::atomic<bool> gWarned{false};

// Whether the windows may be X11 windows: an X11 build with a display named.
bool MayUseX11() {
#ifndef MARDEL_X11_SURFACE
  return false;
#endif
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

}  // namespace

void initialize() {
  if (gInitialized.exchange(true)) return;
  if (!MayUseX11()) return;
  if (QCoreApplication::instance() != nullptr) {
    std::fprintf(stderr,
                 "Mardel::initialize() was called after the application object was made: call "
                 "it first in main, before QApplication, so that Xlib is ready for libvlc's "
                 "threads.\n");
    return;
  }
#ifdef MARDEL_X11_SURFACE
  XInitThreads();
#endif
}

void WarnWhenNotInitialized() {
  if (gInitialized.load() || !MayUseX11() || gWarned.exchange(true)) return;
  // On another Qt platform (Wayland, offscreen) libvlc's threads draw no X11 window.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    std::fprintf(stderr,
                 "Mardel: Mardel::initialize() was not called. Call it first in main, before "
                 "QApplication, so that the program also shows video where Qt runs on X11.\n");
    return;
  }
  std::fprintf(stderr,
               "Mardel: Mardel::initialize() was not called. Call it first in main, before "
               "QApplication: libvlc's threads use Xlib to show video, and without it they may "
               "crash the program.\n");
}

}  // namespace Mardel
