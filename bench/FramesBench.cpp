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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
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
#include "bench/Rounds.h"
#include "bench/XvfbServer.h"

// After Qt, whose headers X11's macros break.
#include <X11/Xlib.h>

namespace {

using namespace MardelBench;

// libvlc 3.0's libvlc_media_stats_t.
struct MediaStats {
  int i_read_bytes;
  float f_input_bitrate;
  int i_demux_read_bytes;
  float f_demux_bitrate;
  int i_demux_corrupted;
  int i_demux_discontinuity;
  int i_decoded_video;
  int i_decoded_audio;
  int i_displayed_pictures;
  int i_lost_pictures;
  int i_played_abuffers;
  int i_lost_abuffers;
  int i_sent_packets;
  int i_sent_bytes;
  float f_send_bitrate;
};

double ResidentMiB() {
  std::ifstream file("/proc/self/statm");
  unsigned long long size = 0, resident = 0;
  file >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void Pump(double seconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < seconds * 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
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
  ::XInitThreads();
  Display* display = ::XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  Mardel::LoadLibvlcFromInstallDir();
  if (!Mardel::LibvlcLoadError.empty()) return 1;
  const char* options[] = {"--quiet", "--no-audio", "--no-video-title-show"};
  Mardel::libvlc_instance_t* vlc = Mardel::libvlc_new(3, options);
  Mardel::libvlc_media_t* media = Mardel::libvlc_media_new_path(vlc, clip);
  Mardel::libvlc_media_player_t* player = Mardel::libvlc_media_player_new_from_media(media);
  const Window window = ::XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1280, 720,
                                              0, 0, BlackPixel(display, 0));
  ::XMapWindow(display, window);
  ::XSync(display, False);
  Mardel::libvlc_media_player_set_xwindow(player, static_cast<std::uint32_t>(window));
  Mardel::libvlc_media_player_play(player);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  MediaStats before{}, after{};
  Mardel::libvlc_media_get_stats(media, reinterpret_cast<Mardel::libvlc_media_stats_t*>(&before));
  const double cpu = CpuSeconds(::getpid()), serverCpu = CpuSeconds(server);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  Mardel::libvlc_media_get_stats(media, reinterpret_cast<Mardel::libvlc_media_stats_t*>(&after));
  std::printf("expected=%.0f displayed=%d lost=%d cpu=%.3f server_cpu=%.3f rss_mib=%.1f\n",
              seconds * fps, after.i_displayed_pictures - before.i_displayed_pictures,
              after.i_lost_pictures - before.i_lost_pictures, CpuSeconds(::getpid()) - cpu,
              CpuSeconds(server) - serverCpu, ResidentMiB());
  std::fflush(stdout);  // before the teardown: a crash there must not lose the figures
  Mardel::libvlc_media_player_stop(player);
  Mardel::libvlc_media_player_release(player);
  Mardel::libvlc_media_release(media);
  Mardel::libvlc_release(vlc);
  ::XCloseDisplay(display);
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
  struct Clip {
    const char* label;
    const char* path;
    int fps;
  };
  const Clip clips[] = {{"1280x720 30 fps", MardelSamples::kFrames1280x720_30fps_32s, 30},
                        {"1920x1080 60 fps", MardelSamples::kFrames1920x1080_60fps_32s, 60}};
  for (const Clip& clip : clips)
    if (!HaveClip(clip.path)) return 1;
  std::printf("%.0f s per run, %d rounds, the sides in turn; CPU s of program + X server\n",
              seconds, rounds);
  Goals goals;
  for (const Clip& clip : clips) {
    std::printf("%s:\n", clip.label);
    const char* modes[] = {"frames", "native"};
    std::vector<std::vector<double>> lost(2);
    const auto cpu = Interleave(2, rounds, [&](int side, int) {
      int status = 0;
      const std::string line = Output(Quoted(argv[0]) + " --child " + modes[side] + " " +
                                          Quoted(clip.path) + " " + std::to_string(seconds) + " " +
                                          std::to_string(clip.fps) + " " + std::to_string(server),
                                      &status);
      std::printf("  %-7s %s", modes[side], line.empty() ? "failed\n" : line.c_str());
      if (status != 0) std::printf("  %-7s (wait status %d)\n", modes[side], status);
      const double own = Field(line, "cpu"), x = Field(line, "server_cpu");
      lost[static_cast<std::size_t>(side)].push_back(own < 0 ? NAN : Field(line, "lost"));
      return own < 0 || x < 0 ? static_cast<double>(NAN) : own + x;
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
