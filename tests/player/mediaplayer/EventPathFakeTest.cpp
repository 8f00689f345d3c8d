// The one event path and the core's thread check, against the fake libvlc: each libvlc event
// reaches either face through one posted record, and a core operation called from a thread
// that does not own it is reported.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>
#include <QWidget>
#include <map>
#include <thread>

#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/core/PlayerMessageEvent_p.h"
#include "player/core/ThreadCheck_p.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/SampleEvents.h"
#include "tests/player/mediaplayer/MediaPlayerFakeFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;

// Counts, per receiver, the events of each type that Qt delivers.
class DeliveryCounter : public QObject {
 public:
  DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~DeliveryCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int Count(QObject* receiver, QEvent::Type type) const {
    const auto found = counts.find({receiver, type});
    return found == counts.end() ? 0 : found->second;
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    ++counts[{receiver, event->type()}];
    return false;
  }

 private:
  std::map<std::pair<QObject*, QEvent::Type>, int> counts;
};

// The fake libvlc, and no call naming a media player once it is released.
using EventPath = MediaPlayerFake;

TEST_F(EventPath, EachLibvlcEventReachesEitherFaceThroughOnePost) {
  const std::size_t before = fake->ObjectsOf("media_player").size();
  const std::size_t playsBefore = fake->CallsOf("libvlc_media_player_play").size();
  QWidget window;
  auto* classic = new TMardelPlayer(&window);
  auto player = std::make_unique<MP>();
  classic->Play(QString("/clips/a.mp4"));
  player->setSource(QUrl("file:///clips/b.mp4"));
  player->play();
  ASSERT_TRUE(WaitFor([&] { return fake->ObjectsOf("media_player").size() == before + 2; },
                      milliseconds(5000)));
  ASSERT_TRUE(
      WaitFor([&] { return fake->CallsOf("libvlc_media_player_play").size() == playsBefore + 2; },
              milliseconds(5000)));
  QCoreApplication::sendPostedEvents();
  std::vector<MardelFake::Object*> players = fake->ObjectsOf("media_player");
  players.erase(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(before));
  int raw = 0;
  classic->OnMediaPlayerEvent = [&](const libvlc_event_t*, void*) { ++raw; };
  int classicPlaying = 0;
  classic->OnMediaPlayerPlaying = [&](QObject*) { ++classicPlaying; };

  const std::vector<libvlc_event_t> events = {
      Event(libvlc_MediaPlayerOpening),     Event(libvlc_MediaPlayerPlaying),
      Event(libvlc_MediaPlayerTimeChanged), Event(libvlc_MediaPlayerLengthChanged),
      Event(libvlc_MediaPlayerESAdded),     Event(libvlc_MediaPlayerPaused)};
  DeliveryCounter counter;
  for (MardelFake::Object* mediaPlayer : players)
    fake->RaiseOnThread(mediaPlayer->eventManager, events);
  fake->Join();
  QCoreApplication::sendPostedEvents();

  const QEvent::Type record = PlayerMessageType();
  EXPECT_EQ(counter.Count(classic, record), static_cast<int>(events.size()));
  EXPECT_EQ(counter.Count(player.get(), record), static_cast<int>(events.size()));
  // No second path: the worker's own reports carry no libvlc event.
  EXPECT_EQ(counter.Count(player.get(), MediaEvent::EventType()), 0);
  // Both faces read their record.
  EXPECT_EQ(raw, static_cast<int>(events.size()));
  EXPECT_EQ(classicPlaying, 1);
  EXPECT_EQ(player->playbackState(), MP::PausedState);
  player.reset();
}

TEST_F(EventPath, ACoreOperationFromAThreadThatDoesNotOwnItIsReported) {
  std::vector<std::string> reports;
  ThreadCheck::SetHandler([&](const std::string& text) { reports.push_back(text); });
  QWidget window;
  auto* classic = new TMardelPlayer(&window);
  PlayerCore& core = CoreOf(*classic);
  // The owner's own calls pass.
  core.GetPlayerHandle();
  core.SetPaused(true);
  EXPECT_TRUE(reports.empty());
  // The same calls from another thread are reported, each with its name.
  std::thread([&] {
    core.SetPaused(false);
    core.StopBeforeWindowChange();
  }).join();
  ThreadCheck::SetHandler({});
  // The stop of a playing media player asks libvlc to stop, itself an entry point.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_NE(reports[0].find("PlayerCore::SetPaused called on thread"), std::string::npos)
      << reports[0];
  EXPECT_NE(reports[1].find("PlayerCore::StopBeforeWindowChange"), std::string::npos);
  EXPECT_NE(reports[2].find("PlayerCore::RequestStop"), std::string::npos);
}

TEST(ThreadCheckDeath, AWrongThreadStopsTheProgramWhenChecksAreOn) {
  // Checks are on in debug and ThreadSanitizer builds, and in any build with
  // MARDEL_THREAD_CHECK=1, which the re-started test program inherits.
  setenv("MARDEL_THREAD_CHECK", "1", 1);
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  EXPECT_DEATH(
      {
        ThreadCheck check;
        check.Check("Owner's call");  // no stop on the owning thread
        std::thread([&] { check.Check("Example::Operation"); }).join();
      },
      "Example::Operation called on thread");
  unsetenv("MARDEL_THREAD_CHECK");
}

}  // namespace
}  // namespace MardelPlayerTest
