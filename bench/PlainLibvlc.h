/* What the programs that call libvlc directly share: the options the player component passes
 * to libvlc_new, a pause, and a shown X11 window to draw into. */
#pragma once

#include <X11/Xlib.h>
#include <time.h>

/* The options of libvlc_new after libvlc's directory, as the player component passes them. */
#define PLAIN_LIBVLC_OPTIONS                                                                    \
  "--ignore-config", "--intf=dummy", "--quiet", "--aout=adummy", "--drop-late-frames", "--spu", \
      "--osd", "--no-video-on-top", "--no-overlay", "--no-snapshot-preview",                    \
      "--sub-filter=logo:marq", "--sub-source=marq"

static inline void SleepMs(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, NULL);
}

/* A black width x height window at (40, 40), mapped and synced. */
static inline Window OpenVideoWindow(Display* display, int width, int height) {
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, width, height, 0,
                                      0, BlackPixel(display, DefaultScreen(display)));
  XMapWindow(display, window);
  XSync(display, False);
  return window;
}
