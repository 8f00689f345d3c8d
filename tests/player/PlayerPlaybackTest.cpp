// Playback control and queries against the fake libvlc.
#include <chrono>
#include <cstring>

#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Playback = FakePlayer;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Drives the player's playback methods against a fake libvlc that records the calls made to it, so
// a test checks both what the player answers and which libvlc functions it reached. A test loads a
// variant, gets a media player through GetPlayerHandle or Play, and often clears the recorded
// calls so that setup does not count. Hooks and fixed returns then replace single libvlc functions
// to imitate a late pause, a stuck player or a missing video. Stop and the audio device wait are
// also timed, since their sleeps and numbers of checks are part of what is tested. The first test
// asks for no handle, so its queries must give neutral values and leave the call list empty.
TEST_F(Playback, WithoutMediaPlayerEveryQueryIsNeutralAndNothingIsCalled) {
  Load("v3_0_20");
  EXPECT_EQ(player->GetState(), 0);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->Stop(1000));
  EXPECT_EQ(player->GetVideoWidth(), 0u);
  EXPECT_EQ(player->GetVideoHeight(), 0u);
  EXPECT_EQ(player->GetVideoScale(), -1.0f);
  EXPECT_EQ(player->GetAspectRatio(), "");
  EXPECT_EQ(player->GetLength(), 0);
  EXPECT_EQ(player->GetTime(), 0);
  EXPECT_FALSE(player->IsSeekable());
  EXPECT_FALSE(player->TakeSnapshot("/tmp/never.png"));
  EXPECT_EQ(player->GetVolume(), -1);
  EXPECT_EQ(player->GetPlayRate(), -1);
  int raised = 0;
  player->OnMediaPlayerTimeChanged = [&](QObject*, std::int64_t) { ++raised; };
  player->Pause();
  player->Resume();
  player->SetTime(1000);
  player->SetVolume(50);
  player->SetPlayRate(50);
  player->SetVideoScale(50);
  player->SetAspectRatio("4:3");
  player->NextFrame();
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(fake->CallNames().empty());
}

// Stop acts on a playing media, so any other state must bring no stop call, no pause and no wait.
// The result is false because nothing is playing when it returns.
TEST_F(Playback, StopWithNothingPlayingReturnsAtOnce) {
  Load("v3_0_20");
  // Asking for the handle gives the player a media player; without one GetState would answer 0
  // whatever state the fake holds.
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  // State 3, playing, is left out because it is the one that makes Stop work.
  for (int state : {0, 1, 2, 4, 5, 6, 7}) {
    fake->mediaPlayerState = state;
    const auto start = steady_clock::now();
    EXPECT_FALSE(player->Stop(1000)) << state;
    // The limit lies below one 50 ms sleep of Stop, so even a single sleep would fail here.
    EXPECT_LT(steady_clock::now() - start, milliseconds(40)) << state;
    EXPECT_EQ(player->GetState(), state);
  }
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_stop").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_pause").empty());
}

// A player whose pause takes effect late, as libvlc's does: Stop then reaches the stop call.
struct StopCase {
  // Name of the fake libvlc that Load takes; it also becomes the test's name suffix.
  const char* variant;
  // The function that must be called exactly once.
  const char* stopCall;
  // The function of the other libvlc generation, which must not be called at all.
  const char* otherCall;
};

// Joins the fake player fixture with a parameter, so that one test body runs once for each
// StopCase.
class StopByVersion : public FakePlayer, public ::testing::WithParamInterface<StopCase> {};

// Expects one pause, one stop call and one sleep. The stop function depends on the loaded version:
// libvlc 4 has the asynchronous one, the earlier two variants the plain one.
TEST_P(StopByVersion, StopsPlaybackWithTheVersionsCall) {
  Load(GetParam().variant);
  player->Play("file:///clip.mp4");
  // The empty hook leaves the fake playing after the pause. If the pause took effect at once, Stop
  // would find nothing playing and the stop call would not be reached.
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_pause, [](libvlc_media_player_t*) {});
  fake->ClearCalls();
  const auto start = steady_clock::now();
  // False means that the media no longer plays, not that stopping failed.
  EXPECT_FALSE(player->Stop(1000));
  const auto took = steady_clock::now() - start;
  // One sleep of 50 ms fits between these limits; a second would reach 100 ms and fail.
  EXPECT_GE(took, milliseconds(50));
  EXPECT_LT(took, milliseconds(100));
  EXPECT_EQ(fake->CallsOf(GetParam().stopCall).size(), 1u);
  EXPECT_TRUE(fake->CallsOf(GetParam().otherCall).empty());
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_pause").size(), 1u);
  EXPECT_EQ(player->GetState(), 5);
}

