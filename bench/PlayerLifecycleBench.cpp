// Cycles of create player / play / stop / destroy on the installed libvlc, printing the
// resident memory after cycle 100 and after the last.
//   player_lifecycle_bench [cycles]   (default 1000)
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/PlayerBench.h"
#include "platform/NativeDisplay.h"
#include "player/MardelPlayerUnit.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  // One malloc arena, so that memory freed by libvlc's short-lived threads is reused.
  mallopt(M_ARENA_MAX, 1);
  const int cycles = argc >= 2 ? std::atoi(argv[1]) : 1000;
  XvfbServer server;
  if (!server.Started()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  const std::string clip = "/tmp/mardel-lifecycle-" + std::to_string(::getpid()) + ".mp4";
  if (!MakeClip(clip, "320x180", 5)) return 1;
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  Mardel::Platform::InitNativeDisplayThreads();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QWidget window;
  window.setGeometry(40, 40, 320, 180);
  window.show();
  QCoreApplication::processEvents();

  const auto start = Clock::now();
  long at100 = 0;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    auto* player = NewSilentPlayer(window, 320, 180);
    player->show();
    player->Play(QString::fromStdString(clip));
    if (!WaitPlaying(*player)) {
      std::fprintf(stderr, "cycle %d: the clip did not play (%s)\n", cycle,
                   player->LastError().c_str());
      return 1;
    }
    player->Stop(1000);
    delete player;
    QCoreApplication::processEvents();
    if (cycle == 100) {
      at100 = ResidentKilobytes();
      std::printf("resident after %4d cycles: %ld kB\n", cycle, at100);
      std::fflush(stdout);
    }
  }
  const long atEnd = ResidentKilobytes();
  std::printf("resident after %4d cycles: %ld kB\n", cycles, atEnd);
  if (cycles > 100)
    std::printf("growth from cycle 100 to %d: %ld kB (goal: below 1024 kB), %.1f s in all\n",
                cycles, atEnd - at100, std::chrono::duration<double>(Clock::now() - start).count());
  std::remove(clip.c_str());
  return 0;
}
