// Random operations on two TMardelPlayers with the installed libvlc, from fixed seeds, shorter
// than MediaPlayer's soak: plays of every kind of source, pauses, stops, seeks, hostile values,
// players deleted and made again. Each call returns within its documented wait; the state is
// one of libvlc's, no time event is negative, and an error event has a text.
#include <QWidget>
#include <limits>

#include "player/classic/MardelPlayerUnit.h"
#include "tests/robustness/SoakRun.h"

namespace MardelSoak {
namespace {

using Mardel::TMardelPlayer;

constexpr int kPlayers = 2;
// Play waits up to 1000 ms for playback, Stop up to its time-out, destruction up to 1000 ms
// for the stop and 50 ms; each gets 1000 ms more for its own work on a loaded machine.
constexpr qint64 kSlack = 1000;

struct Classic {
  TMardelPlayer* player = nullptr;  // owned by the window
  std::string broken;
  void Break(const std::string& what) {
    if (broken.empty()) broken = what;
  }
};

class ClassicPlayerSoak : public SoakTest {
 protected:
  void SetUp() override { ShowWindow(700, 300); }

  void Make(Classic& c, int slot) {
    c = Classic{};
    c.player = MardelPlayerTest::NewRealPlayer(window.get());
    c.player->SetBounds(10 + 340 * slot, 10, 320, 180);
    c.player->show();
    TMardelPlayer* p = c.player;
    p->OnMediaPlayerTimeChanged = [&c](QObject*, std::int64_t time) {
      if (time < 0) c.Break("a time event of " + std::to_string(time));
    };
    p->OnMediaPlayerEncounteredError = [&c, p](QObject*) {
      if (p->LastError().empty()) c.Break("an error event without LastError");
    };
  }

  Classic players[kPlayers];
};

TEST_P(ClassicPlayerSoak, RandomOperationsKeepEveryInvariant) {
  const int seconds = Seconds(60) / 3;
  Sources sources(seconds);
  ASSERT_TRUE(sources.Ready()) << "a sample clip is missing or a media server did not start";
  Begin("ctest -R ClassicPlayerSoak", seconds);
  const std::int64_t times[] = {-100000,
                                0,
                                800,
                                3900,
                                60000,
                                std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max()};
  const float scales[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(), 0.0f, 50.0f};

  while (Running()) {
    const int slot = Pick(kPlayers);
    Classic& c = players[slot];
    const std::string who = "player " + std::to_string(slot) + ": ";
    if (c.player == nullptr) {
      log.Add(who + "made");
      Make(c, slot);
      continue;
    }
    TMardelPlayer& p = *c.player;
    qint64 bound = kSlack;
    QElapsedTimer took;
    took.start();
    switch (Pick(12)) {
      case 0:
        log.Add(who + "deleted");
        bound = 1000 + 50 + kSlack;
        delete c.player;
        c = Classic{};
        break;
      case 1:
      case 2: {
        const Source& source = PickSource(sources);
        log.Add(who + "Play " + source.name);
        bound = 1000 + kSlack;
        p.Play(source.text);
        break;
      }
      case 3:
        log.Add(who + "Pause");
        p.Pause();
        break;
      case 4:
        log.Add(who + "Resume");
        p.Resume();
        break;
      case 5: {
        const std::uint32_t timeOut = static_cast<std::uint32_t>(Pick(1001));
        log.Add(who + "Stop " + std::to_string(timeOut));
        bound = timeOut + 50 + kSlack;
        p.Stop(timeOut);
        break;
      }
      case 6: {
        const std::int64_t time = times[Pick(7)];
        log.Add(who + "SetTime " + std::to_string(time));
        p.SetTime(time);
        break;
      }
      case 7: {
        const int volume = Pick(400) - 100;
        const int rate = Pick(1400) - 200;
        log.Add(who + "SetVolume " + std::to_string(volume) + ", SetPlayRate " +
                std::to_string(rate));
        p.SetVolume(volume);
        p.SetPlayRate(rate);
        break;
      }
      case 8: {
        const float scale = scales[Pick(4)];
        log.Add(who + "SetVideoScale " + std::to_string(scale) + ", GetPlayerHandle");
        p.SetVideoScale(scale);
        p.GetPlayerHandle();
        break;
      }
      default:
        RunEvents();
        break;
    }
    if (took.elapsed() > bound) {
      Fail("the call took " + std::to_string(took.elapsed()) + " ms, more than " +
           std::to_string(bound));
      return;
    }
    QCoreApplication::processEvents();
    for (int i = 0; i < kPlayers; ++i) {
      Classic& watched = players[i];
      if (watched.player == nullptr) continue;
      const int state = watched.player->GetState();
      if (state < 0 || state > 7) watched.Break("GetState " + std::to_string(state));
      if (!watched.broken.empty()) {
        Fail("player " + std::to_string(i) + ": " + watched.broken);
        return;
      }
    }
  }
  PrintCount();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClassicPlayerSoak, ::testing::ValuesIn(Seeds({5, 17})));

}  // namespace
}  // namespace MardelSoak
