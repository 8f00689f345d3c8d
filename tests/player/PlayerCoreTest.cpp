// The player's construction, properties, start-up options, title display, deinterlacing,
// destruction and error event, against the fake libvlc.
#include <QPalette>

#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Core = FakePlayer;

// Construction alone must not load the library: loading waits until something needs it. The values
// here are the defaults that the option tests below build on.
TEST_F(Core, NewPlayerHasItsInitialValuesAndTouchesNoLibvlc) {
  EXPECT_EQ(player->width(), 320);
  EXPECT_EQ(player->height(), 240);
  EXPECT_EQ(player->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(player->autoFillBackground());
  EXPECT_TRUE(player->SpuShow());
  EXPECT_TRUE(player->OsdShow());
  EXPECT_FALSE(player->TitleShow());
  EXPECT_EQ(player->TitleShowPos(), mdlPosCenter);
  EXPECT_EQ(player->TitleShowTimeOut(), 2000u);
  EXPECT_EQ(player->VideoOutput(), voDefault);
  EXPECT_EQ(player->AudioOutput(), aoDefault);
  EXPECT_FALSE(player->VideoOnTop());
  EXPECT_FALSE(player->UseOverlay());
  EXPECT_EQ(player->SnapShotFmt(), "png");
  EXPECT_FALSE(player->SnapshotPrv());
  EXPECT_EQ(player->DeinterlaceFilter(), deOFF);
  EXPECT_EQ(player->DeinterlaceMode(), dmDISCARD);
  EXPECT_EQ(player->DeinterlaceModeName(), "discard");
  EXPECT_FALSE(player->ViewTeletext());
  EXPECT_EQ(player->LastError(), "");
  EXPECT_EQ(player->StartOptions()->Count(), 0);
  EXPECT_TRUE(player->UseEvents());
  EXPECT_EQ(player->MouseEventsHandler(), mehComponent);
  EXPECT_EQ(player->LastAudioOutput(), "");
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "");
  EXPECT_EQ(player->SiteDomain(), "youtube.com");
  EXPECT_EQ(player->SiteWebHost(), "www.youtube.com");
  EXPECT_FALSE(player->OnClick);
  EXPECT_FALSE(player->OnMediaPlayerTimeChanged);
  EXPECT_FALSE(player->OnMediaPlayerEncounteredError);
  // The published properties are visible to Qt's tools.
  EXPECT_EQ(player->property("TitleShowTimeOut").value<std::uint32_t>(), 2000u);
  EXPECT_EQ(player->property("DeinterlaceModeName").toString(), "discard");
  ASSERT_NE(player->VideoWindow(), nullptr);
  // The video window exists from the start and fills the whole player, 320 by 240 at first.
  EXPECT_EQ(player->VideoWindow()->geometry(), QRect(0, 0, 320, 240));
  EXPECT_TRUE(player->VideoWindow()->testAttribute(Qt::WA_NativeWindow));
  // The handle is global, so this check needs a process in which nothing has loaded libvlc before.
  EXPECT_EQ(LibvlcHandle, nullptr);
}

// With true as its second argument the player is in design mode: it makes no child widgets, and
// Play and resize pass without a single libvlc call, even though the library is loaded.
TEST_F(Core, DesignedPlayerHasNoChildAndPlaysNothing) {
  Load("v3_0_20");
  // This player lives on the stack and is destroyed at the end of the test, before TearDown
  // deletes the window. Qt has then taken it off its parent's list of children, so it is not
  // deleted twice.
  TMardelPlayer designed(window.get(), true);
  EXPECT_TRUE(designed.IsDesigning());
  EXPECT_EQ(designed.VideoWindow(), nullptr);
  EXPECT_EQ(designed.MouseOverlay(), nullptr);
  EXPECT_TRUE(designed.findChildren<QWidget*>().isEmpty());
  designed.Play("file:///clip.mp4");
  EXPECT_EQ(designed.GetPlayerHandle(), nullptr);
  designed.resize(640, 360);
  EXPECT_TRUE(fake->CallNames().empty());
}

