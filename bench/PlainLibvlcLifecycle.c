/* The cycle of player_lifecycle_bench with libvlc called directly, as the baseline for its
 * resident memory: per cycle a new instance with the player's arguments, a media player, a
 * new X11 child window, play until playing, stop, release all.
 * Usage: plain_libvlc_lifecycle <clip> [cycles] [directory] [--keep-instance]
 * A directory ("-" for none) goes first in the arguments, as the player passes libvlc's own;
 * with --keep-instance one more instance lives for the whole run, so that libvlc keeps its
 * plugins loaded between the cycles. */
#include <X11/Xlib.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <vlc/vlc.h>

#include "bench/MemoryFigures.h"
#include "bench/PlainLibvlc.h"

static int Cycle(Display* display, Window parent, const char* clip, const char* directory) {
  const char* const options[] = {PLAIN_LIBVLC_OPTIONS};
  const char* args[1 + sizeof options / sizeof options[0]];
  int argc = 0;
  if (directory != NULL) args[argc++] = directory;
  for (size_t i = 0; i < sizeof options / sizeof options[0]; ++i) args[argc++] = options[i];
  libvlc_instance_t* vlc = libvlc_new(argc, args);
  if (vlc == NULL) return 0;
  libvlc_media_player_t* player = libvlc_media_player_new(vlc);
  libvlc_video_set_mouse_input(player, 0);
  libvlc_video_set_key_input(player, 0);
  const Window window = XCreateSimpleWindow(display, parent, 0, 0, 320, 180, 0, 0,
                                            BlackPixel(display, DefaultScreen(display)));
  XMapWindow(display, window);
  XSync(display, False);
  libvlc_media_t* media = libvlc_media_new_path(vlc, clip);
  libvlc_media_add_option(media, "deinterlace=0");
  libvlc_media_add_option(media, "deinterlace-mode=discard");
  libvlc_media_player_set_media(player, media);
  libvlc_media_release(media);
  libvlc_media_player_set_xwindow(player, (uint32_t)window);
  libvlc_media_player_play(player);
  int played = 1;
  for (int waited = 0; libvlc_media_player_get_state(player) != libvlc_Playing; waited += 2) {
    if (waited > 10000) {
      played = 0;
      break;
    }
    SleepMs(2);
  }
  libvlc_media_player_stop(player);
  libvlc_media_player_release(player);
  libvlc_release(vlc);
  XDestroyWindow(display, window);
  XSync(display, False);
  return played;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int cycles = argc >= 3 ? atoi(argv[2]) : 1000;
  const char* directory = argc >= 4 && strcmp(argv[3], "-") != 0 ? argv[3] : NULL;
  const int keep = argc >= 5 && strcmp(argv[4], "--keep-instance") == 0;
  mallopt(M_ARENA_MAX, 1); /* as player_lifecycle_bench does */
  XInitThreads();
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 3;
  const Window top = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 320, 180, 0,
                                         0, BlackPixel(display, DefaultScreen(display)));
  XMapWindow(display, top);
  XSync(display, False);
  const char* const who = keep ? "libvlc directly, instance kept" : "libvlc directly";
  const char* const keeperArgs[] = {"--ignore-config", "--intf=dummy", "--quiet"};
  libvlc_instance_t* keeper = keep ? libvlc_new(3, keeperArgs) : NULL;
  MemoryCycles run = StartMemoryCycles(who, cycles);
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    if (!Cycle(display, top, argv[1], directory)) {
      fprintf(stderr, "cycle %d: the clip did not play\n", cycle);
      return 5;
    }
    AfterMemoryCycle(&run, cycle);
  }
  EndMemoryCycles(&run);
  if (keeper != NULL) libvlc_release(keeper);
  XDestroyWindow(display, top);
  XCloseDisplay(display);
  return 0;
}
