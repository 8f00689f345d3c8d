// 200 switches between two clips, each after a moment of playing: how long MediaPlayer's
// setSource, and setSource + play, hold the UI thread, and the time from the request to the
// playing state, against libvlc called directly doing the same switch (stop, new media, set
// media, play) on the same X server. The sides take turns: five rounds, each of a fifth of
// the switches on either side, each side with a player of its own per round.
// Goals: setSource holds the UI thread under 16 ms at p99; the request reaches playing at most
// 20 ms after plain libvlc's (median of the rounds' p50 differences).
//   switch_bench [switches] [milliseconds each clip plays before the next switch]
#include <mardel/MardelUnit.h>
#include <mardel/MediaPlayer.h>
#include <mardel/VideoWidget.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "bench/Rounds.h"
#include "bench/RunEvents.h"
#include "bench/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long each clip plays before the next switch (the second argument): by default every
// switch stops a clip whose pictures are shown, as a user's switch does.
int kPlayMs = 250;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using MardelBench::Percentile;

using MardelBench::RunUntil;

// Milliseconds, one entry per measured switch that reached playing. Plain libvlc has no setSource
// step, so its source stays empty.
struct Figures {
  std::vector<double> source, block, latency;
};

// One round on the MediaPlayer side. The window must already have a layout, as main gives it. The
// caller is the UI thread, so the time spent inside setSource and play is the time that thread is
// held.
Figures SwitchMediaPlayer(QWidget& window, const std::string clips[2], int switches) {
  auto* video = new Mardel::VideoWidget(&window);
  window.layout()->addWidget(video);
  Mardel::MediaPlayer player;
  player.setVideoOutput(video);
  Clock::time_point playing;
  bool reached = false;
  // The slot writes locals without a lock, so the signal has to arrive on this thread. The time is
  // taken in the slot, not after the wait returns.
  QObject::connect(&player, &Mardel::MediaPlayer::playbackStateChanged,
                   [&](Mardel::MediaPlayer::PlaybackState state) {
                     if (state != Mardel::MediaPlayer::PlayingState) return;
                     playing = Clock::now();
                     reached = true;
                   });
  Figures figures;
  // The negative indices still choose a valid clip: (i + 2) % 2 gives 0, 1, 0, 1 for -2, -1, 0, 1,
  // so successive switches change the clip.
  for (int i = -2; i < switches; ++i) {  // two to warm up
    // Cleared before the request, or the previous switch's signal would end the wait at once.
    reached = false;
    const auto start = Clock::now();
    player.setSource(QUrl::fromLocalFile(QString::fromStdString(clips[(i + 2) % 2])));
    const auto sourceSet = Clock::now();
    player.play();
    const auto returned = Clock::now();
    // Qt's events must run here for the signal to be delivered if it is posted through the event
    // loop. A switch that times out adds no figure, which keeps the three vectors equally long.
    if (!RunUntil([&] { return reached; }, 10000)) {
      std::fprintf(stderr, "MediaPlayer: switch %d did not reach playing\n", i);
      continue;
    }
    // The condition never holds, so this lets the clip play for the full time while events are
    // handled.
    RunUntil([] { return false; }, kPlayMs);
    if (i < 0) continue;
    figures.source.push_back(Ms(sourceSet - start));
    figures.block.push_back(Ms(returned - start));
    figures.latency.push_back(Ms(playing - start));
  }
  player.stop();
  delete video;
  return figures;
}

// Hands the playing event from libvlc's thread to the waiting one; the mutex guards both reached
// and when. The time is noted in the callback, so the waiter's wake-up delay is not counted.
struct PlainPlaying {
  std::mutex mutex;
  std::condition_variable changed;
  bool reached = false;
  Clock::time_point when;
  // Static because libvlc takes a plain C callback; data is the pointer given when attaching.
  static void Note(const Mardel::libvlc_event_t*, void* data) {
    auto* self = static_cast<PlainPlaying*>(data);
    std::lock_guard lock(self->mutex);
    self->when = Clock::now();
    self->reached = true;
    self->changed.notify_all();
  }
};