// Qt holds back the resize event of a hidden widget until it is shown, so the window is shown
// first and each resize then takes effect at once.
TEST_F(Core, VideoWindowFollowsEveryResize) {
  window->show();
  player->resize(640, 360);
  EXPECT_EQ(player->VideoWindow()->geometry(), QRect(0, 0, 640, 360));
  player->SetBounds(10, 20, 200, 100);
  EXPECT_EQ(player->geometry(), QRect(10, 20, 200, 100));
  EXPECT_EQ(player->VideoWindow()->geometry(), QRect(0, 0, 200, 100));
}

// Asking for the player handle creates the instance and the media player, and the fake keeps the
// arguments given to libvlc_new. PlayerOptions cuts out the part that comes from the properties.
// The whole list is compared, so both the order and the absence of --vout and --aout count.
TEST_F(Core, DefaultPropertiesGiveTheWrappersOptions) {
  Load("v2_2_8");  // the overlay switches reach only libvlc before 3.0
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  EXPECT_EQ(PlayerOptions(),
            (std::vector<std::string>{"--drop-late-frames", "--spu", "--osd", "--no-video-on-top",
                                      "--no-overlay", "--no-snapshot-preview"}));
}

// Every property is set before the handle is asked for, because the options are read when the
// instance is created. An output other than the default adds its own option at the end, video
// before audio.
TEST_F(Core, OptionsFollowTheProperties) {
  Load("v2_2_8");  // the overlay switches reach only libvlc before 3.0
  player->SetSpuShow(false);
  player->SetOsdShow(false);
  player->SetVideoOnTop(true);
  player->SetUseOverlay(true);
  player->SetSnapshotPrv(true);
  player->SetVideoOutput(voOpenGl);
  player->SetAudioOutput(aoWaveOut);
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  EXPECT_EQ(PlayerOptions(),
            (std::vector<std::string>{"--drop-late-frames", "--no-spu", "--no-osd",
                                      "--video-on-top", "--overlay", "--snapshot-preview",
                                      "--vout=opengl", "--aout=waveout"}));
}

// The player translates these outputs into module names that exist on X11; voDirectX even gives a
// list, xcb_xv first and xcb_x11 as the fallback.
TEST_F(Core, WindowsOnlyVideoOutputsNameTheirX11Counterparts) {
  Load("v3_0_20");
  const std::vector<std::pair<TVideoOutput, std::string>> outputs = {
      {voWinGdi, "--vout=xcb_x11"},
      {voDirectX, "--vout=xcb_xv,xcb_x11"},
      {voDirect3d, "--vout=gl"},
      {voOpenGl, "--vout=opengl"},
      {voDummy, "--vout=dummy"}};
  // Each output needs a new player, since an existing instance keeps its options. The video output
  // is the last option here because the audio output stays at its default, which adds none.
  for (const auto& [output, option] : outputs) {
    auto* other = new TMardelPlayer(window.get());
    other->SetVideoOutput(output);
    ASSERT_NE(other->GetPlayerHandle(), nullptr);
    ASSERT_FALSE(PlayerOptions().empty());
    EXPECT_EQ(PlayerOptions().back(), option);
    delete other;
  }
}

TEST_F(Core, WaveOutAudioOutputComesLast) {
  Load("v2_2_8");  // the overlay switches reach only libvlc before 3.0
  player->SetAudioOutput(aoWaveOut);
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  ASSERT_FALSE(PlayerOptions().empty());
  EXPECT_EQ(PlayerOptions().back(), "--aout=waveout");
  // The six options of the default properties and --aout make seven.
  EXPECT_EQ(PlayerOptions().size(), 7u);
}

// Letter case is ignored when options are compared: --SPU already covers the property's --spu,
// which is left out. --no-osd is a different text from --osd, so both are passed. The result is
// three caller options and five of the six defaults.
TEST_F(Core, StartOptionsComeFirstAndHideEqualOptionsOnly) {
  Load("v2_2_8");  // the overlay switches reach only libvlc before 3.0
  TStringList options;
  options.Add("--SPU");
  options.Add("--no-spu");
  options.Add("--no-osd");
  player->SetStartOptions(options);
  // The player holds its own copy of the list, so an option added to the caller's list afterwards
  // does not reach it.
  options.Add("--caller-keeps-its-list");
  EXPECT_EQ(player->StartOptions()->Count(), 3);
  EXPECT_EQ(options.Count(), 4);
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  EXPECT_EQ(PlayerOptions(), (std::vector<std::string>{
                                 "--SPU", "--no-spu", "--no-osd", "--drop-late-frames", "--osd",
                                 "--no-video-on-top", "--no-overlay", "--no-snapshot-preview"}));
}

