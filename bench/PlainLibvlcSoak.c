/* The soak cycle of player_soak_bench with libvlc called directly, as the baseline for its
 * resident memory: play A, stop, play B, each time until the playing state.
 * Usage: plain_libvlc_soak <clip A> <clip B> [cycles] [libvlc option]
 * The option (such as --vout=xcb_x11) comes after the usual ones. */
#include <X11/Xlib.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <vlc/vlc.h>

#include "MemoryFigures.h"
#include "PlainLibvlc.h"

static int Play(libvlc_instance_t* vlc, libvlc_media_player_t* player, const char* path) {
  if (libvlc_media_player_get_state(player) == libvlc_Playing) libvlc_media_player_stop(player);
  libvlc_media_t* media = libvlc_media_new_path(vlc, path);
  libvlc_media_add_option(media, "deinterlace=0");
  libvlc_media_add_option(media, "deinterlace-mode=discard");
  libvlc_media_player_set_media(player, media);
  libvlc_media_release(media);
  libvlc_media_player_play(player);
  for (int waited = 0; libvlc_media_player_get_state(player) != libvlc_Playing; waited += 2) {
    if (waited > 10000) return 0;
    SleepMs(2);
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int cycles = argc >= 4 ? atoi(argv[3]) : 500;
  mallopt(M_ARENA_MAX, 1); /* as player_soak_bench does */
  XInitThreads();
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 3;
  Window window = OpenVideoWindow(display, 480, 270);
  const char* const args[] = {PLAIN_LIBVLC_OPTIONS, argc >= 5 ? argv[4] : "--quiet"};
  libvlc_instance_t* vlc = libvlc_new(sizeof args / sizeof args[0], args);
  if (vlc == NULL) return 4;
  libvlc_media_player_t* player = libvlc_media_player_new(vlc);
  libvlc_media_player_set_xwindow(player, (uint32_t)window);
  long at50 = 0;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    if (!Play(vlc, player, argv[1])) return 5;
    libvlc_media_player_stop(player);
    if (!Play(vlc, player, argv[2])) return 5;
    if (cycle == 50) at50 = ResidentKilobytes();
    if (cycle == 1 || cycle == 10 || cycle == 50 || cycle == cycles)
      printf("libvlc directly, resident after %4d cycles: %ld kB\n", cycle, ResidentKilobytes());
    fflush(stdout);
  }
  if (at50 > 0)
    printf("libvlc directly, growth from cycle 50 to %d: %ld kB\n", cycles,
           ResidentKilobytes() - at50);
  libvlc_media_player_stop(player);
  libvlc_media_player_release(player);
  libvlc_release(vlc);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
