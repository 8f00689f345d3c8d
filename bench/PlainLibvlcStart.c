/* Time from a play request to the playing state with libvlc called directly, drawing into an
 * X11 window of its own, with the options the player component passes.
 * Usage: plain_libvlc_start <clip> ; prints "first_ms=<milliseconds>". */
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>
#include <vlc/vlc.h>

#include "PlainLibvlc.h"

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  XInitThreads();
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 3;
  Window window = OpenVideoWindow(display, 640, 360);

  const char* const args[] = {LIBVLC_DIRECTORY, PLAIN_LIBVLC_OPTIONS};
  const double start = NowMs();
  libvlc_instance_t* vlc = libvlc_new(sizeof args / sizeof args[0], args);
  if (vlc == NULL) return 4;
  libvlc_media_player_t* player = libvlc_media_player_new(vlc);
  libvlc_video_set_mouse_input(player, 0);
  libvlc_video_set_key_input(player, 0);
  libvlc_media_player_set_video_title_display(player, libvlc_position_disable, 2000);
  libvlc_media_t* media = libvlc_media_new_path(vlc, argv[1]);
  libvlc_media_add_option(media, "deinterlace=0");
  libvlc_media_add_option(media, "deinterlace-mode=discard");
  libvlc_media_player_set_media(player, media);
  libvlc_media_player_set_xwindow(player, (uint32_t)window);
  libvlc_media_player_play(player);
  libvlc_media_release(media);
  while (libvlc_media_player_get_state(player) != libvlc_Playing && NowMs() - start < 10000)
    SleepMs(1);
  const double took = NowMs() - start;
  printf("first_ms=%.1f\n", took);
  fflush(stdout);

  libvlc_media_player_stop(player);
  libvlc_media_player_release(player);
  libvlc_release(vlc);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return took < 10000 ? 0 : 5;
}
