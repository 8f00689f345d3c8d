// What playing a clip costs: CPU time of the program plus the X server, and frames lost, for
// plain libvlc (its default output and its plain X11 output, xcb_x11), Mardel::MediaPlayer into
// Mardel::VideoWidget on the native path and on the frames path (MARDEL_VIDEO_PATH=frames),
// Mardel::MediaPlayer into a QVideoWidget, and Qt's QMediaPlayer + QVideoWidget; at 1280 x
// 720 30 fps and 1920 x 1080 60 fps. Each run is a process of its own on one Xvfb, the
// variants in turn (A B C ... A B C ...) for several rounds.
// Frames lost: libvlc's statistics for plain libvlc; for a QVideoWidget the frames its sink
// missed (gaps in the media times of its frames); for Mardel's VideoWidget libvlc's log lines of
// pictures too late to be displayed. Goals: Mardel's frames widget costs at most what Qt's
// QMediaPlayer + QVideoWidget costs and loses no frame, at both sizes.
//   playback_cost_bench [--long] [rounds]   3 rounds of 10 s each; --long plays 30 s
//   playback_cost_bench --child <variant> <clip> <seconds> <fps> <X server pid>
#include <mardel/MardelUnit.h>
#include <mardel/MediaPlayer.h>
#include <mardel/VideoWidget.h>

#include <QApplication>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

struct Run {
  double seconds;
  int fps;
  pid_t server;
};

void Print(double cpu, double serverCpu, double lost, const char* from) {
  std::printf("cpu=%.3f server_cpu=%.3f lost=%.0f lost_from=%s\n", cpu, serverCpu, lost, from);
  std::fflush(stdout);  // before the teardown: a crash there must not lose the figures
}

int PlainChild(const char* clip, const Run& run, bool x11) {
  std::vector<const char*> options = {"--quiet", "--no-video-title-show"};
  // libvlc_media_player_set_xwindow sets the player's "vout" back to automatic, and a media's
  // :vout is not taken either: with no OpenGL provider for its gl and gles2 outputs, libvlc
  // falls back to its plain X11 output.
  if (x11) options.insert(options.end(), {"--vout=xcb_x11", "--gl=none", "--gles2=none"});
  WindowedLibvlc plain(clip, options, 1280, 720);
  if (!plain.Started()) return 1;
  plain.Play();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const MediaStats before = plain.Stats();
  const double cpu = CpuSeconds(::getpid()), serverCpu = CpuSeconds(run.server);
  std::this_thread::sleep_for(std::chrono::duration<double>(run.seconds));
  const MediaStats after = plain.Stats();
  Print(CpuSeconds(::getpid()) - cpu, CpuSeconds(run.server) - serverCpu,
        after.i_lost_pictures - before.i_lost_pictures, "stats");
  return 0;
}

// Plays on the player into the view for a second, then measures for the run's time; frames
// lost from the sink when there is one, else from the counter of late pictures.
template <typename Player>
int QtChild(Player& player, QWidget& view, QVideoSink* sink, const std::atomic<int>& late,
            const char* clip, const Run& run) {
  std::unique_ptr<FrameGaps> gaps;
  if (sink != nullptr) gaps = std::make_unique<FrameGaps>(sink, run.fps);
  view.setGeometry(0, 0, 1280, 720);
  view.show();
  player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(clip)));
  player.play();
  Pump(1);
  if (gaps) gaps->Reset();
  const int lateBefore = late;
  const double cpu = CpuSeconds(::getpid()), serverCpu = CpuSeconds(run.server);
  Pump(run.seconds);
  const double lost = gaps ? gaps->Lost() : late - lateBefore;
  Print(CpuSeconds(::getpid()) - cpu, CpuSeconds(run.server) - serverCpu, lost,
        sink != nullptr ? "sink" : "log");
  player.stop();
  return 0;
}

