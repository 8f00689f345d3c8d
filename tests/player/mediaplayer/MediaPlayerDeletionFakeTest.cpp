// A MediaPlayer deleted at any moment against the fake libvlc: with events still queued to
// it, and while its worker waits in libvlc.
#include <QCoreApplication>
#include <atomic>
#include <thread>

#include "tests/player/mediaplayer/MediaPlayerFakeFixture.h"

namespace MardelPlayerTest {
namespace {

// The index of the first call of the name whose first argument is the id; -1 when none.
std::ptrdiff_t IndexOf(const std::vector<MardelFake::Call>& calls, const std::string& name,
                       const std::string& id) {
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].name == name && !calls[i].args.empty() && calls[i].args[0] == id)
      return static_cast<std::ptrdiff_t>(i);
  return -1;
}

// A media change still queued when the player goes gives its media back while the instance
// and its log are there; the log is given back to libvlc before the instance goes.
TEST_F(MediaPlayerFake, DeletedWithAMediaChangeQueuedReleasesTheMediaBeforeTheInstance) {
  auto player = std::make_unique<MediaPlayer>();
  Start(*player);
  MardelFake::Object* media = fake->ObjectsOf("media").back();
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;
  libvlc_event_t changed{};
  changed.type = libvlc_MediaPlayerMediaChanged;
  changed.u.media_player_media_changed.new_media = reinterpret_cast<libvlc_media_t*>(media);
  fake->RaiseOnThread(manager, {changed});
  fake->Join();
  player.reset();  // the event is still queued
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(WaitForReleasedPlayers());

  std::vector<MardelFake::Call> calls;
  {
    std::lock_guard lock(fake->mutex);
    calls = fake->calls;
  }
  const std::string instance = Id(fake->ObjectsOf("instance").back());
  const std::ptrdiff_t released = IndexOf(calls, "libvlc_release", instance);
  const std::ptrdiff_t unset = IndexOf(calls, "libvlc_log_unset", instance);
  ASSERT_GE(released, 0);
  EXPECT_GE(unset, 0);
  EXPECT_LT(unset, released);
  // The last release of the media comes before the instance's.
  std::ptrdiff_t lastMediaRelease = -1;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].name == "libvlc_media_release" && calls[i].args[0] == Id(media))
      lastMediaRelease = static_cast<std::ptrdiff_t>(i);
  EXPECT_GE(lastMediaRelease, 0);
  EXPECT_LT(lastMediaRelease, released);
  EXPECT_EQ(media->references, 0);
}

// The worker waits in libvlc (a stop that takes long, as on a stalled stream): deleting the
// player returns while it waits, and the release follows once libvlc returns.
TEST_F(MediaPlayerFake, DeletedWhileTheWorkerWaitsInLibvlcReturnsAtOnce) {
  std::atomic<bool> hold{true};
  std::atomic<bool> held{false};
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_stop, [&](libvlc_media_player_t*) {
    held = true;
    for (int i = 0; i < 3000 && hold.load(); ++i) std::this_thread::sleep_for(milliseconds(1));
  });
  auto player = std::make_unique<MediaPlayer>();
  Start(*player);
  player->setSource(QUrl("http://127.0.0.1:9/b.ts"));  // stops the first on the worker
  ASSERT_TRUE(WaitFor([&] { return held.load(); }, milliseconds(5000)));
  player.reset();
  const bool returnedWhileHeld = hold.load();
  hold = false;
  EXPECT_TRUE(returnedWhileHeld);
  ASSERT_TRUE(WaitForReleasedPlayers());
  EXPECT_EQ(fake->released["media_player"], fake->created["media_player"]);
  EXPECT_EQ(fake->released["instance"], fake->created["instance"]);
}

}  // namespace
}  // namespace MardelPlayerTest
