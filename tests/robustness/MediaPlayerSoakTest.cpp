// Random operations on two or three MediaPlayers at once with the installed libvlc, from fixed
// seeds: every public operation, sources of every kind, video outputs made, shared, replaced
// and deleted, players deleted and made again; the invariants are checked after each step
// and on every signal.
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>
#include <limits>

#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/VideoWidget.h"
#include "tests/robustness/SoakRun.h"

namespace MardelSoak {
namespace {

using Mardel::MediaPlayer;
using Mardel::VideoWidget;
using MP = MediaPlayer;

constexpr int kPlayers = 3;
// One fewer than twice the players, and any player may be given any slot, so two players can hold
// the same output at once.
constexpr int kOutputs = 4;

// A player with what the invariants need to know of the calls made to it.
struct Watched {
  std::unique_ptr<MP> player;
  bool stopped = false;     // stop() was called, and no play() since
  bool fresh = false;       // setSource() was called, and no play() since
  bool positioned = false;  // setPosition() was called since setSource()
  std::string broken;       // the first invariant a signal broke
  // Signals arrive in the middle of calls, so a break is only noted here and reported by Check()
  // after the step. The first one is kept because later ones may just follow from it.
  void Break(const std::string& what) {
    if (broken.empty()) broken = what;
  }
};

class MediaPlayerSoak : public SoakTest {
 protected:
  void SetUp() override { ShowWindow(700, 420); }
  void TearDown() override {
    // The order matters. Players go first, so none still holds an output when the outputs are
    // deleted. The widgets among the outputs are children of the window, so they must go before
    // the base TearDown() deletes it: afterwards these pointers would dangle and be deleted twice.
    // A QVideoSink has no parent and is freed only here.
    for (Watched& watched : players) watched.player.reset();
    for (QObject*& output : outputs) delete std::exchange(output, nullptr);
    EXPECT_TRUE(Mardel::WaitForReleasedPlayers(90000));
    SoakTest::TearDown();
  }

  void Make(Watched& w) {
    w = Watched{};
    w.player = std::make_unique<MP>();
    MP* p = w.player.get();
    // No sound server under Xvfb: ALSA's null device.
    Mardel::TStringList& options = *Mardel::MediaPlayerPrivate::Of(*p).Core().FStartOptions;
    options.Add("--aout=alsa");
    options.Add("--alsa-audio-device=null");
    // The handlers keep a reference to w, so a Watched must stay at its address while its player
    // lives; the fixed array of the fixture gives that. The connections end with the player that
    // sends the signals.
    QObject::connect(p, &MP::playbackStateChanged, [&w](MP::PlaybackState state) {
      if (state != MP::StoppedState && state != MP::PlayingState && state != MP::PausedState)
        w.Break("playbackStateChanged(" + std::to_string(state) + ")");
      // The flags are set before the call they describe, so a signal sent from inside stop() or
      // setSource() is already judged by the new rule. StoppedState is allowed at any time.
      if (state != MP::StoppedState && (w.stopped || w.fresh))
        w.Break("playbackStateChanged(" + std::to_string(state) + ") after stop() or setSource()");
    });
    QObject::connect(p, &MP::mediaStatusChanged, [&w](MP::MediaStatus status) {
      if (status < MP::NoMedia || status > MP::InvalidMedia)
        w.Break("mediaStatusChanged(" + std::to_string(status) + ")");
      // After setSource() only the new source's load: no status of playback.
      if (w.fresh && status != MP::NoMedia && status != MP::LoadingMedia &&
          status != MP::LoadedMedia && status != MP::InvalidMedia)
        w.Break("mediaStatusChanged(" + std::to_string(status) + ") of a previous source");
    });
    QObject::connect(p, &MP::positionChanged, [&w, p](qint64 position) {
      // A duration of 0 sets no upper bound: position 700 passes with duration 0, while 2001 with
      // duration 2000 is a break.
      if (position < 0 || (p->duration() > 0 && position > p->duration()))
        w.Break("positionChanged(" + std::to_string(position) + ") with duration " +
                std::to_string(p->duration()));
      // Before play() a new source may leave 0 only through setPosition(). Without that call, a
      // 700 here can only be left over from the source before.
      if (w.fresh && !w.positioned && position != 0)
        w.Break("positionChanged(" + std::to_string(position) + ") of a previous source");
    });
    QObject::connect(p, &MP::durationChanged, [&w](qint64 duration) {
      if (duration < 0) w.Break("durationChanged(" + std::to_string(duration) + ")");
    });
    QObject::connect(p, &MP::errorOccurred, [&w](MP::Error error, const QString& text) {
      if (error == MP::NoError || text.isEmpty()) w.Break("errorOccurred without a text");
    });
  }