// The name generator returns the variant itself. GoogleTest takes letters, digits and underscores
// in such names, so a variant written with dots would not be accepted.
INSTANTIATE_TEST_SUITE_P(
    Versions, StopByVersion,
    ::testing::Values(
        StopCase{"v3_0_20", "libvlc_media_player_stop", "libvlc_media_player_stop_async"},
        StopCase{"v2_2_8", "libvlc_media_player_stop", "libvlc_media_player_stop_async"},
        StopCase{"v4_0_0", "libvlc_media_player_stop_async", "libvlc_media_player_stop"}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.variant); });

// With pause and stop both without effect the state stays playing, so Stop has to give up by its
// time-out and return true.
TEST_F(Playback, StopWaitsBoundedForAPlayerThatKeepsPlaying) {
  Load("v3_0_20");
  player->Play("file:///clip.mp4");
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_pause, [](libvlc_media_player_t*) {});
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_stop, [](libvlc_media_player_t*) {});
  struct Case {
    std::uint32_t timeOut;
    // The number is timeOut / 50 + 1: 100 gives 2 + 1 = 3 sleeps, and 1000 gives 20 + 1 = 21.
    int sleeps;  // of 50 ms
  };
  for (const Case c : {Case{100, 3}, Case{1000, 21}}) {
    fake->ClearCalls();
    const auto start = steady_clock::now();
    EXPECT_TRUE(player->Stop(c.timeOut));
    const auto took = steady_clock::now() - start;
    EXPECT_GE(took, milliseconds(50 * c.sleeps));
    // For a time-out of 100 the accepted span is 150 to 210 ms, so the 60 ms of slack covers slow
    // scheduling but little more than one extra sleep.
    EXPECT_LT(took, milliseconds(50 * c.sleeps + 60));
    // One state read for Pause, then one before and after each sleep.
    EXPECT_EQ(fake->CallsOf("libvlc_media_player_get_state").size(),
              static_cast<std::size_t>(c.sleeps + 2));
  }
}

// Both calls look at the state first, so repeating one of them is harmless. The counts stay at one
// pause and one play although Pause is called twice and Resume twice.
TEST_F(Playback, PauseOnlyWhilePlayingResumeOnlyWhilePaused) {
  Load("v3_0_20");
  player->Play("file:///clip.mp4");
  // Drops the play call made by Play itself, which would otherwise be counted as Resume's.
  fake->ClearCalls();
  player->Resume();  // playing: nothing
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_play").empty());
  player->Pause();
  EXPECT_EQ(player->GetState(), 4);
  player->Pause();  // paused: nothing
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_pause").size(), 1u);
  player->Resume();
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_play").size(), 1u);
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(Playback, GetStateOutsideLibvlcsStatesIsZero) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  for (int state : {-1, 8, 100}) {
    fake->mediaPlayerState = state;
    EXPECT_EQ(player->GetState(), 0);
  }
  // The highest known state must still come through unchanged, which pins the upper edge of the
  // range: 7 is kept and 8 becomes 0.
  fake->mediaPlayerState = 7;
  EXPECT_EQ(player->GetState(), 7);
}

