/*
 * Checks how a DemoSession loads libvlc, creates its instance and player, plays a file and shuts
 * down, by reading the calls a fake libvlc has recorded. The session gets its sleep and its time
 * from a stepped clock, so waits cost no real time and can be placed between the recorded calls.
 * The fixture points MARDEL_LIBVLC_DIR at a fake library directory before the test body runs. The
 * clock's fake pointer stays null until a test attaches the fake, which happens after the library
 * is loaded. Hooks and records on the fake survive an unload, so they are cleared between tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/demo/DemoSession.h"
#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcLoader.h"
#include "binding/PlaceholderReports.h"
#include "fake/FakeLibvlc.h"

namespace {

using MardelDemo::DemoSession;
using Strings = std::vector<std::string>;

const std::string kFake3 = MARDEL_FAKE_ROOT "/v3_0_20";
const std::string kFake4 = MARDEL_FAKE_ROOT "/v4_0_0";
// Compared as a whole vector, so the order counts as well as the contents.
const Strings kFiveOptions = {"--intf=dummy", "--ignore-config", "--quiet", "--no-video-title-show",
                              "--no-video-on-top"};

// A clock that moves only when the session sleeps; each sleep is noted between the fake's
// calls as "sleep <ms>".
class SteppedClock {
 public:
  // Both functions capture this, so the clock must outlive the session that uses them. Here the
  // clock is a fixture member and the sessions are locals of the test bodies.
  MardelDemo::Timing Timing() {
    return {[this](std::uint32_t ms) {
              // A sleep is filed under the number of calls made so far: one noted at 3 came after
              // calls[2] and before calls[3].
              sleeps.push_back({CallCount(), ms});
              now += ms;
            },
            [this] { return now; }};
  }
  // The fake's calls from the first index on, by name, with the sleeps in their places.
  Strings Sequence(std::size_t from) const {
    // Merges two records by position. With calls A and B and a sleep of 50 noted at 1, the result
    // from index 0 is A, "sleep 50", B. The outer loop runs one step past the last call, because a
    // sleep after that call is filed under calls.size() and would otherwise be lost.
    const std::vector<MardelFake::Call>& calls = fake->calls;
    Strings sequence;
    std::size_t next = 0;
    for (std::size_t i = from; i <= calls.size(); ++i) {
      // Sleeps filed before the first wanted index are stepped over without output, so that next
      // still reaches the later ones.
      for (; next < sleeps.size() && sleeps[next].first <= i; ++next)
        if (sleeps[next].first >= from)
          sequence.push_back("sleep " + std::to_string(sleeps[next].second));
      if (i < calls.size()) sequence.push_back(calls[i].name);
    }
    return sequence;
  }
  // Counts 0 until the fake is attached, so a sleep before that is filed at the start.
  std::size_t CallCount() const { return fake != nullptr ? fake->calls.size() : 0; }

  MardelFake::State* fake = nullptr;
  // The starting value has no meaning of its own; the tests look at differences.
  std::uint32_t now = 1000;
  std::vector<std::pair<std::size_t, std::uint32_t>> sleeps;
};

class DemoSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("MARDEL_LIBVLC_DIR", kFake3.c_str(), 1);
    // The reporter keeps a pointer to this fixture, which is why TearDown has to replace it before
    // the fixture is destroyed.
    Mardel::SetPlaceholderReporter(
        [this](const std::string& message) { reports.push_back(message); });
  }
  void TearDown() override {
    // The fake outlives an unload within one process: leave it as a next test expects.
    if (clock.fake != nullptr) {
      // A hook left behind would go on answering for the next test, and old release counts would
      // add to its own.
      clock.fake->hooks.clear();
      clock.fake->released.clear();
      clock.fake->ClearCalls();
    }
    ::unsetenv("MARDEL_LIBVLC_DIR");
    Mardel::SetPlaceholderReporter({});
  }
  // Loads the fake and creates the session's instance and player.
  void Init(DemoSession& session) {
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
    // next line.
    ASSERT_TRUE(session.InitLibvlc()) << Mardel::LibvlcLoadError;
    clock.fake = MardelFake::Attach();
    ASSERT_NE(clock.fake, nullptr);
  }
  // Writes a handle the way the fake records it among a call's arguments, as "#" and the object's
  // id. It works only for handles that the fake made, since the pointer is read as one of its
  // objects.
  std::string Id(void* handle) {
    return "#" + std::to_string(reinterpret_cast<MardelFake::Object*>(handle)->id);
  }

  SteppedClock clock;
  Strings reports;
};

TEST_F(DemoSessionTest, NewGetsTheDirectoryFirstThenTheFiveOptions) {
  DemoSession session(clock.Timing());
  Init(session);
  Strings expected = {kFake3};
  expected.insert(expected.end(), kFiveOptions.begin(), kFiveOptions.end());
  EXPECT_EQ(clock.fake->newArguments, expected);
  EXPECT_EQ(clock.fake->CallNames(),
            (Strings{"libvlc_get_version", "libvlc_new", "libvlc_media_player_new"}));
  // The player must be made from the very instance the session holds.
  EXPECT_EQ(clock.fake->CallsOf("libvlc_media_player_new")[0].args,
            Strings{Id(session.Instance())});
  EXPECT_NE(session.MediaPlayer(), nullptr);
}

TEST_F(DemoSessionTest, AnEmptyDirectoryIsLeftOut) {
  Mardel::LoadLibvlc(kFake3);
  ASSERT_EQ(Mardel::LibvlcLoadError, "");
  // Cleared after the load, so that the session finds a loaded library with no directory to pass
  // on.
  Mardel::LibvlcDirectory.clear();
  DemoSession session(clock.Timing());
  Init(session);  // libvlc is loaded already: nothing is loaded again
  EXPECT_EQ(clock.fake->newArguments, kFiveOptions);
}

TEST_F(DemoSessionTest, LoadFailureCreatesNothing) {
  // The process id in the name keeps test programs running at the same time from sharing, and
  // removing, one directory.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("mardel-demo-empty-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  ::setenv("MARDEL_LIBVLC_DIR", empty.c_str(), 1);
  {
    // The inner scope destroys the session before its directory is removed.
    DemoSession session(clock.Timing());
    EXPECT_FALSE(session.InitLibvlc());
    EXPECT_NE(Mardel::LibvlcLoadError, "");
    EXPECT_EQ(session.Instance(), nullptr);
    EXPECT_EQ(session.MediaPlayer(), nullptr);
    EXPECT_EQ(Mardel::LibvlcHandle, nullptr);
    EXPECT_EQ(Mardel::libvlc_new, nullptr);
  }
  std::filesystem::remove_all(empty);
}

TEST_F(DemoSessionTest, PlayFileBindsTheWindowPlaysAndDropsItsMediaReference) {
  DemoSession session(clock.Timing());
  Init(session);
  // Drops the calls made by Init, so that index 0 is the first call of PlayFile.
  clock.fake->ClearCalls();
  session.PlayFile(u"/clips/\u00e9t\u00e9 \u65e5.mp4", 0x1a00005);

  const std::string player = Id(session.MediaPlayer());
  const std::vector<MardelFake::Call>& calls = clock.fake->calls;
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].name, "libvlc_media_new_path");
  EXPECT_EQ(calls[0].args,
            (Strings{Id(session.Instance()), "\"/clips/\xc3\xa9t\xc3\xa9 \xe6\x97\xa5.mp4\""}));
  const MardelFake::Object* media = clock.fake->ObjectsOf("media").at(0);
  const std::string mediaId = "#" + std::to_string(media->id);
  // The video output the instance chose, read to keep it past the window.
  EXPECT_EQ(calls[1].name, "var_GetChecked");
  EXPECT_EQ(calls[1].args, (Strings{player, "\"vout\"", "64"}));
  EXPECT_EQ(calls[2].name, "libvlc_media_player_set_xwindow");
  // The window id is recorded in decimal, 0x1a00005 as 27262981. It has to be set before play, or
  // libvlc would open a window of its own.
  EXPECT_EQ(calls[2].args, (Strings{player, std::to_string(0x1a00005)}));
  EXPECT_EQ(calls[3].name, "libvlc_media_player_set_media");
  EXPECT_EQ(calls[3].args, (Strings{player, mediaId}));
  EXPECT_EQ(calls[4].name, "libvlc_media_player_play");
  EXPECT_EQ(calls[5].name, "libvlc_media_release");
  EXPECT_EQ(calls[5].args, Strings{mediaId});
  EXPECT_EQ(media->references, 1);  // the player's own
}

TEST_F(DemoSessionTest, PlayFileWithoutPlayerOrMediaOrInstance) {
  {  // no media player: the media is still made and released
    DemoSession session(clock.Timing());
    Mardel::LoadLibvlc(kFake3);
    clock.fake = MardelFake::Attach();
    // The library is loaded and attached ahead of InitLibvlc, because the hook has to be in place
    // when the player is created.
    MARDEL_FAKE_RETURN(clock.fake, libvlc_media_player_new, nullptr);
    ASSERT_TRUE(session.InitLibvlc());
    clock.fake->ClearCalls();
    session.PlayFile(u"a.mp4", 7);
    EXPECT_EQ(clock.fake->CallNames(), (Strings{"libvlc_media_new_path", "libvlc_media_release"}));
    EXPECT_EQ(clock.fake->released["media"], 1);
    clock.fake->hooks.clear();
  }
  {  // no media: nothing more
    DemoSession session(clock.Timing());
    Init(session);
    // Set after Init, since only the media is meant to fail here.
    MARDEL_FAKE_RETURN(clock.fake, libvlc_media_new_path, nullptr);
    clock.fake->ClearCalls();
    session.PlayFile(u"a.mp4", 7);
    EXPECT_EQ(clock.fake->CallNames(), Strings{"libvlc_media_new_path"});
    clock.fake->hooks.clear();
  }
  {  // no instance: no player, nothing played, closing only unloads
    Mardel::LoadLibvlc(kFake3);
    clock.fake = MardelFake::Attach();
    MARDEL_FAKE_RETURN(clock.fake, libvlc_new, nullptr);
    DemoSession session(clock.Timing());
    ASSERT_TRUE(session.InitLibvlc());
    EXPECT_EQ(session.MediaPlayer(), nullptr);
    clock.fake->ClearCalls();
    // Cleared together with the calls: a sleep's position is an index into that list.
    clock.sleeps.clear();
    session.PlayFile(u"a.mp4", 7);
    session.ReleaseLibvlc();
    EXPECT_EQ(clock.fake->calls.size(), 0u);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(Mardel::LibvlcHandle, nullptr);
  }
}

// is_playing answers 1 the given number of times, then 0.
void PlayingFor(MardelFake::State* fake, int answers) {
  // The hook may be copied when it is stored, and the shared pointer gives the copies one
  // countdown. With 3 the answers are 1, 1, 1, then 0 from there on.
  auto left = std::make_shared<int>(answers);
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_is_playing,
                   [left](Mardel::libvlc_media_player_t*) { return (*left)-- > 0 ? 1 : 0; });
}

TEST_F(DemoSessionTest, ClosingWhilePlayingStopsPollsReleasesAndUnloads) {
  DemoSession session(clock.Timing());
  Init(session);
  session.PlayFile(u"a.mp4", 7);
  PlayingFor(clock.fake, 3);
  // Taken after playback has started, so the sequence holds the closing calls alone.
  const std::size_t from = clock.CallCount();
  MardelFake::State* fake = clock.fake;

  session.ReleaseLibvlc();

  // Of the three answers of 1, the first causes the stop and the next two keep the poll going; the
  // 0 ends it. One more sleep separates the player's release from the instance's.
  EXPECT_EQ(clock.Sequence(from),
            (Strings{"libvlc_media_player_is_playing", "libvlc_media_player_stop", "sleep 50",
                     "libvlc_media_player_is_playing", "sleep 50", "libvlc_media_player_is_playing",
                     "sleep 50", "libvlc_media_player_is_playing", "libvlc_media_player_release",
                     "sleep 50", "libvlc_release"}));
  EXPECT_EQ(fake->released["media_player"], 1);
  EXPECT_EQ(fake->released["media"], 1);
  EXPECT_EQ(fake->released["instance"], 1);
  EXPECT_EQ(session.Instance(), nullptr);
  EXPECT_EQ(session.MediaPlayer(), nullptr);
  EXPECT_EQ(Mardel::LibvlcHandle, nullptr);  // unloaded last
  EXPECT_EQ(Mardel::libvlc_new, nullptr);
  EXPECT_TRUE(reports.empty());
}

TEST_F(DemoSessionTest, ClosingWhenNothingPlayedSendsNoStop) {
  DemoSession session(clock.Timing());
  Init(session);
  const std::size_t from = clock.CallCount();
  MardelFake::State* fake = clock.fake;
  session.ReleaseLibvlc();
  // With nothing playing there is no stop and no polling, but the pause before the instance's
  // release remains.
  EXPECT_EQ(clock.Sequence(from),
            (Strings{"libvlc_media_player_is_playing", "libvlc_media_player_release", "sleep 50",
                     "libvlc_release"}));
  EXPECT_EQ(fake->released["instance"], 1);
  EXPECT_EQ(Mardel::LibvlcHandle, nullptr);
}

TEST_F(DemoSessionTest, TheWaitForStopIsBoundedWhenPlaybackNeverEnds) {
  DemoSession session(clock.Timing());
  Init(session);
  session.PlayFile(u"a.mp4", 7);
  MARDEL_FAKE_RETURN(clock.fake, libvlc_media_player_is_playing, 1);
  // Stop does nothing and is_playing keeps answering 1, so only the time limit can end the wait.
  MARDEL_FAKE_HOOK(clock.fake, libvlc_media_player_stop, [](Mardel::libvlc_media_player_t*) {});
  const std::size_t from = clock.CallCount();
  const std::uint32_t start = clock.now;
  MardelFake::State* fake = clock.fake;

  session.ReleaseLibvlc();

  const Strings sequence = clock.Sequence(from);
  // The counts below hold if the limit is a multiple of the interval. A limit of 200 with an
  // interval of 50, say, would give 4 polls, 5 is_playing calls with the one before the stop, and
  // 5 sleeps with the one before the instance's release.
  constexpr int kPolls = DemoSession::kStopWaitLimit / DemoSession::kPollInterval;
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "libvlc_media_player_stop"), 1);
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "libvlc_media_player_is_playing"),
            1 + kPolls);
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "sleep 50"), kPolls + 1);
  EXPECT_EQ(clock.now - start, DemoSession::kStopWaitLimit + DemoSession::kPollInterval);
  // Guards the iterator arithmetic below, which needs three entries.
  ASSERT_GE(sequence.size(), 3u);
  EXPECT_EQ(Strings(sequence.end() - 3, sequence.end()),
            (Strings{"libvlc_media_player_release", "sleep 50", "libvlc_release"}));
  EXPECT_EQ(fake->released["instance"], 1);
  EXPECT_EQ(Mardel::LibvlcHandle, nullptr);
}

TEST_F(DemoSessionTest, Libvlc4StopsAsynchronously) {
  ::setenv("MARDEL_LIBVLC_DIR", kFake4.c_str(), 1);
  // The directory set above replaces the one from SetUp and must be in place before Init loads the
  // library.
  DemoSession session(clock.Timing());
  Init(session);
  session.PlayFile(u"a.mp4", 7);
  PlayingFor(clock.fake, 2);
  const std::size_t from = clock.CallCount();
  session.ReleaseLibvlc();
  // Same course as with version 3, except that stop_async is called. One answer of 1 is used up
  // before the stop and one by the first poll.
  EXPECT_EQ(clock.Sequence(from),
            (Strings{"libvlc_media_player_is_playing", "libvlc_media_player_stop_async", "sleep 50",
                     "libvlc_media_player_is_playing", "sleep 50", "libvlc_media_player_is_playing",
                     "libvlc_media_player_release", "sleep 50", "libvlc_release"}));
  // The streamed text is evaluated only when the check fails, and then front() has an element.
  EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