  // The invariants of one player between steps; empty when all hold.
  static std::string Check(Watched& w) {
    // What a signal recorded comes first, since it happened during the step, before the values
    // read below.
    if (!w.broken.empty()) return w.broken;
    const MP& p = *w.player;
    const int state = p.playbackState();
    if (state < MP::StoppedState || state > MP::PausedState)
      return "playbackState " + std::to_string(state);
    if (p.mediaStatus() < MP::NoMedia || p.mediaStatus() > MP::InvalidMedia)
      return "mediaStatus " + std::to_string(p.mediaStatus());
    // The state is read as well as watched, which catches a wrong state that no signal announced.
    if ((w.stopped || w.fresh) && state != MP::StoppedState)
      return "playbackState " + std::to_string(state) + " after stop() or setSource()";
    if (p.error() != MP::NoError && p.errorString().isEmpty()) return "an error without a text";
    if (p.position() < 0 || p.duration() < 0 || (p.duration() > 0 && p.position() > p.duration()))
      return "position " + std::to_string(p.position()) + " with duration " +
             std::to_string(p.duration());
    if (w.fresh && p.position() != 0 && !w.positioned)
      return "a position of the previous source after setSource()";
    const qreal rate = p.playbackRate();
    // Written as a negated range so that NaN fails: each comparison with NaN is false, and "rate <
    // 0.01 || rate > 10.0" would let it through. The test passes in NaN, infinities, -1 and 50,
    // none of which may come back from the getter.
    if (!(rate >= 0.01 && rate <= 10.0)) return "playbackRate " + std::to_string(rate);
    if (!(p.volume() >= 0.0f && p.volume() <= 2.0f)) return "volume";
    return {};
  }

  QObject* NewOutput(int kind) {
    switch (kind) {
      case 0:
        return new QVideoSink;
      case 1: {
        auto* widget = new QVideoWidget(window.get());
        // Four columns at x = 10, 180, 350 and 520; the last ends at 680, inside the window's 700.
        // The column follows the count of outputs made, not the slot, so the fifth output returns
        // to x = 10 and may cover one still alive.
        widget->setGeometry(10 + 170 * (outputsMade % 4), 10, 160, 90);
        widget->show();
        return widget;
      }
      default: {
        auto* widget = new VideoWidget(
            window.get(), kind == 2 ? VideoWidget::NativeWindowPath : VideoWidget::FramesPath);
        widget->setGeometry(10 + 170 * (outputsMade % 4), 120, 160, 90);
        widget->show();
        return widget;
      }
    }
  }

