// Cycles of create player / play / stop / destroy on the installed libvlc, printing the
// memory figures every 100 cycles and the growth from cycle 100 to the last.
//   player_lifecycle_bench [cycles] [--no-events] [--trim] [--keep-instance]   (1000 cycles)
// --no-events runs the players with UseEvents off; --trim gives the free heap back to the
// system after each cycle (malloc_trim), which tells fragmentation from leaks;
// --keep-instance holds one more libvlc instance for the whole run, as a program does while
// any other player lives, so that libvlc keeps its plugins loaded between the cycles.
#include <mardel/MardelPlayerUnit.h>
#include <mardel/MediaPlayer.h>

#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchStage.h"
#include "bench/MemoryFigures.h"
#include "bench/PlayerBench.h"

int main(int argc, char** argv) {
  // One malloc arena, so that memory freed by libvlc's short-lived threads is reused.
  mallopt(M_ARENA_MAX, 1);
  const int cycles = argc >= 2 ? std::atoi(argv[1]) : 1000;
  bool events = true, trim = false, keep = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-events") == 0) events = false;
    if (std::strcmp(argv[i], "--trim") == 0) trim = true;
    if (std::strcmp(argv[i], "--keep-instance") == 0) keep = true;
  }
  const std::string who = std::string(events ? "player" : "player without events") +
                          (trim ? ", trimmed" : "") + (keep ? ", instance kept" : "");
  BenchStage stage(argv, Mardel::initialize, 320, 180);
  if (!stage.Started()) return 1;
  const std::string clip = MardelSamples::kTone320x180_5s;
  if (!HaveClip(clip.c_str())) return 1;

  Mardel::TMardel keeper;
  if (keep && keeper.GetHandle() == nullptr) {
    std::fprintf(stderr, "no libvlc instance\n");
    return 1;
  }
  MemoryCycles run = StartMemoryCycles(who.c_str(), cycles);
  const auto start = std::chrono::steady_clock::now();
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    auto* player = NewSilentPlayer(stage.Window(), 320, 180);
    player->SetUseEvents(events);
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
    if (trim) malloc_trim(0);
    AfterMemoryCycle(&run, cycle);
  }
  std::printf("%d cycles in %.1f s\n", cycles,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  // The goal: no more than 1024 kB from cycle 100 to 1000.
  EndMemoryCycles(&run);
  return 0;
}