// One round of the same switches through libvlc's C functions. Window, instance and player are
// made before the timing starts, so the figures cover the switch alone.
Figures SwitchPlain(QWidget& window, const std::string clips[2], int switches) {
  using namespace Mardel;
  auto* video = new QWidget(&window);
  window.layout()->addWidget(video);
  // libvlc draws into an X11 window, so the widget needs a native one whose id can be passed on.
  video->setAttribute(Qt::WA_NativeWindow);
  video->show();
  QCoreApplication::processEvents();
  const char* args[] = {"--quiet", "--no-video-title-show"};
  libvlc_instance_t* vlc = libvlc_new(2, args);
  libvlc_media_player_t* mp = libvlc_media_player_new(vlc);
  libvlc_media_player_set_xwindow(mp, static_cast<std::uint32_t>(video->winId()));
  PlainPlaying playing;
  libvlc_event_attach(libvlc_media_player_event_manager(mp), libvlc_MediaPlayerPlaying,
                      PlainPlaying::Note, &playing);
  Figures figures;
  for (int i = -2; i < switches; ++i) {
    {
      // Under the lock, because libvlc's thread may write the same flag.
      std::lock_guard lock(playing.mutex);
      playing.reached = false;
    }
    const auto start = Clock::now();
    libvlc_media_player_stop(mp);
    libvlc_media_t* media = libvlc_media_new_path(vlc, clips[(i + 2) % 2].c_str());
    libvlc_media_player_set_media(mp, media);
    // Gives up this function's reference; the player holds its own from set_media on.
    libvlc_media_release(media);
    libvlc_media_player_play(mp);
    const auto returned = Clock::now();
    std::unique_lock lock(playing.mutex);
    // The event may have come before this wait begins. The predicate is checked first, so such a
    // switch passes without waiting.
    if (!playing.changed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return playing.reached; })) {
      std::fprintf(stderr, "plain libvlc: switch %d did not reach playing\n", i);
      continue;
    }
    if (i < 0) continue;
    figures.block.push_back(Ms(returned - start));
    figures.latency.push_back(Ms(playing.when - start));
    // Released before the sleep; otherwise a callback arriving meanwhile would block libvlc's
    // thread on the mutex.
    lock.unlock();
    QThread::msleep(kPlayMs);
  }
  // Takes the same callback and data as the attach. It must happen before playing goes out of
  // scope, since libvlc holds its address.
  libvlc_event_detach(libvlc_media_player_event_manager(mp), libvlc_MediaPlayerPlaying,
                      PlainPlaying::Note, &playing);
  // Released in reverse order of creation, with the widget last, because the player draws into its
  // window until it is stopped.
  libvlc_media_player_stop(mp);
  libvlc_media_player_release(mp);
  libvlc_release(vlc);
  delete video;
  return figures;
}

// Appends the figures to the whole run's.
void Add(Figures& all, const Figures& round) {
  // Pools the rounds for the percentiles printed at the end; main keeps the per-round medians
  // separately.
  all.source.insert(all.source.end(), round.source.begin(), round.source.end());
  all.block.insert(all.block.end(), round.block.begin(), round.block.end());
  all.latency.insert(all.latency.end(), round.latency.begin(), round.latency.end());
}

}  // namespace