TEST_F(Core, Libvlc3GetsNoOverlaySwitch) {
  // libvlc 3.0 no longer knows them and prints a warning for each on every start.
  for (bool overlay : {false, true}) {
    TMardel vlc;
    vlc.AddOption("--drop-late-frames");
    vlc.AddOption(overlay ? "--overlay" : "--no-overlay");
    // The options are added before the library is loaded, so the version is not yet known at that
    // point; the switch has to be dropped later, when GetHandle builds the arguments.
    Load("v3_0_20");
    ASSERT_NE(vlc.GetHandle(), nullptr);
    EXPECT_EQ(PlayerOptions(), std::vector<std::string>{"--drop-late-frames"});
  }
  // The same holds when the switch comes from the player's property: five options remain instead
  // of six.
  player->SetUseOverlay(true);
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  EXPECT_EQ(PlayerOptions(),
            (std::vector<std::string>{"--drop-late-frames", "--spu", "--osd", "--no-video-on-top",
                                      "--no-snapshot-preview"}));
}

// Setting a property later neither changes nor recreates the instance: Play goes on with the
// existing one, so libvlc_new is called once.
TEST_F(Core, PropertiesOfTheInstanceCountOnlyAtItsCreation) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  player->SetOsdShow(false);
  player->SetAudioOutput(aoDummy);
  player->Play("file:///clip.mp4");
  EXPECT_EQ(fake->CallsOf("libvlc_new").size(), 1u);
  // Without the overlay switch the list starts --drop-late-frames, --spu, --osd, so index 2 still
  // shows the value from before SetOsdShow(false).
  EXPECT_EQ(PlayerOptions()[2], "--osd");
}

// The handler is only stored until a media player exists; creating that passes it on, first for
// the mouse and then for the keys. The first argument of each call is the media player, the second
// the switch, which is 1 for mehVideoLAN.
TEST_F(Core, MediaPlayerGetsMouseAndKeyInputFromTheHandler) {
  Load("v3_0_20");
  player->SetMouseEventsHandler(mehVideoLAN);
  EXPECT_TRUE(fake->CallNames().empty());
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  auto mouse = fake->CallsOf("libvlc_video_set_mouse_input");
  auto key = fake->CallsOf("libvlc_video_set_key_input");
  ASSERT_EQ(mouse.size(), 1u);
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(mouse[0].args[1], "1");
  EXPECT_EQ(key[0].args[1], "1");
  EXPECT_LT(mouse[0].time, key[0].time);
}

// libvlc has the title display call only from 2.1 on. Before that the setters must not call it,
// and the start option --no-video-title-show keeps the title off.
TEST_F(Core, TitleDisplayIsLeftToTheStartOptionBefore21) {
  Load("v2_0_8");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  player->SetTitleShow(true);
  player->SetTitleShowPos(mdlPosTop);
  player->SetTitleShowTimeOut(500);
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_set_video_title_display").empty());
  EXPECT_EQ(fake->newArguments.back(), "--sub-source=marq");
  EXPECT_NE(
      std::find(fake->newArguments.begin(), fake->newArguments.end(), "--no-video-title-show"),
      fake->newArguments.end());
}

