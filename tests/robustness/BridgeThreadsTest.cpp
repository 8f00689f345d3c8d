// The event bridge while the fake raises events from several threads at once and the player
// is destroyed in the middle; and placeholders called from several threads. Built also with
// ThreadSanitizer by scripts/test-sanitizers.sh.
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "binding/PlaceholderReports.h"
#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Clock = std::chrono::steady_clock;

class Bridge : public FakePlayer {};

TEST_F(Bridge, ManyRaisingThreadsWhileThePlayerIsDestroyed) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;
  libvlc_media_t* media =
      libvlc_media_new_location(player->GetVlcInstance()->GetHandle(), "file:///x.mp4");

  std::atomic<int> onLibvlcThread{0}, delivered{0};
  player->OnMediaPlayerEvent = [&](const libvlc_event_t*, void*) { ++onLibvlcThread; };
  player->OnMediaPlayerTimeChanged = [&](QObject*, std::int64_t) { ++delivered; };
  player->OnMediaPlayerMediaChanged = [&](QObject*, const std::string&) { ++delivered; };
  player->OnMediaPlayerEncounteredError = [&](QObject*) { ++delivered; };

  static char snapshot[] = "/tmp/snapshot.png";
  std::vector<libvlc_event_t> events;
  for (int i = 0; i < 200; ++i) {
    libvlc_event_t event{};
    switch (i % 4) {
      case 0:
        event.type = libvlc_MediaPlayerMediaChanged;
        event.u.media_player_media_changed.new_media = media;
        break;
      case 1:
        event.type = libvlc_MediaPlayerTimeChanged;
        event.u.media_player_time_changed.new_time = i;
        break;
      case 2:
        event.type = libvlc_MediaPlayerSnapshotTaken;
        event.u.media_player_snapshot_taken.psz_filename = snapshot;
        break;
      default:
        event.type = libvlc_MediaPlayerEncounteredError;
        break;
    }
    events.push_back(event);
  }
  for (int thread = 0; thread < 4; ++thread) fake->RaiseOnThread(manager, events);

  // Some events are posted and delivered, then the player goes while the threads still raise.
  const auto limit = Clock::now() + std::chrono::seconds(5);
  while (onLibvlcThread < 40 && Clock::now() < limit) std::this_thread::yield();
  QCoreApplication::sendPostedEvents();
  ASSERT_GE(onLibvlcThread.load(), 40);
  window.reset();
  const int atDestruction = onLibvlcThread;
  fake->Join();
  QCoreApplication::sendPostedEvents();

  // Nothing reaches the player after its destruction, and every media reference that a
  // posted event took is given back, delivered or not.
  EXPECT_EQ(onLibvlcThread.load(), atDestruction);
  EXPECT_LE(delivered.load(), atDestruction);
  EXPECT_GT(delivered.load(), 0);
  EXPECT_EQ(reinterpret_cast<MardelFake::Object*>(media)->references, 1);
  libvlc_media_release(media);
}

TEST_F(Bridge, CatchAllEventAssignedWhileLibvlcRaises) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;
  std::atomic<int> first{0}, second{0};
  std::vector<libvlc_event_t> events(300);
  for (libvlc_event_t& event : events) event.type = libvlc_MediaPlayerPositionChanged;
  for (int thread = 0; thread < 3; ++thread) fake->RaiseOnThread(manager, events);
  // The owner's thread assigns, replaces and clears it while libvlc's threads call it.
  for (int round = 0; round < 300; ++round) {
    switch (round % 3) {
      case 0:
        player->OnMediaPlayerEvent = [&first](const libvlc_event_t*, void*) { ++first; };
        break;
      case 1:
        player->OnMediaPlayerEvent = [&second](const libvlc_event_t*, void*) { ++second; };
        break;
      default:
        player->OnMediaPlayerEvent = nullptr;
        break;
    }
    std::this_thread::yield();
  }
  fake->Join();
  QCoreApplication::sendPostedEvents();
  // Once the threads are done, the handler assigned last receives every event raised, and
  // none once cleared.
  std::atomic<int> third{0};
  player->OnMediaPlayerEvent = [&third](const libvlc_event_t*, void*) { ++third; };
  const int before = first + second;
  for (int thread = 0; thread < 3; ++thread) fake->RaiseOnThread(manager, events);
  fake->Join();
  EXPECT_EQ(third.load(), 900);
  player->OnMediaPlayerEvent = nullptr;
  fake->RaiseOnThread(manager, events);
  fake->Join();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(third.load(), 900);
  EXPECT_EQ(first + second, before);
}

TEST(Placeholders, ReportFromSeveralThreadsAtOnce) {
  LoadLibvlc(MardelFake::VariantDirectory("v2_1_5"));
  ASSERT_EQ(LibvlcLoadError, "");
  std::mutex lock;
  std::vector<std::string> messages;
  SetPlaceholderReporter([&](const std::string& message) {
    std::lock_guard guard(lock);
    messages.push_back(message);
  });
  std::vector<std::thread> threads;
  std::atomic<int> zeros{0};
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([&] {
      for (int n = 0; n < 50; ++n)
        if (libvlc_audio_equalizer_get_band_frequency(0) == 0.0f) ++zeros;
    });
  for (std::thread& thread : threads) thread.join();
  SetPlaceholderReporter({});
  EXPECT_EQ(zeros.load(), 300);
  ASSERT_EQ(messages.size(), 300u);
  for (const std::string& message : messages)
    EXPECT_EQ(message, "libvlc_audio_equalizer_get_band_frequency require libvlc 2.2.0");
}

}  // namespace
}  // namespace MardelPlayerTest