  Watched players[kPlayers];
  QObject* outputs[kOutputs] = {};
  int outputsMade = 0;
};

TEST_P(MediaPlayerSoak, RandomOperationsKeepEveryInvariant) {
  const int seconds = Seconds(60);
  const qint64 blockLimit = BlockLimitMs();
  // The servers live as long as this local, so they are killed when the test body returns, before
  // TearDown() deletes the players. A player may therefore lose its server while it still reads
  // from it.
  Sources sources(seconds);
  ASSERT_TRUE(sources.Ready()) << "a sample clip is missing or a media server did not start";
  // Made after the sources, because starting the servers blocks this thread and would count as a
  // stall.
  BlockWatch watch;
  // Seeds the random numbers and starts the clock, so it must come before the first Pick() and
  // Running().
  Begin("ctest -R MediaPlayerSoak", seconds);
  const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
  const qreal inf = std::numeric_limits<qreal>::infinity();
  // The literals in Pick(9) and Pick(6) below are the lengths of these three arrays and must
  // change with them. The two limits of qint64 overflow in almost any conversion of units.
  const qint64 positions[] = {-5000,
                              0,
                              700,
                              1900,
                              3900,
                              4100,
                              60000,
                              std::numeric_limits<qint64>::min(),
                              std::numeric_limits<qint64>::max()};
  const qreal rates[] = {nan, inf, -inf, 0.0, -1.0, 0.5, 1.0, 2.0, 50.0};
  const float volumes[] = {std::numeric_limits<float>::quiet_NaN(), -1.0f, 0.0f, 0.5f, 1.0f, 3.0f};

  while (Running()) {
    // Each choice draws from one generator, so a seed replays the same operations only while the
    // Pick() calls keep their number, order and ranges. How far a run gets still depends on the
    // machine's speed.
    const int slot = Pick(kPlayers);
    Watched& w = players[slot];
    const std::string who = "player " + std::to_string(slot) + ": ";
    if (!w.player) {
      log.Add(who + "made");
      Make(w);
      continue;
    }
    MP& p = *w.player;
    bool documentedWait = false;
    // Of 16 equal chances, setSource, play, setVideoOutput and running events get two each, the
    // others one.
    switch (Pick(16)) {
      case 0:
        log.Add(who + "deleted");
        w.player.reset();
        w = Watched{};
        break;
      case 1:
      case 2: {
        const Source& source = PickSource(sources);
        log.Add(who + "setSource " + source.name);
        // Paths become file URLs, the rest is parsed as it stands. "clip" and "clip again" thus
        // name one file in two forms, which leads to the case of the same source set twice.
        const QUrl url = source.text.isEmpty() || source.text.contains(QChar(u'\0')) ||
                                 source.text.startsWith("http") || source.text.startsWith("file:")
                             ? QUrl(source.text)
                             : QUrl::fromLocalFile(source.text);
        // The same source again changes nothing.
        if (url != p.source()) {
          // Set before the call, while p.source() is still the old one. For an unchanged source
          // the flags stay, as a playing player may rightly play on.
          w.fresh = true;
          w.positioned = w.stopped = false;
        }
        p.setSource(url);
        break;
      }
      case 3:
      case 4:
        log.Add(who + "play");
        w.fresh = w.stopped = false;
        p.play();
        break;
      case 5:
        // From stopped, pause() starts and shows the first picture.
        log.Add(who + "pause");
        // From stopped, pause() starts the media and holds it on its first picture.
        w.fresh = w.stopped = false;
        p.pause();
        break;
      case 6:
        log.Add(who + "stop");
        // fresh is left alone: a stop() after setSource() does not permit signals of the previous
        // source.
        w.stopped = true;
        p.stop();
        break;
      case 7: {
        const qint64 position = positions[Pick(9)];
        log.Add(who + "setPosition " + std::to_string(position));
        w.positioned = true;
        p.setPosition(position);
        break;
      }
      case 8: {
        const qreal rate = rates[Pick(9)];
        log.Add(who + "setPlaybackRate " + std::to_string(rate));
        p.setPlaybackRate(rate);
        break;
      }
      case 9: {
        const float volume = volumes[Pick(6)];
        log.Add(who + "setVolume " + std::to_string(volume) + ", setMuted");
        p.setVolume(volume);
        p.setMuted(Pick(2) == 0);
        break;
      }
      case 10:
      case 11: {
        // One more than the slots: index 4 means no output. An empty slot gives nullptr too.
        const int index = Pick(kOutputs + 1);
        QObject* output = index < kOutputs ? outputs[index] : nullptr;
        log.Add(who + "setVideoOutput " + (output ? output->metaObject()->className() : "nullptr") +
                " " + std::to_string(index));
        p.setVideoOutput(output);
        break;
      }
      case 12: {
        const int index = Pick(kOutputs);
        const int kind = Pick(4);
        log.Add("output " + std::to_string(index) + " replaced by kind " + std::to_string(kind));
        // A native window libvlc drew into waits for libvlc to stop: documented.
        watch.Pause();
        // The output is deleted while players may still hold it, without letting go of it first.
        // Pause() counts the stall up to this point, and Resume() starts measuring anew, so only
        // the time between them is left out.
        delete outputs[index];
        outputs[index] = NewOutput(kind);
        ++outputsMade;
        watch.Resume();
        documentedWait = true;
        break;
      }
      case 13: {
        const int index = Pick(kOutputs);
        log.Add("output " + std::to_string(index) + " deleted");
        watch.Pause();
        // The slot is emptied before the delete, so a later setVideoOutput() finds nullptr there,
        // not a dangling pointer.
        delete std::exchange(outputs[index], nullptr);
        watch.Resume();
        documentedWait = true;
        break;
      }
      default:
        RunEvents();
        break;
    }
    // Delivers queued signals to the handlers before the checks below read what they recorded.
    QCoreApplication::processEvents();
    (void)documentedWait;
    // Measures up to this moment even if the watch's timer has not fired: with the limit at 500, a
    // step that blocks for 620 ms fails here.
    const qint64 longest = watch.TakeLongest();
    if (longest > blockLimit) {
      Fail("the UI thread ran no event for " + std::to_string(longest) + " ms");
      return;
    }
    // Each player is checked, not just the one picked, since a step can reach the others through a
    // shared output or through the events just run.
    for (int i = 0; i < kPlayers; ++i) {
      if (!players[i].player) continue;
      if (const std::string broken = Check(players[i]); !broken.empty()) {
        Fail("player " + std::to_string(i) + ": " + broken);
        return;
      }
    }
  }
  PrintCount();
}

// Each seed is a test of its own with a new fixture, so the three runs share no players or
// outputs. MARDEL_SOAK_SEED replaces the whole list with one seed.
INSTANTIATE_TEST_SUITE_P(Seeds, MediaPlayerSoak, ::testing::ValuesIn(Seeds({11, 23, 37})));

}  // namespace
}  // namespace MardelSoak
