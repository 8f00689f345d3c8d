// From play() to the first picture on screen, and from process start to it, for a 1280 x 720
// clip: plain libvlc into an X11 window, Qt Multimedia (QMediaPlayer + QVideoWidget), and
// Mardel::MediaPlayer + Mardel::VideoWidget on the native path and on the frames path
// (MARDEL_VIDEO_PATH=frames). Each run is a process of its own on one Xvfb, the variants in
// turn for several rounds; the picture is seen by reading the X server's screen. Mardel and
// Qt play once the media is LoadedMedia.
// Goals: Mardel's play() to picture at most plain libvlc's + 20 ms (median of the rounds'
// differences) on both paths; Mardel's process start to picture no slower than Qt's.
//   first_picture_bench [rounds]                 default 5
//   first_picture_bench --child <plain|qt|mardel> <clip>
#include <mardel/MardelUnit.h>
#include <mardel/MediaPlayer.h>
#include <mardel/VideoWidget.h>

#include <QApplication>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/Rounds.h"
#include "bench/RunEvents.h"
#include "bench/XvfbServer.h"

// After Qt, whose headers X11's macros break.
#include "bench/ScreenWatch.h"
#include "bench/WindowedLibvlc.h"

namespace {

using namespace MardelBench;

constexpr int kWidth = 1280, kHeight = 720;
constexpr auto kPictureLimit = std::chrono::milliseconds(15000);

// Between passes of Qt's events while a child waits.
constexpr auto kPause = std::chrono::microseconds(500);

int Report(std::int64_t play, const ScreenWatch& watch) {
  const std::int64_t seen = watch.WaitSeen(kPictureLimit);
  std::printf("play_ns=%lld picture_ns=%lld\n", static_cast<long long>(play),
              static_cast<long long>(seen));
  std::fflush(stdout);  // before the teardown: a crash there must not lose the figures
  return seen != 0 ? 0 : 2;
}

int PlainChild(const char* clip) {
  WindowedLibvlc plain(clip, {"--quiet", "--no-video-title-show"}, kWidth, kHeight);
  if (!plain.Started()) return 1;
  ScreenWatch watch(kWidth, kHeight / 4);
  if (!watch.Start()) return 1;
  const std::int64_t play = NowNs();
  plain.Play();
  return Report(play, watch);
}

template <typename Player>
int QtChild(Player& player, QWidget& view, const char* clip) {
  view.setGeometry(0, 0, kWidth, kHeight);
  view.show();
  if (!RunUntil([&] { return view.isVisible(); }, 5000, kPause)) return 1;
  ScreenWatch watch(kWidth, kHeight / 4);
  if (!watch.Start()) return 1;
  player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(clip)));
  RunUntil([&] { return player.mediaStatus() == Player::LoadedMedia; }, 5000, kPause);
  const std::int64_t play = NowNs();
  player.play();
  RunUntil([&] { return watch.SeenAt() != 0; }, static_cast<int>(kPictureLimit.count()), kPause);
  const int status = Report(play, watch);
  player.stop();
  return status;
}

int Child(const std::string& side, const char* clip) {
  if (side == "plain") return PlainChild(clip);
  if (side == "mardel") Mardel::initialize();
  int argc = 1;
  char name[] = "first_picture_bench";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  if (side == "qt") {
    QMediaPlayer player;
    QVideoWidget view;
    player.setVideoOutput(&view);
    return QtChild(player, view, clip);
  }
  Mardel::MediaPlayer player;
  Mardel::VideoWidget view;
  player.setVideoOutput(&view);
  return QtChild(player, view, clip);
}

struct Variant {
  const char* name;
  const char* side;
  const char* environment;  // set for the child only
};

const Variant kVariants[] = {
    {"plain libvlc", "plain", ""},
    {"Qt QMediaPlayer + QVideoWidget", "qt", ""},
    {"Mardel native VideoWidget", "mardel", ""},
    {"Mardel frames VideoWidget", "mardel", "MARDEL_VIDEO_PATH=frames "},
};
constexpr int kPlain = 0, kQt = 1, kNative = 2, kFrames = 3;

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) return Child(argv[2], argv[3]);
  const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
  XvfbServer xvfb(kWidth, 800);
  if (!xvfb.StartedForQt()) return 1;
  const char* clip = MardelSamples::kFrames1280x720_30fps_32s;
  if (!HaveClip(clip)) return 1;
  std::printf("%d rounds, the variants in turn; 1280x720 30 fps H.264, ms\n", rounds);
  constexpr int kSides = sizeof kVariants / sizeof kVariants[0];
  std::vector<std::vector<double>> fromStart(kSides);
  int failures = 0;
  const auto play = Interleave(kSides, rounds, [&](int side, int) {
    const Variant& v = kVariants[side];
    const std::string command =
        std::string(v.environment) + Quoted(argv[0]) + " --child " + v.side + " " + Quoted(clip);
    const std::int64_t started = NowNs();
    int status = 0;
    const std::string line = Output(command, &status);
    if (status != 0) std::printf("%s: wait status %d\n", v.name, status);
    const double playNs = Field(line, "play_ns"), pictureNs = Field(line, "picture_ns");
    if (playNs <= 0 || pictureNs <= 0) {
      std::printf("%s: no picture within %lld ms\n", v.name,
                  static_cast<long long>(kPictureLimit.count()));
      ++failures;
      fromStart[static_cast<std::size_t>(side)].push_back(NAN);
      return static_cast<double>(NAN);
    }
    fromStart[static_cast<std::size_t>(side)].push_back((pictureNs - started) / 1e6);
    return (pictureNs - playNs) / 1e6;
  });
  for (int side = 0; side < kSides; ++side) {
    PrintSpread(std::string(kVariants[side].name) + ", play() to picture", play[side], "ms");
    PrintSpread(std::string(kVariants[side].name) + ", process start to picture", fromStart[side],
                "ms");
  }
  const auto nativeLater = Differences(play[kNative], play[kPlain]);
  const auto framesLater = Differences(play[kFrames], play[kPlain]);
  const auto nativeStart = Ratios(fromStart[kNative], fromStart[kQt]);
  const auto framesStart = Ratios(fromStart[kFrames], fromStart[kQt]);
  PrintSpread("native - plain libvlc, play() to picture", nativeLater, "ms");
  PrintSpread("frames - plain libvlc, play() to picture", framesLater, "ms");
  PrintSpread("native / plain libvlc, play() to picture", Ratios(play[kNative], play[kPlain]));
  PrintSpread("frames / plain libvlc, play() to picture", Ratios(play[kFrames], play[kPlain]));
  PrintSpread("native / Qt, process start to picture", nativeStart);
  PrintSpread("frames / Qt, process start to picture", framesStart);
  Goals goals;
  goals.Check(failures == 0, "every run shows a picture");
  goals.Check(MedianAtMost(nativeLater, 20),
              "native path: play() to picture at most plain libvlc's + 20 ms");
  goals.Check(MedianAtMost(framesLater, 20),
              "frames path: play() to picture at most plain libvlc's + 20 ms");
  goals.Check(MedianAtMost(nativeStart, 1),
              "native path: process start to picture no slower than Qt Multimedia's");
  goals.Check(MedianAtMost(framesStart, 1),
              "frames path: process start to picture no slower than Qt Multimedia's");
  return goals.ExitStatus();
}