int Child(const std::string& variant, const char* clip, const Run& run) {
  if (variant == "plain") return PlainChild(clip, run, false);
  if (variant == "plain-x11") return PlainChild(clip, run, true);
  const bool mardel = variant != "qt";
  if (mardel) Mardel::initialize();
  int argc = 1;
  char name[] = "playback_cost_bench";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  std::atomic<int> late{0};
  if (!mardel) {
    QMediaPlayer player;
    QVideoWidget view;
    player.setVideoOutput(&view);
    return QtChild(player, view, view.videoSink(), late, clip, run);
  }
  Mardel::MediaPlayer player;
  QObject::connect(&player, &Mardel::MediaPlayer::logMessage,
                   [&](int, const QString&, const QString& text) {
                     if (text.contains("too late to be displayed")) ++late;
                   });
  if (variant == "mardel-qvideowidget") {
    QVideoWidget view;
    player.setVideoOutput(&view);
    return QtChild(player, view, view.videoSink(), late, clip, run);
  }
  Mardel::VideoWidget view;
  player.setVideoOutput(&view);
  return QtChild(player, view, nullptr, late, clip, run);
}

struct Variant {
  const char* name;
  const char* child;
  const char* environment;
};

const Variant kVariants[] = {
    {"plain libvlc, default output", "plain", ""},
    {"plain libvlc, xcb_x11 output", "plain-x11", ""},
    {"Mardel native VideoWidget", "mardel", ""},
    {"Mardel frames VideoWidget", "mardel", "MARDEL_VIDEO_PATH=frames "},
    {"Mardel frames into QVideoWidget", "mardel-qvideowidget", ""},
    {"Qt QMediaPlayer + QVideoWidget", "qt", ""},
};
constexpr int kSides = sizeof kVariants / sizeof kVariants[0];
constexpr int kPlainDefault = 0, kFramesWidget = 3, kQt = 5;

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 7 && std::strcmp(argv[1], "--child") == 0)
    return Child(argv[2], argv[3], {std::atof(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])});
  double seconds = 10;
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--long") == 0)
      seconds = 30;
    else
      rounds = std::max(1, std::atoi(argv[i]));
  }
  XvfbServer xvfb(1280, 800);
  if (!xvfb.StartedForQt()) return 1;
  const pid_t server = ChildNamed("Xvfb");
  if (!HaveSizedClips()) return 1;
  std::printf("%d rounds of %.0f s per variant, in turn; CPU s of program + X server\n", rounds,
              seconds);
  Goals goals;
  for (const SizedClip& clip : kSizedClips) {
    std::printf("%s:\n", clip.label);
    std::vector<std::vector<double>> lost(kSides);
    const auto cpu = Interleave(kSides, rounds, [&](int side, int) {
      const Variant& v = kVariants[side];
      const ChildFigures run = RunChild(
          v.environment + ChildCommand(argv[0], v.child, clip, seconds, server), v.name, 34);
      lost[static_cast<std::size_t>(side)].push_back(run.lost);
      return run.cpu;
    });
    for (int side = 0; side < kSides; ++side) {
      PrintSpread(std::string("  ") + kVariants[side].name + ", CPU", cpu[side], "s");
      PrintSpread(std::string("  ") + kVariants[side].name + ", lost", lost[side], "frames");
    }
    for (int side = 0; side < kSides; ++side)
      if (side != kPlainDefault)
        PrintSpread(std::string("  ") + kVariants[side].name + " / plain default, CPU",
                    Ratios(cpu[side], cpu[kPlainDefault]));
    const auto framesOverQt = Ratios(cpu[kFramesWidget], cpu[kQt]);
    PrintSpread("  Mardel frames VideoWidget / Qt, CPU", framesOverQt);
    goals.Check(MedianAtMost(framesOverQt, 1),
                std::string(clip.label) + ": frames widget CPU at most Qt Multimedia's");
    bool none = true;
    for (double l : lost[kFramesWidget]) none = none && l == 0;
    goals.Check(none, std::string(clip.label) + ": frames widget loses no frame");
  }
  return goals.ExitStatus();
}
