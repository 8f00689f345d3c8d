// The frames path into a QVideoSink against libvlc's own output into an X11 window, side by
// side on one Xvfb: a 1280 x 720 30 fps H.264 clip, then a 1920 x 1080 60 fps one, each run a
// process of its own, the two sides in turn for several rounds. For each run: frames lost,
// CPU time of the program and of the X server, resident memory at the end. The frames side
// is Mardel::MediaPlayer with a QVideoSink as its output (offscreen: nobody draws the frames);
// its frames lost are the gaps in the media times of the frames the sink got. The native side is
// libvlc called directly, its frames lost from libvlc's statistics. Goal: the frames path loses no
// frame at 720p30.
//   frames_bench [seconds] [rounds]              default 10 s, 3 rounds (at most 30 s)
//   frames_bench --child <frames|native> <clip> <seconds> <fps> <X server pid>
#include <mardel/MardelUnit.h>
#include <mardel/MediaPlayer.h>

#include <QGuiApplication>
#include <QUrl>
#include <QVideoSink>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/FrameGaps.h"
#include "bench/PlayingChild.h"
#include "bench/Rounds.h"
#include "bench/RunEvents.h"
#include "bench/XvfbServer.h"

// After Qt, whose headers X11's macros break.
#include "bench/WindowedLibvlc.h"

namespace {

using namespace MardelBench;

double ResidentMiB() {
  std::ifstream file("/proc/self/statm");
  unsigned long long size = 0, resident = 0;
  file >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The frames side: one second to start, then the measured seconds.
int FramesChild(const char* clip, double seconds, int fps, pid_t server) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "frames_bench";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  QVideoSink sink;
  FrameGaps gaps(&sink, fps);
  Mardel::MediaPlayer player;
  player.setVideoOutput(&sink);
  player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(clip)));
  player.play();
  Pump(1);
  gaps.Reset();
  const double cpu = CpuSeconds(::getpid()), serverCpu = CpuSeconds(server);
  Pump(seconds);
  std::printf("expected=%.0f delivered=%d lost=%d cpu=%.3f server_cpu=%.3f rss_mib=%.1f\n",
              seconds * fps, gaps.Frames(), gaps.Lost(), CpuSeconds(::getpid()) - cpu,
              CpuSeconds(server) - serverCpu, ResidentMiB());
  std::fflush(stdout);  // before the teardown: a crash there must not lose the figures
  player.stop();
  return 0;
}

// The native side: libvlc's default output into a 1280 x 720 X11 window.
int NativeChild(const char* clip, double seconds, int fps, pid_t server) {
  WindowedLibvlc plain(clip, {"--quiet", "--no-audio", "--no-video-title-show"}, 1280, 720);
  if (!plain.Started()) return 1;
  plain.Play();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const MediaStats before = plain.Stats();
  const double cpu = CpuSeconds(::getpid()), serverCpu = CpuSeconds(server);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const MediaStats after = plain.Stats();
  std::printf("expected=%.0f displayed=%d lost=%d cpu=%.3f server_cpu=%.3f rss_mib=%.1f\n",
              seconds * fps, after.i_displayed_pictures - before.i_displayed_pictures,
              after.i_lost_pictures - before.i_lost_pictures, CpuSeconds(::getpid()) - cpu,
              CpuSeconds(server) - serverCpu, ResidentMiB());
  std::fflush(stdout);  // before the teardown: a crash there must not lose the figures
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 7 && std::strcmp(argv[1], "--child") == 0) {
    const double seconds = std::atof(argv[4]);
    const int fps = std::atoi(argv[5]);
    const pid_t server = std::atoi(argv[6]);
    return std::strcmp(argv[2], "frames") == 0 ? FramesChild(argv[3], seconds, fps, server)
                                               : NativeChild(argv[3], seconds, fps, server);
  }
  const double seconds = std::min(30.0, argc >= 2 ? std::atof(argv[1]) : 10.0);
  const int rounds = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 3;
  XvfbServer xvfb(1280, 800);
  if (!xvfb.StartedForQt()) return 1;
  const pid_t server = ChildNamed("Xvfb");
  if (!HaveSizedClips()) return 1;
  std::printf("%.0f s per run, %d rounds, the sides in turn; CPU s of program + X server\n",
              seconds, rounds);
  Goals goals;
  for (const SizedClip& clip : kSizedClips) {
    std::printf("%s:\n", clip.label);
    const char* modes[] = {"frames", "native"};
    std::vector<std::vector<double>> lost(2);
    const auto cpu = Interleave(2, rounds, [&](int side, int) {
      const ChildFigures run =
          RunChild(ChildCommand(argv[0], modes[side], clip, seconds, server), modes[side], 7);
      lost[static_cast<std::size_t>(side)].push_back(run.lost);
      return run.cpu;
    });
    PrintSpread("  frames / native, CPU of program + X server", Ratios(cpu[0], cpu[1]));
    PrintSpread("  frames path, frames lost", lost[0], "frames");
    PrintSpread("  native output, frames lost", lost[1], "frames");
    if (clip.fps == 30) {
      bool none = true;
      for (double l : lost[0]) none = none && l == 0;
      goals.Check(none, "the frames path loses no frame at 720p30");
    }
  }
  return goals.ExitStatus();
}
