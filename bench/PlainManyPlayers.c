/* The many-players run of many_players_bench with libvlc called directly: N media players,
 * each in a child window of one top window and playing its own clip; after all play, the
 * CPU time spent over the given seconds and the resident memory at their end.
 * Usage: plain_many_players <shared|own> <seconds> <clip>...
 *   shared: one libvlc instance for all players; own: an instance for each, as the component.
 * Prints: "cpu_ms <n> rss_kb <n> playing <n>". */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vlc/vlc.h>

#include "MemoryFigures.h"
#include "PlainLibvlc.h"

#define MAX_PLAYERS 64

static long CpuMilliseconds(void) {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

static int Playing(libvlc_media_player_t** players, int count) {
  int playing = 0;
  for (int i = 0; i < count; ++i)
    playing += libvlc_media_player_get_state(players[i]) == libvlc_Playing;
  return playing;
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int shared = strcmp(argv[1], "shared") == 0;
  const int seconds = atoi(argv[2]);
  const int count = argc - 3 < MAX_PLAYERS ? argc - 3 : MAX_PLAYERS;
  XInitThreads();
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 3;
  const unsigned long black = BlackPixel(display, DefaultScreen(display));
  Window top =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 20, 20, 690, 410, 0, 0, black);
  XMapWindow(display, top);
  /* The component's start options. */
  const char* const args[] = {PLAIN_LIBVLC_OPTIONS};
  const int argn = sizeof args / sizeof args[0];
  libvlc_instance_t* instances[MAX_PLAYERS];
  libvlc_media_player_t* players[MAX_PLAYERS];
  for (int i = 0; i < count; ++i) {
    instances[i] = shared && i > 0 ? instances[0] : libvlc_new(argn, args);
    if (instances[i] == NULL) return 4;
    Window child = XCreateSimpleWindow(display, top, 10 + (i % 4) * 170, 10 + (i / 4) * 100, 160,
                                       90, 0, 0, black);
    XMapWindow(display, child);
    XSync(display, False);
    libvlc_media_t* media = libvlc_media_new_path(instances[i], argv[3 + i]);
    libvlc_media_add_option(media, "deinterlace=0");
    libvlc_media_add_option(media, "deinterlace-mode=discard");
    players[i] = libvlc_media_player_new_from_media(media);
    libvlc_media_release(media);
    libvlc_media_player_set_xwindow(players[i], (uint32_t)child);
    libvlc_media_player_play(players[i]);
  }
  for (int waited = 0; Playing(players, count) < count; waited += 10) {
    if (waited > 20000) return 5;
    SleepMs(10);
  }
  SleepMs(1000);
  const long cpu = CpuMilliseconds();
  SleepMs(seconds * 1000L);
  printf("cpu_ms %ld rss_kb %ld playing %d\n", CpuMilliseconds() - cpu, ResidentKilobytes(),
         Playing(players, count));
  fflush(stdout);
  for (int i = 0; i < count; ++i) {
    libvlc_media_player_stop(players[i]);
    libvlc_media_player_release(players[i]);
    if (!shared || i == 0) libvlc_release(instances[i]);
  }
  XCloseDisplay(display);
  return 0;
}