// The second argument is the position, with -1 for no title, and the third the time in
// milliseconds. Each change of one property sends both values again.
TEST_F(Core, TitleDisplayFrom21PassesLibvlcsPositions) {
  Load("v2_1_5");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  // Creating the media player applies the display: off.
  auto calls = fake->CallsOf("libvlc_media_player_set_video_title_display");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], "-1");
  EXPECT_EQ(calls[0].args[2], "2000");

  fake->ClearCalls();
  player->SetTitleShow(true);
  player->SetTitleShow(true);  // unchanged: no call
  calls = fake->CallsOf("libvlc_media_player_set_video_title_display");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], "0");

  struct Case {
    TMardelTitlePosition position;
    const char* code;
  };
  // The centre comes last because it is the initial position: setting it first would be no change
  // and might give no call to count.
  const Case cases[] = {{mdlPosLeft, "1"},       {mdlPosRight, "2"},       {mdlPosTop, "3"},
                        {mdlPosTopLeft, "4"},    {mdlPosTopRight, "5"},    {mdlPosBottom, "6"},
                        {mdlPosBottomLeft, "7"}, {mdlPosBottomRight, "8"}, {mdlPosCenter, "0"}};
  for (const Case& c : cases) {
    fake->ClearCalls();
    player->SetTitleShowPos(c.position);
    calls = fake->CallsOf("libvlc_media_player_set_video_title_display");
    ASSERT_EQ(calls.size(), 1u) << c.code;
    EXPECT_EQ(calls[0].args[1], c.code);
    EXPECT_EQ(calls[0].args[2], "2000");
  }
  fake->ClearCalls();
  player->SetTitleShowTimeOut(750);
  calls = fake->CallsOf("libvlc_media_player_set_video_title_display");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[2], "750");
  fake->ClearCalls();
  player->SetTitleShow(false);
  calls = fake->CallsOf("libvlc_media_player_set_video_title_display");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], "-1");
  // Switching the title off replaces only the position by -1; the time set before is still passed.
  EXPECT_EQ(calls[0].args[2], "750");
}

// Values set before the media player exists reach libvlc together in the one call made at its
// creation: 8 is the bottom right, and the title is on.
TEST_F(Core, TitlePropertiesWithoutMediaPlayerAreOnlyStored) {
  Load("v3_0_20");
  player->SetTitleShow(true);
  player->SetTitleShowPos(mdlPosBottomRight);
  EXPECT_TRUE(fake->CallNames().empty());
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  auto calls = fake->CallsOf("libvlc_media_player_set_video_title_display");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], "8");
}

// A mode takes effect only while the filter is on. With the filter off, a change of mode still
// calls libvlc, but with a null mode, which the fake logs as nil.
TEST_F(Core, DeinterlaceFollowsFilterAndMode) {
  Load("v3_0_20");
  player->SetDeinterlaceMode(dmBLEND);  // no media player yet: stored only
  EXPECT_TRUE(fake->CallNames().empty());
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  player->SetDeinterlaceMode(dmYADIF2x);
  player->SetDeinterlaceMode(dmYADIF2x);  // unchanged
  player->SetDeinterlaceFilter(deON);
  player->SetDeinterlaceMode(dmBOB);
  player->SetDeinterlaceFilter(deOFF);
  std::vector<std::string> modes;
  for (const auto& call : fake->CallsOf("libvlc_video_set_deinterlace"))
    modes.push_back(call.args[1]);
  // The five setters give four calls: yadif2x while off gives nil, its repetition nothing, deON
  // sends yadif2x, dmBOB sends bob and deOFF gives nil again.
  EXPECT_EQ(modes, (std::vector<std::string>{"nil", "\"yadif2x\"", "\"bob\"", "nil"}));
  // The mode outlives the filter being switched off, so deON would bring bob back.
  EXPECT_EQ(player->DeinterlaceModeName(), "bob");
}

// Letter case is ignored, but nothing is trimmed or guessed: " jpg" and "jpeg" both become png.
TEST_F(Core, SnapShotFmtKeepsOnlyPngOrJpg) {
  const std::pair<const char*, const char*> cases[] = {
      {"Jpg", "jpg"},  {"JPG", "jpg"}, {"jpg", "jpg"}, {"PNG", "png"},
      {"jpeg", "png"}, {"", "png"},    {"bmp", "png"}, {" jpg", "png"}};
  for (const auto& [written, read] : cases) {
    // Starting from jpg shows that an unknown format is replaced by png and does not leave the old
    // value in place.
    player->SetSnapShotFmt("jpg");
    player->SetSnapShotFmt(written);
    EXPECT_EQ(player->SnapShotFmt(), read) << written;
  }
}

// libvlc offers only a toggle here, so the player has to remember the state and call it on real
// changes alone; a repeated true would otherwise switch teletext off again.
TEST_F(Core, ViewTeletextTogglesOnlyWhilePlaying) {
  Load("v3_0_20");
  player->SetViewTeletext(true);  // nothing plays
  EXPECT_FALSE(player->ViewTeletext());
  player->Play("file:///clip.mp4");
  player->SetViewTeletext(true);
  EXPECT_TRUE(player->ViewTeletext());
  player->SetViewTeletext(true);
  player->SetViewTeletext(false);
  EXPECT_FALSE(player->ViewTeletext());
  // One call switched it on and one off. The request before Play and the repeated one made none.
  EXPECT_EQ(fake->CallsOf("libvlc_toggle_teletext").size(), 2u);
}

