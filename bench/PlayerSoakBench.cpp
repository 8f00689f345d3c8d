// Soak of play / stop / play-another on the installed libvlc, printing the resident memory.
//   player_soak_bench [cycles [--no-events] [start options...]]
//   (default 500 cycles; memory after cycle 50 and after the last)
#include <malloc.h>
#include <mardel/MardelPlayerUnit.h>
#include <mardel/MediaPlayer.h>
#include <unistd.h>

#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/BenchStage.h"
#include "bench/PlayerBench.h"

int main(int argc, char** argv) {
  // One malloc arena: with one per thread, glibc keeps the memory that libvlc's short-lived
  // decoder and output threads freed, and the resident size grows by megabytes per cycle for
  // libvlc called directly just as much, which would hide what the player itself keeps.
  mallopt(M_ARENA_MAX, 1);
  const int cycles = argc >= 2 ? std::atoi(argv[1]) : 500;
  BenchStage stage(argv, Mardel::initialize, 480, 270);
  if (!stage.Started()) return 1;
  const std::string clipA = MardelSamples::kTone320x180_5s, clipB = MardelSamples::kTone480x270_5s;
  if (!HaveClip(clipA.c_str()) || !HaveClip(clipB.c_str())) return 1;
  Mardel::TStringList extra;
  bool events = true;
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == "--no-events")
      events = false;
    else
      extra.Add(argv[i]);
  auto* player = NewSilentPlayer(stage.Window(), 480, 270, extra);
  player->SetUseEvents(events);
  player->show();
  QCoreApplication::processEvents();

  const auto start = std::chrono::steady_clock::now();
  long at50 = 0;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    player->Play(QString::fromStdString(clipA));
    if (!WaitPlaying(*player)) return std::fprintf(stderr, "cycle %d: A did not play\n", cycle), 1;
    player->Stop(1000);
    player->Play(QString::fromStdString(clipB));
    if (!WaitPlaying(*player)) return std::fprintf(stderr, "cycle %d: B did not play\n", cycle), 1;
    QCoreApplication::processEvents();
    if (cycle == 1 || cycle == 10)
      std::printf("resident after %4d cycles: %ld kB\n", cycle, ResidentKilobytes());
    if (cycle == 50) {
      at50 = ResidentKilobytes();
      std::printf("resident after %4d cycles: %ld kB\n", cycle, at50);
      std::fflush(stdout);
    }
  }
  const long atEnd = ResidentKilobytes();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("resident after %4d cycles: %ld kB\n", cycles, atEnd);
  if (at50 > 0)
    std::printf("growth from cycle 50 to %d: %ld kB (goal: below 1024 kB), %.1f s in all\n", cycles,
                atEnd - at50, seconds);
  return 0;
}