TEST_F(Playback, VolumeAndRateKeepTheirRanges) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  // Values outside 0 to 200 are dropped, not clamped: -1 and 201 leave no call, so three calls
  // remain from five.
  for (int volume : {-1, 0, 100, 200, 201}) player->SetVolume(volume);
  std::vector<std::string> volumes;
  for (const auto& call : fake->CallsOf("libvlc_audio_set_volume")) volumes.push_back(call.args[1]);
  EXPECT_EQ(volumes, (std::vector<std::string>{"0", "100", "200"}));

  // The rate is a percentage from 1 to 1000 and goes to libvlc divided by 100, so 50 arrives as
  // 0.5 and 1000 as 10. The values 0, -5 and 1001 are ignored.
  for (int rate : {0, -5, 1, 50, 100, 1000, 1001}) player->SetPlayRate(rate);
  std::vector<std::string> rates;
  for (const auto& call : fake->CallsOf("libvlc_media_player_set_rate"))
    rates.push_back(call.args[1]);
  EXPECT_EQ(rates, (std::vector<std::string>{"0.01", "0.5", "1", "10"}));

  // Reading back multiplies by 100 and rounds a half to the even neighbour: 0.125 gives 12.5 and
  // so 12, while 0.375 gives 37.5 and so 38. Both fractions are exact in binary, so they really
  // test the tie. Rounding halves upwards would give 13 for the first.
  const std::pair<float, int> readings[] = {{1.0f, 100}, {0.125f, 12}, {0.375f, 38},
                                            {2.5f, 250}, {0.0f, 0},    {0.0049f, 0}};
  for (const auto& [rate, percent] : readings) {
    MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_rate, rate);
    EXPECT_EQ(player->GetPlayRate(), percent) << rate;
  }
  MARDEL_FAKE_RETURN(fake, libvlc_audio_get_volume, 73);
  EXPECT_EQ(player->GetVolume(), 73);
}

// The scale is a percentage on the player's side and a factor on libvlc's, so 0.5 reads as 50 and
// 25 is sent as 0.25. Zero passes through both ways; it is libvlc's value for fitting the picture
// to the window.
TEST_F(Playback, ScaleAndAspectRatio) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  MARDEL_FAKE_RETURN(fake, libvlc_video_get_scale, 0.5f);
  EXPECT_FLOAT_EQ(player->GetVideoScale(), 50.0f);
  MARDEL_FAKE_RETURN(fake, libvlc_video_get_scale, 0.0f);
  EXPECT_EQ(player->GetVideoScale(), 0.0f);
  player->SetVideoScale(25.0f);
  player->SetVideoScale(0.0f);
  auto scales = fake->CallsOf("libvlc_video_set_scale");
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_EQ(scales[0].args[1], "0.25");
  EXPECT_EQ(scales[1].args[1], "0");

  // The player hands the returned text to libvlc_free, so the hook gives a heap copy as libvlc
  // would. A string literal must not be freed.
  MARDEL_FAKE_HOOK(fake, libvlc_video_get_aspect_ratio,
                   [](libvlc_media_player_t*) { return strdup("16:9"); });
  EXPECT_EQ(player->GetAspectRatio(), "16:9");
  EXPECT_EQ(fake->CallsOf("libvlc_free").size(), 1u);
  player->SetAspectRatio("");
  auto ratios = fake->CallsOf("libvlc_video_set_aspect_ratio");
  ASSERT_EQ(ratios.size(), 1u);
  // An empty ratio is passed on as an empty string, recorded as a pair of quotes; a null pointer
  // would be recorded as nil.
  EXPECT_EQ(ratios[0].args[1], "\"\"");
}

TEST_F(Playback, VideoSizeAndSnapshot) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  MARDEL_FAKE_HOOK(fake, libvlc_video_get_size,
                   [](libvlc_media_player_t*, unsigned num, unsigned* x, unsigned* y) {
                     // Answers for video 0 alone, so asking for another video number would give no
                     // size and fail the checks below.
                     if (num != 0) return -1;
                     *x = 640;
                     *y = 360;
                     return 0;
                   });
  EXPECT_EQ(player->GetVideoWidth(), 640u);
  EXPECT_EQ(player->GetVideoHeight(), 360u);
  MARDEL_FAKE_RETURN(fake, libvlc_video_take_snapshot, 0);
  // The two escaped bytes are one letter in UTF-8. The path must reach libvlc in that encoding,
  // whatever the locale.
  EXPECT_TRUE(player->TakeSnapshot(QString::fromUtf8("/tmp/sn\xC3\xA4p.png")));
  auto snaps = fake->CallsOf("libvlc_video_take_snapshot");
  ASSERT_EQ(snaps.size(), 1u);
  // The first argument is the player handle, whose text varies, so it is compared with itself. The
  // video number, the quoted path and the video's own size follow.
  EXPECT_EQ(snaps[0].args, (std::vector<std::string>{snaps[0].args[0], "0",
                                                     "\"/tmp/sn\xC3\xA4p.png\"", "640", "360"}));
  MARDEL_FAKE_RETURN(fake, libvlc_video_take_snapshot, -1);
  EXPECT_FALSE(player->TakeSnapshot("/tmp/x.png"));

  // No video: no size, no snapshot requested.
  fake->ClearCalls();
  // A failing size query ends TakeSnapshot early, with false and without a libvlc call.
  MARDEL_FAKE_RETURN(fake, libvlc_video_get_size, -1);
  EXPECT_EQ(player->GetVideoWidth(), 0u);
  EXPECT_FALSE(player->TakeSnapshot("/tmp/x.png"));
  EXPECT_TRUE(fake->CallsOf("libvlc_video_take_snapshot").empty());
}