int main(int argc, char** argv) {
  using MardelBench::PrintSpread;
  const int switches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  if (argc > 2) kPlayMs = std::max(0, std::atoi(argv[2]));
  constexpr int kRounds = 5;
  // Integer division: 203 switches make 40 per round, 200 in all, and 3 still make one per round.
  // The two warm-up switches come on top.
  const int perRound = std::max(1, switches / kRounds);
  XvfbServer xvfb;
  // Checked before QApplication is constructed, as that connects to the X server.
  if (!xvfb.StartedForQt()) return 1;
  Mardel::initialize();
  QApplication application(argc, argv);
  // Comes before either side runs, since both need libvlc; an empty error text is taken as
  // success.
  Mardel::LoadLibvlcFromInstallDir();
  if (!Mardel::LibvlcLoadError.empty()) {
    std::fprintf(stderr, "%s\n", Mardel::LibvlcLoadError.c_str());
    return 1;
  }
  const std::string clips[2] = {MardelSamples::kTone320x240_3s, MardelSamples::kTone320x240_5s};
  if (!HaveClip(clips[0].c_str()) || !HaveClip(clips[1].c_str())) return 1;
  QWidget window;
  window.setGeometry(40, 40, 640, 400);
  // The window owns this layout, and both sides reach it through window.layout(). Each side
  // deletes its video widget before returning, so the two never share the window.
  new QVBoxLayout(&window);
  window.show();
  RunUntil([&] { return window.isVisible(); }, 2000);

  Figures ours, plain;
  std::vector<double> ours50, plain50;
  for (int round = 0; round < kRounds; ++round) {
    const Figures o = SwitchMediaPlayer(window, clips, perRound);
    const Figures p = SwitchPlain(window, clips, perRound);
    Add(ours, o);
    Add(plain, p);
    // Percentile picks an existing figure and does not average: for 40 latencies, 0.5 * 39 + 0.5 =
    // 20, the 21st smallest.
    ours50.push_back(Percentile(o.latency, 0.5));
    plain50.push_back(Percentile(p.latency, 0.5));
  }
  // Without a single measured switch on one side there is nothing to compare.
  if (ours.block.empty() || plain.block.empty()) return 1;
  std::printf(
      "%d rounds of %d switches per side between a 3 s and a 5 s clip, each after %d ms of "
      "playing (%zu and %zu reached playing)\n",
      kRounds, perRound, kPlayMs, ours.block.size(), plain.block.size());
  std::printf("UI thread held by setSource:          p50 %.2f ms  p99 %.2f ms  max %.2f ms\n",
              Percentile(ours.source, 0.5), Percentile(ours.source, 0.99),
              Percentile(ours.source, 1.0));
  std::printf("UI thread held by setSource + play:   p50 %.2f ms  p99 %.2f ms  max %.2f ms\n",
              Percentile(ours.block, 0.5), Percentile(ours.block, 0.99),
              Percentile(ours.block, 1.0));
  std::printf("plain libvlc's calling thread held:   p50 %.2f ms  p99 %.2f ms  max %.2f ms\n",
              Percentile(plain.block, 0.5), Percentile(plain.block, 0.99),
              Percentile(plain.block, 1.0));
  std::printf("request to playing, MediaPlayer:      p50 %.1f ms  p99 %.1f ms\n",
              Percentile(ours.latency, 0.5), Percentile(ours.latency, 0.99));
  std::printf("request to playing, plain libvlc:     p50 %.1f ms  p99 %.1f ms\n",
              Percentile(plain.latency, 0.5), Percentile(plain.latency, 0.99));
  // One difference per round, so slow drift of the machine affects both terms about equally.
  const auto later = MardelBench::Differences(ours50, plain50);
  PrintSpread("request to playing p50, MediaPlayer - plain", later, "ms");
  PrintSpread("request to playing p50, MediaPlayer / plain", MardelBench::Ratios(ours50, plain50));
  MardelBench::Goals goals;
  // Judged on the pooled switches. With 200 figures the index is 0.99 * 199 + 0.5, cut to 197, so
  // the two slowest do not decide it.
  goals.Check(Percentile(ours.source, 0.99) < 16, "setSource holds the UI thread < 16 ms at p99");
  // With five rounds the median is the third smallest difference, so up to two slow rounds cannot
  // miss the goal by themselves.
  goals.Check(MardelBench::MedianAtMost(later, 20),
              "request to playing at most plain libvlc's + 20 ms");
  return goals.ExitStatus();
}