// Destruction must not create an instance just to tear it down, even when properties that would
// need a media player have been set.
TEST_F(Core, DestroyingAnUntouchedPlayerCallsNoLibvlc) {
  Load("v3_0_20");
  auto* other = new TMardelPlayer(window.get());
  other->SetTitleShow(true);
  other->SetDeinterlaceFilter(deON);
  delete other;
  EXPECT_TRUE(fake->CallNames().empty());
}

// The order protects libvlc's objects: events are detached first so that none arrives at a player
// being destroyed, playback stops before the media player is released, and the instance goes last
// because the media player depends on it.
TEST_F(Core, DestructionDetachesStopsReleasesThenFreesTheInstance) {
  Load("v3_0_20");
  player->Play("file:///clip.mp4");
  // A media player that keeps playing until it is stopped, as libvlc's pause is delayed.
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_pause, [](libvlc_media_player_t*) {});
  // Calls before this index belong to playback and are left out of the checks below.
  const std::size_t first = fake->CallNames().size();
  // The window owns the player, so deleting the window destroys it. TearDown then resets an empty
  // pointer, which does nothing.
  window.reset();
  std::vector<std::string> names = NamesFrom(first);
  std::vector<std::string> order;
  // Repeated neighbours are folded into one entry, so the many detach calls count as a single
  // step. A detach after the stop would still show up as an extra entry.
  for (const std::string& name : names)
    if (name == "libvlc_event_detach" || name == "libvlc_media_player_stop" ||
        name == "libvlc_media_player_release" || name == "libvlc_release")
      if (order.empty() || order.back() != name) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"libvlc_event_detach", "libvlc_media_player_stop",
                                             "libvlc_media_player_release", "libvlc_release"}));
  // One call is made for each detached event, so this number has to follow the set of subscribed
  // events.
  EXPECT_EQ(Count(names, "libvlc_event_detach"), 30u);
  EXPECT_EQ(fake->released["media_player"], 1);
  EXPECT_EQ(fake->released["instance"], 1);
  EXPECT_EQ(fake->released["media"], 1);
  // The 50 ms pause after releasing the media player comes before the instance goes.
  auto release = fake->CallsOf("libvlc_media_player_release");
  auto instance = fake->CallsOf("libvlc_release");
  ASSERT_EQ(release.size(), 1u);
  ASSERT_EQ(instance.size(), 1u);
  EXPECT_GE(instance[0].time - release[0].time, std::chrono::milliseconds(50));
}

// No fake is loaded here: Play itself looks for the library in the directory from the environment
// and fails. Each Play reports the failure anew, once, with the player as the sender.
TEST_F(Core, MissingLibvlcRaisesTheErrorEventOncePerPlay) {
  ::setenv("MARDEL_LIBVLC_DIR", "/nonexistent/libvlc", 1);
  int raised = 0;
  QObject* sender = nullptr;
  player->OnMediaPlayerEncounteredError = [&](QObject* s) {
    ++raised;
    sender = s;
  };
  player->Play("file:///clip.mp4");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(sender, player);
  EXPECT_FALSE(LibvlcLoadError.empty());
  EXPECT_EQ(player->LastError(), LibvlcLoadError);
  player->Play("file:///clip.mp4");
  EXPECT_EQ(raised, 2);
  // With no media player to ask, the state is 0.
  EXPECT_EQ(player->GetState(), 0);
}

// LastError is filled only when a handler for the error event is set. Without one the text from
// before stays, whether empty or set by the caller, and the reason can be read from
// LibvlcLoadError alone.
TEST_F(Core, MissingLibvlcWithoutHandlerLeavesLastErrorUnchanged) {
  ::setenv("MARDEL_LIBVLC_DIR", "/nonexistent/libvlc", 1);
  player->Play("file:///clip.mp4");
  EXPECT_FALSE(LibvlcLoadError.empty());
  EXPECT_EQ(player->LastError(), "");
  player->SetLastError("kept");
  player->Play("file:///clip.mp4");
  EXPECT_EQ(player->LastError(), "kept");
}

}  // namespace
}  // namespace MardelPlayerTest