// A paused libvlc does not report the new time by itself, so the player raises the event after a
// seek. While playing it leaves that to libvlc, or the handler would be told twice.
TEST_F(Playback, SetTimeRaisesTheTimeEventUnlessPlaying) {
  Load("v3_0_20");
  player->Play("file:///clip.mp4");
  std::vector<std::int64_t> times;
  player->OnMediaPlayerTimeChanged = [&](QObject* sender, std::int64_t time) {
    EXPECT_EQ(sender, player);
    times.push_back(time);
  };
  player->SetTime(1500);  // playing: libvlc reports
  EXPECT_TRUE(times.empty());
  player->Pause();
  player->SetTime(4000);
  EXPECT_EQ(times, std::vector<std::int64_t>{4000});
  auto seeks = fake->CallsOf("libvlc_media_player_set_time");
  // Both seeks reached libvlc; the playing state suppresses the event, not the seek.
  ASSERT_EQ(seeks.size(), 2u);
  EXPECT_EQ(seeks[1].args[1], "4000");
  player->OnMediaPlayerTimeChanged = nullptr;
  player->SetTime(10);  // no handler: nothing raised, still seeks
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_set_time").size(), 3u);
}

TEST_F(Playback, LengthTimeSeekableAndNextFrame) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  // The value is above 2147483647, so a length cut to 32 bits anywhere on the way would show.
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_length, 3000000000LL);
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_time, 1234);
  EXPECT_EQ(player->GetLength(), 3000000000LL);
  EXPECT_EQ(player->GetTime(), 1234);
  // libvlc's answer -1 must not count as true, which a plain conversion to bool would make of it.
  for (const auto& [answer, seekable] : {std::pair{1, true}, {0, false}, {-1, false}}) {
    MARDEL_FAKE_RETURN(fake, libvlc_media_player_is_seekable, answer);
    EXPECT_EQ(player->IsSeekable(), seekable) << answer;
  }
  player->NextFrame();
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_next_frame").size(), 1u);
}

// The audio device after a start: none wanted, wanted with a media that starts at once,
// wanted with one that never starts, and remembered from an earlier choice.
TEST_F(Playback, StartWithoutAudioDeviceReturnsRightAfterPlay) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  // Removes the calls that created the media player, leaving those of Play.
  fake->ClearCalls();
  player->Play("file:///clip.mp4", "", "", 1000);
  std::vector<std::string> names = fake->CallNames();
  // Playing, then giving back the wrapper's own media reference, is the end.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[names.size() - 2], "libvlc_media_player_play");
  EXPECT_EQ(names.back(), "libvlc_media_release");
  // With no device wanted there is nothing to wait for, so the wait of 1000 passed above is not
  // used.
  EXPECT_EQ(Count(names, "libvlc_media_player_is_playing"), 0u);
}

