// MediaPlayer's loaded media: how long setSource and the setters hold the UI thread while a
// clip plays, and the time from play() on a LoadedMedia to the first picture at a video sink,
// against libvlc called directly from a parsed media to its first picture at its video
// callbacks, in turn, in the same run. Exits non-zero when a goal is missed.
//   loaded_play_bench [rounds of the setters] [rounds of the first picture]
#include <QApplication>
#include <QAudioOutput>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/RunEvents.h"
#include "bench/XvfbServer.h"
#include "binding/MardelUnit.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "samples/SampleClips.h"

namespace {

using Clock = std::chrono::steady_clock;
using Mardel::MediaPlayer;

// Measures two things under an X server of its own and folds them into one exit status.
// SetterBlocks drives one player through the same round of calls again and again and collects the
// time each call takes to return. MardelFirstPicture and PlainFirstPicture then take turns on the
// same clip, each building a new player, waiting for the media to be ready and only then starting
// the clock. Both return -1 when no picture comes, and main compares them pair by pair.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

using MardelBench::RunUntil;

// How long each call holds the UI thread, by the call's name.
std::map<std::string, std::vector<double>> SetterBlocks(const std::string clips[2], int rounds) {
  std::map<std::string, std::vector<double>> blocks;
  QVideoSink sink;
  MediaPlayer player;
  Mardel::MediaPlayerPrivate::Of(player).Core().FStartOptions->Add("--aout=adummy");
  player.setVideoOutput(&sink);
  QAudioOutput output;
  QFile file(QString::fromStdString(clips[1]));
  file.open(QIODevice::ReadOnly);
  // Counts only the time until the call returns. Work that the call leaves for later falls into
  // the untimed waits or into a later call.
  const auto time = [&](const std::string& name, const std::function<void()>& call) {
    const auto start = Clock::now();
    call();
    blocks[name].push_back(Ms(Clock::now() - start));
  };
  for (int i = 0; i < rounds; ++i) {
    time("setSource",
         [&] { player.setSource(QUrl::fromLocalFile(QString::fromStdString(clips[i % 2]))); });
    RunUntil([&] { return player.mediaStatus() == MediaPlayer::LoadedMedia; }, 5000);
    time("setPosition (loaded)", [&] { player.setPosition(1000); });
    time("play", [&] { player.play(); });
    RunUntil([&] { return player.playbackState() == MediaPlayer::PlayingState; }, 5000);
    time("setActiveAudioTrack", [&] { player.setActiveAudioTrack(0); });
    time("setActiveSubtitleTrack", [&] { player.setActiveSubtitleTrack(-1); });
    // Odd rounds attach the output and even rounds detach it, so the volume change that follows is
    // timed both with and without a player behind it.
    time("setAudioOutput", [&] { player.setAudioOutput(i % 2 ? &output : nullptr); });
    time("QAudioOutput::setVolume", [&] { output.setVolume(0.3f + 0.1f * (i % 5)); });
    time("setVolume", [&] { player.setVolume(0.5f + 0.1f * (i % 5)); });
    time("setMuted", [&] { player.setMuted(i % 2 == 0); });
    time("setLoops", [&] { player.setLoops(1 + i % 3); });
    time("setPosition (playing)", [&] { player.setPosition(500); });
    time("pause", [&] { player.pause(); });
    time("setSourceDevice", [&] { player.setSourceDevice(&file, QUrl("clip.mp4")); });
    RunUntil([&] { return player.mediaStatus() == MediaPlayer::LoadedMedia; }, 5000);
  }
  return blocks;
}

// play() on a LoadedMedia to the first picture at a sink.
double MardelFirstPicture(const std::string& clip) {
  QVideoSink sink;
  MediaPlayer player;
  Mardel::MediaPlayerPrivate::Of(player).Core().FStartOptions->Add("--aout=adummy");
  player.setVideoOutput(&sink);
  std::atomic<bool> seen{false};
  Clock::time_point when;
  QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& frame) {
    if (!frame.isValid() || seen) return;
    // The time is written before the flag: the slot has no context object, so it runs in whichever
    // thread emits the signal, and the atomic store is what makes the time visible to the waiting
    // thread.
    when = Clock::now();
    seen = true;
  });
  player.setSource(QUrl::fromLocalFile(QString::fromStdString(clip)));
  if (!RunUntil([&] { return player.mediaStatus() == MediaPlayer::LoadedMedia; }, 5000)) return -1;
  const auto start = Clock::now();
  player.play();
  if (!RunUntil([&] { return seen.load(); }, 5000)) return -1;
  return Ms(when - start);
}

// The same with libvlc called directly: a parsed media set, then play() to its first picture
// at its video callbacks.
struct PlainPicture {
  std::vector<unsigned char> buffer;
  std::atomic<bool> seen{false};
  Clock::time_point when;
  // Every picture is decoded into the same buffer, since only its arrival matters and not its
  // pixels. With one buffer there is nothing to tell apart, so the picture id is null.
  static void* Lock(void* data, void** planes) {
    *planes = static_cast<PlainPicture*>(data)->buffer.data();
    return nullptr;
  }
  static void Display(void* data, void*) {
    auto* self = static_cast<PlainPicture*>(data);
    if (self->seen) return;
    self->when = Clock::now();
    self->seen = true;
  }
};