// The first check already finds the media playing, so the device is switched without using up the
// 1000 ms wait.
TEST_F(Playback, AudioDeviceOfAMediaThatStartsAtOnceIsSwitchedWithoutSleeping) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  const auto start = steady_clock::now();
  player->Play("file:///clip.mp4", "pulse", "sink-1", 1000);
  EXPECT_LT(steady_clock::now() - start, milliseconds(200));
  auto names = fake->CallNames();
  EXPECT_EQ(Count(names, "libvlc_media_player_is_playing"), 1u);
  auto set = fake->CallsOf("libvlc_audio_output_device_set");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].args[1], "\"pulse\"");
  EXPECT_EQ(set[0].args[2], "\"sink-1\"");
  EXPECT_EQ(player->LastAudioOutput(), "pulse");
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "sink-1");
}

// The media never reports playing, so the wait runs out, and the chosen device is still set as the
// last call of Play.
TEST_F(Playback, AudioDeviceWaitIsBoundedByPlayWaitAndTheDeviceIsSwitchedAnyway) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_is_playing, 0);
  struct Case {
    std::uint32_t playWait;
    // The number is playWait / 10 + 1 in whole numbers: 0 gives 1, 25 gives 2 + 1 = 3 and 1000
    // gives 101. Each failed check is followed by a 10 ms sleep.
    std::size_t checks;
  };
  for (const Case c : {Case{0, 1}, Case{25, 3}, Case{1000, 101}}) {
    fake->ClearCalls();
    const auto start = steady_clock::now();
    player->Play("file:///clip.mp4", "", "sink-2", c.playWait);
    const auto took = steady_clock::now() - start;
    EXPECT_EQ(fake->CallsOf("libvlc_media_player_is_playing").size(), c.checks) << c.playWait;
    EXPECT_GE(took, milliseconds(10 * c.checks)) << c.playWait;
    auto set = fake->CallsOf("libvlc_audio_output_device_set");
    ASSERT_EQ(set.size(), 1u);
    // An empty output name goes to libvlc as a null pointer, not as an empty string.
    EXPECT_EQ(set[0].args[1], "nil");
    EXPECT_EQ(set[0].args[2], "\"sink-2\"");
    EXPECT_EQ(fake->CallNames().back(), "libvlc_audio_output_device_set");
  }
}

// The device is chosen before any play and Play gets no device here, so what is set must come from
// the remembered pair, on the second start as well as the first.
TEST_F(Playback, RememberedAudioDeviceIsAppliedToEveryLaterStart) {
  Load("v3_0_20");
  player->SetAudioOutputDevice("alsa", "hw:1");
  EXPECT_EQ(player->LastAudioOutput(), "alsa");
  for (int play = 0; play < 2; ++play) {
    fake->ClearCalls();
    player->Play(play == 0 ? "file:///a.mp4" : "file:///b.mp4");
    auto set = fake->CallsOf("libvlc_audio_output_device_set");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].args[1], "\"alsa\"");
    EXPECT_EQ(set[0].args[2], "\"hw:1\"");
    EXPECT_EQ(fake->CallsOf("libvlc_media_player_is_playing").size(), 1u);
  }
}

TEST_F(Playback, PlayWhilePlayingStopsFirstThenSetsTheNewMedia) {
  Load("v3_0_20");
  player->Play("file:///a.mp4");
  // Keeps the fake playing after the pause, so that the stop call really appears in the order
  // below.
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_pause, [](libvlc_media_player_t*) {});
  fake->ClearCalls();
  player->Play("file:///b.mp4");
  std::vector<std::string> order;
  for (const std::string& name : fake->CallNames())
    if (name == "libvlc_media_player_stop" || name == "libvlc_media_new_location" ||
        name == "libvlc_media_player_set_media" || name == "libvlc_media_player_set_xwindow" ||
        name == "libvlc_media_player_play")
      order.push_back(name);
  // The old media must be stopped before the new one is set, and the window must be given before
  // play, or libvlc could open a window of its own.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "libvlc_media_player_stop", "libvlc_media_new_location",
                       "libvlc_media_player_set_media", "libvlc_media_player_set_xwindow",
                       "libvlc_media_player_play"}));
  auto window = fake->CallsOf("libvlc_media_player_set_xwindow");
  ASSERT_EQ(window.size(), 1u);
  EXPECT_EQ(window[0].args[1], std::to_string(player->VideoWindowHandle()));
  EXPECT_NE(player->VideoWindowHandle(), 0u);
}

}  // namespace
}  // namespace MardelPlayerTest