double PlainFirstPicture(const std::string& clip, unsigned width, unsigned height) {
  using namespace Mardel;
  const char* args[] = {"--quiet", "--aout=adummy", "--no-video-title-show"};
  libvlc_instance_t* vlc = libvlc_new(3, args);
  libvlc_media_player_t* mp = libvlc_media_player_new(vlc);
  PlainPicture picture;
  // Four bytes per pixel, as RV32 needs: 1280 x 720 takes 3,686,400 bytes, with rows of 5120. The
  // size must be settled before play, because libvlc writes through the raw pointer.
  picture.buffer.resize(std::size_t(width) * height * 4);
  libvlc_video_set_callbacks(mp, PlainPicture::Lock, nullptr, PlainPicture::Display, &picture);
  libvlc_video_set_format(mp, "RV32", width, height, width * 4);
  libvlc_media_t* media = libvlc_media_new_path(vlc, clip.c_str());
  libvlc_media_parse_with_options(media, libvlc_media_parse_local, -1);
  // Parsing runs in the background, and its status stays 0 until it ends in some way. Waiting here
  // keeps it out of the measured time.
  RunUntil([&] { return libvlc_media_get_parsed_status(media) != 0; }, 5000);
  libvlc_media_player_set_media(mp, media);
  // The player holds a reference of its own by now, so this one can go.
  libvlc_media_release(media);
  const auto start = Clock::now();
  libvlc_media_player_play(mp);
  const bool seen = RunUntil([&] { return picture.seen.load(); }, 5000);
  const double ms = seen ? Ms(picture.when - start) : -1;
  // Stopping comes first, also after a timeout: the callbacks point at the local picture, which
  // must outlive the last of them.
  libvlc_media_player_stop(mp);
  libvlc_media_player_release(mp);
  libvlc_release(vlc);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int setterRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const int pictureRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  // Declared before the QApplication so that the display is there when Qt connects, and goes away
  // only after Qt has been torn down.
  XvfbServer xvfb;
  if (!xvfb.StartedForQt()) return 1;
  Mardel::initialize();
  QApplication application(argc, argv);
  const std::string clips[2] = {MardelSamples::kTone320x240_3s, MardelSamples::kTone320x240_5s};
  const std::string hd = MardelSamples::kFrames1280x720_30fps_32s;
  for (const std::string& clip : {clips[0], clips[1], hd})
    if (!QFile::exists(QString::fromStdString(clip))) {
      std::fprintf(stderr, "no sample clip %s: build the samples first\n", clip.c_str());
      return 1;
    }
  bool met = true;
  std::printf("UI thread held, %d rounds (goal p99 <= 16 ms):\n", setterRounds);
  for (const auto& [name, values] : SetterBlocks(clips, setterRounds)) {
    const double p99 = Percentile(values, 0.99);
    met = met && p99 <= 16.0;
    std::printf("  %-26s p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", name.c_str(),
                Percentile(values, 0.5), p99, Percentile(values, 1.0));
  }
  std::vector<double> ours, plain, gap;
  for (int i = 0; i < pictureRounds; ++i) {  // in turn: A B A B
    const double a = MardelFirstPicture(hd);
    const double b = PlainFirstPicture(hd, 1280, 720);
    // A round with a failure on either side is dropped whole, which keeps the pairs matched, but
    // the goal already counts as missed.
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "round %d: no first picture (%.1f, %.1f)\n", i, a, b);
      met = false;
      continue;
    }
    ours.push_back(a);
    plain.push_back(b);
    gap.push_back(a - b);
  }
  std::printf("play() on a loaded 1280x720 media to the first picture at a sink, %d rounds:\n",
              pictureRounds);
  std::printf("  MediaPlayer   min %6.1f  median %6.1f  max %6.1f ms\n", Percentile(ours, 0),
              Percentile(ours, 0.5), Percentile(ours, 1));
  std::printf("  plain libvlc  min %6.1f  median %6.1f  max %6.1f ms\n", Percentile(plain, 0),
              Percentile(plain, 0.5), Percentile(plain, 1));
  const double median = Percentile(gap, 0.5);
  std::printf(
      "  MediaPlayer - plain: min %+.1f  median %+.1f  max %+.1f ms  (goal median <= +20 ms)\n",
      Percentile(gap, 0), median, Percentile(gap, 1));
  // The test for an empty list is needed because Percentile would give -1 for it, which would pass
  // as under 20 ms. The median is that of the paired differences, not the difference of the two
  // medians.
  met = met && !gap.empty() && median <= 20.0;
  std::printf(met ? "goals met\n" : "goal missed\n");
  return met ? 0 : 1;
}
