// Video effects of the player against the fake libvlc.
#include <functional>
#include <ostream>

#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Effects = FakePlayer;
using Texts = std::vector<std::string>;

// The recorded calls as "name option value", without the media player argument.
Texts EffectCalls(MardelFake::State* fake) {
  // Argument 0 is skipped, so a call with the arguments "#3", "4", "-1" becomes its name followed
  // by "4 -1". The order of the recording is kept, which lets the tests check sequences as well as
  // values.
  Texts calls;
  for (const MardelFake::Call& call : fake->calls) {
    std::string text = call.name;
    for (std::size_t i = 1; i < call.args.size(); ++i) text += " " + call.args[i];
    calls.push_back(text);
  }
  return calls;
}

// One row of the table: a label, the setter to run and the calls expected from it once a media
// player exists.
struct SetterCase {
  const char* what;
  // Takes the player as an argument because the table is built before any fixture has one.
  std::function<void(TMardelPlayer&)> set;
  Texts calls;
};
// GoogleTest finds this by its name and shows the label instead of the bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.what; }

class Setters : public FakePlayer, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(Setters, MakeOneCallWithTheOptionAndTheValueUnchanged) {
  Load("v3_0_20");
  // Without a media player nothing reaches libvlc.
  GetParam().set(*player);
  EXPECT_TRUE(fake->CallNames().empty());
  // Asking for the handle creates the media player, so the same setter can now be tried a second
  // time with something to act on.
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  const std::string playerArg = "#" + std::to_string(fake->ObjectsOf("media_player")[0]->id);
  // Drops the calls made while the media player was created; only those of the setter are
  // compared.
  fake->ClearCalls();
  GetParam().set(*player);
  EXPECT_EQ(EffectCalls(fake), GetParam().calls);
  // EffectCalls leaves the first argument out, so the target of each call is checked here.
  for (const MardelFake::Call& call : fake->calls) EXPECT_EQ(call.args[0], playerArg);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Setters,
    ::testing::Values(SetterCase{"enable",
                                 [](TMardelPlayer& p) { p.SetVideoAdjustEnable(true); },
                                 {"libvlc_video_set_adjust_int 0 1"}},
                      SetterCase{"disable",
                                 [](TMardelPlayer& p) { p.SetVideoAdjustEnable(false); },
                                 {"libvlc_video_set_adjust_int 0 0"}},
                      SetterCase{"contrast",
                                 [](TMardelPlayer& p) { p.SetVideoAdjustContrast(1.5f); },
                                 {"libvlc_video_set_adjust_float 1 1.5"}},
                      SetterCase{"brightness",
                                 [](TMardelPlayer& p) { p.SetVideoAdjustBrightness(-0.25f); },
                                 {"libvlc_video_set_adjust_float 2 -0.25"}},
                      SetterCase{"saturation",
                                 [](TMardelPlayer& p) { p.SetVideoAdjustSaturation(3.0f); },
                                 {"libvlc_video_set_adjust_float 4 3"}},
                      SetterCase{"gamma",
                                 [](TMardelPlayer& p) { p.SetVideoAdjustGamma(0.01f); },
                                 {"libvlc_video_set_adjust_float 5 0.01"}},
                      SetterCase{"logo file",
                                 [](TMardelPlayer& p) { p.SetLogoFile("l\u00f6go.png"); },
                                 {"libvlc_video_set_logo_string 1 \"l\xC3\xB6go.png\""}},
                      SetterCase{"empty logo file",
                                 [](TMardelPlayer& p) { p.SetLogoFile(""); },
                                 {"libvlc_video_set_logo_string 1 \"\""}},
                      SetterCase{"logo position -1",
                                 [](TMardelPlayer& p) { p.SetLogoPosition(-1); },
                                 {"libvlc_video_set_logo_int 7 -1"}},
                      SetterCase{"logo position 10",
                                 [](TMardelPlayer& p) { p.SetLogoPosition(10); },
                                 {"libvlc_video_set_logo_int 7 10"}},
                      SetterCase{"logo opacity 255",
                                 [](TMardelPlayer& p) { p.SetLogoOpacity(255); },
                                 {"libvlc_video_set_logo_int 6 255"}},
                      SetterCase{"logo delay",
                                 [](TMardelPlayer& p) { p.SetLogoDelay(-5); },
                                 {"libvlc_video_set_logo_int 4 -5"}},
                      SetterCase{"logo repeat",
                                 [](TMardelPlayer& p) { p.SetLogoRepeat(true); },
                                 {"libvlc_video_set_logo_int 5 -1"}},
                      SetterCase{"logo once",
                                 [](TMardelPlayer& p) { p.SetLogoRepeat(false); },
                                 {"libvlc_video_set_logo_int 5 0"}},
                      SetterCase{"logo enable",
                                 [](TMardelPlayer& p) { p.SetLogoEnable(7); },
                                 {"libvlc_video_set_logo_int 0 7"}},
                      SetterCase{"marquee text",
                                 [](TMardelPlayer& p) { p.SetMarqueeText("caf\u00e9"); },
                                 {"libvlc_video_set_marquee_string 1 \"caf\xC3\xA9\""}},
                      SetterCase{"empty marquee text",
                                 [](TMardelPlayer& p) { p.SetMarqueeText(""); },
                                 {"libvlc_video_set_marquee_string 1 nil"}},
                      SetterCase{"marquee position -1",
                                 [](TMardelPlayer& p) { p.SetMarqueePosition(-1); },
                                 {"libvlc_video_set_marquee_int 4 -1"}},
                      SetterCase{"marquee colour",
                                 [](TMardelPlayer& p) { p.SetMarqueeColor(0xFF0000); },
                                 {"libvlc_video_set_marquee_int 2 16711680"}},
                      SetterCase{"marquee opacity 255",
                                 [](TMardelPlayer& p) { p.SetMarqueeOpacity(255); },
                                 {"libvlc_video_set_marquee_int 3 255"}},
                      SetterCase{"marquee size",
                                 [](TMardelPlayer& p) { p.SetMarqueeSize(24); },
                                 {"libvlc_video_set_marquee_int 6 24"}},
                      SetterCase{"marquee time-out",
                                 [](TMardelPlayer& p) { p.SetMarqueeTimeOut(3000); },
                                 {"libvlc_video_set_marquee_int 7 3000"}},
                      SetterCase{"marquee refresh",
                                 [](TMardelPlayer& p) { p.SetMarqueeRefresh(1000); },
                                 {"libvlc_video_set_marquee_int 5 1000"}},
                      SetterCase{"marquee enable",
                                 [](TMardelPlayer& p) { p.SetMarqueeEnable(1); },
                                 {"libvlc_video_set_marquee_int 0 1"}}));

TEST_F(Effects, GettersReadTheirOptionAndAreZeroWithoutMediaPlayer) {
  Load("v3_0_20");
  // Before a media player exists the getters answer zero by themselves and must not create one,
  // which the empty call list confirms.
  EXPECT_EQ(player->GetVideoAdjustContrast(), 0.0f);
  EXPECT_EQ(player->GetVideoAdjustBrightness(), 0.0f);
  EXPECT_EQ(player->GetVideoAdjustHue(), 0);
  EXPECT_EQ(player->GetVideoAdjustSaturation(), 0.0f);
  EXPECT_EQ(player->GetVideoAdjustGamma(), 0.0f);
  EXPECT_TRUE(fake->CallNames().empty());

  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  // The answer carries the option number, so a getter that read the wrong option would return the
  // wrong value: option 4 gives 4.5. Hue is left to its own test because its call depends on the
  // version.
  MARDEL_FAKE_HOOK(fake, libvlc_video_get_adjust_float,
                   [](libvlc_media_player_t*, unsigned o) { return static_cast<float>(o) + 0.5f; });
  fake->ClearCalls();
  EXPECT_EQ(player->GetVideoAdjustContrast(), 1.5f);
  EXPECT_EQ(player->GetVideoAdjustBrightness(), 2.5f);
  EXPECT_EQ(player->GetVideoAdjustSaturation(), 4.5f);
  EXPECT_EQ(player->GetVideoAdjustGamma(), 5.5f);
  EXPECT_EQ(EffectCalls(fake),
            (Texts{"libvlc_video_get_adjust_float 1", "libvlc_video_get_adjust_float 2",
                   "libvlc_video_get_adjust_float 4", "libvlc_video_get_adjust_float 5"}));
}

// Hue is an integer for the caller; from 3.0.0 on it travels through libvlc's float calls.
struct HueCase {
  // Picks the libvlc version that the fake plays, as given to Load.
  const char* variant;
  Texts calls;
};
void PrintTo(const HueCase& c, std::ostream* os) { *os << c.variant; }

class Hue : public FakePlayer, public ::testing::WithParamInterface<HueCase> {};

TEST_P(Hue, TravelsAsTheRunningLibvlcAccepts) {
  Load(GetParam().variant);
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  // Both getters are prepared with different answers, so the test does not depend on which one the
  // version uses. The float -119.6 has to be rounded to give -120; cutting off the fraction would
  // give -119.
  MARDEL_FAKE_RETURN(fake, libvlc_video_get_adjust_int, -120);
  MARDEL_FAKE_RETURN(fake, libvlc_video_get_adjust_float, -119.6f);
  fake->ClearCalls();
  player->SetVideoAdjustHue(-120);
  EXPECT_EQ(player->GetVideoAdjustHue(), -120);
  player->SetVideoAdjustHue(180);
  EXPECT_EQ(EffectCalls(fake), GetParam().calls);
}

// Hue is option 3 throughout. Only the 2.2.8 variant uses the integer calls; 3.0.20 and 4.0.0 both
// take the float ones.
INSTANTIATE_TEST_SUITE_P(Versions, Hue,
                         ::testing::Values(HueCase{"v2_2_8",
                                                   {"libvlc_video_set_adjust_int 3 -120",
                                                    "libvlc_video_get_adjust_int 3",
                                                    "libvlc_video_set_adjust_int 3 180"}},
                                           HueCase{"v3_0_20",
                                                   {"libvlc_video_set_adjust_float 3 -120",
                                                    "libvlc_video_get_adjust_float 3",
                                                    "libvlc_video_set_adjust_float 3 180"}},
                                           HueCase{"v4_0_0",
                                                   {"libvlc_video_set_adjust_float 3 -120",
                                                    "libvlc_video_get_adjust_float 3",
                                                    "libvlc_video_set_adjust_float 3 180"}}));

TEST_F(Effects, TeletextTogglesOnlyWhilePlayingAndFollowsItsFlag) {
  Load("v3_0_20");
  // With no media player both calls return the flag, still false, and libvlc is not asked
  // anything.
  EXPECT_FALSE(player->ShowTeletext());
  EXPECT_TRUE(player->HideTeletext() == false);
  EXPECT_TRUE(fake->CallNames().empty());

  player->Play("file:///teletext.ts");
  player->Pause();
  fake->ClearCalls();
  EXPECT_FALSE(player->ShowTeletext());
  EXPECT_FALSE(player->ViewTeletext());
  // Showing asks once whether the player is playing and stops there when it is not. Reading the
  // property only looks at the flag, so it adds no call.
  EXPECT_EQ(fake->CallNames(), Texts{"libvlc_media_player_is_playing"});

  player->Resume();
  fake->ClearCalls();
  EXPECT_TRUE(player->ShowTeletext());
  EXPECT_TRUE(player->ShowTeletext());
  EXPECT_TRUE(player->ViewTeletext());
  // Two requests leave one toggle: the second finds the flag already set and returns before asking
  // libvlc. This matters because libvlc only offers a toggle, and a second one would switch the
  // teletext off again.
  EXPECT_EQ(fake->CallNames(), (Texts{"libvlc_media_player_is_playing", "libvlc_toggle_teletext"}));

  // Hiding while paused keeps the flag.
  player->Pause();
  fake->ClearCalls();
  // The return value is the flag after the attempt, so true here means that the teletext is still
  // on.
  EXPECT_TRUE(player->HideTeletext());
  EXPECT_TRUE(fake->CallsOf("libvlc_toggle_teletext").empty());

  player->Resume();
  fake->ClearCalls();
  // Playing again, the first call toggles and clears the flag; the second finds it cleared and
  // does nothing.
  EXPECT_FALSE(player->HideTeletext());
  EXPECT_FALSE(player->HideTeletext());
  EXPECT_EQ(fake->CallNames(), (Texts{"libvlc_media_player_is_playing", "libvlc_toggle_teletext"}));

  // The property toggles on and then off again.
  fake->ClearCalls();
  player->SetViewTeletext(true);
  EXPECT_TRUE(player->ViewTeletext());
  player->SetViewTeletext(false);
  EXPECT_FALSE(player->ViewTeletext());
  // One toggle for each real change of the property.
  EXPECT_EQ(fake->CallsOf("libvlc_toggle_teletext").size(), 2u);
}

TEST_F(Effects, LogoShowMakesItsEightCallsInOrder) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  // The names are joined with ';' into one string. Delay (4) and repeat (5) are sent twice, and
  // enable (0) comes last, once the other options are in place.
  player->LogoShow({"a.png", "b.png"}, 4, 255, 1000, true);
  EXPECT_EQ(
      EffectCalls(fake),
      (Texts{"libvlc_video_set_logo_string 1 \"a.png;b.png\"", "libvlc_video_set_logo_int 4 1000",
             "libvlc_video_set_logo_int 5 -1", "libvlc_video_set_logo_int 7 4",
             "libvlc_video_set_logo_int 6 255", "libvlc_video_set_logo_int 4 1000",
             "libvlc_video_set_logo_int 5 -1", "libvlc_video_set_logo_int 0 1"}));
  fake->ClearCalls();
  // Other values than above tell the two rounds apart: the first delay and repeat are fixed at
  // 1000 and -1, the second pair carries the caller's 250 and false. The later calls win, so the
  // order must stay.
  player->LogoShow({"only.png"}, -1, 128, 250, false);
  EXPECT_EQ(
      EffectCalls(fake),
      (Texts{"libvlc_video_set_logo_string 1 \"only.png\"", "libvlc_video_set_logo_int 4 1000",
             "libvlc_video_set_logo_int 5 -1", "libvlc_video_set_logo_int 7 -1",
             "libvlc_video_set_logo_int 6 128", "libvlc_video_set_logo_int 4 250",
             "libvlc_video_set_logo_int 5 0", "libvlc_video_set_logo_int 0 1"}));
}

TEST_F(Effects, LogoShowFilesJoinsTheNamesAndLeavesTheEnableStateAlone) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  // An empty list still sends the file option, as an empty string. No call with option 0 follows,
  // so a logo that is shown stays shown and a hidden one stays hidden.
  player->LogoShowFiles({}, 300, false);
  EXPECT_EQ(EffectCalls(fake),
            (Texts{"libvlc_video_set_logo_string 1 \"\"", "libvlc_video_set_logo_int 4 300",
                   "libvlc_video_set_logo_int 5 0"}));
  fake->ClearCalls();
  // Names are joined as they are, with no quoting of a ';' inside one of them.
  player->LogoShowFiles({"x;y.png", "z.png", "w.png"}, 1, true);
  EXPECT_EQ(EffectCalls(fake).at(0), "libvlc_video_set_logo_string 1 \"x;y.png;z.png;w.png\"");
}

// One marquee text with what libvlc should receive for it.
struct MarqueeCase {
  const char* text;
  // The text as the fake records it: in quotes, or nil for a null pointer.
  const char* textArg;
  Texts refreshes;  // refresh values set after the marquee is enabled, the first before it
};
// The brackets keep the row with the empty text visible in the test output.
void PrintTo(const MarqueeCase& c, std::ostream* os) { *os << "[" << c.text << "]"; }

class Marquee : public FakePlayer, public ::testing::WithParamInterface<MarqueeCase> {};

TEST_P(Marquee, ShowSetsItsOptionsThenRefreshesAsThePlaceholdersAsk) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  player->MarqueeShow(QString::fromUtf8(GetParam().text), 9, 0x00FF00, 20, 200, 0);
  // These eight calls are the same for each text. The refresh (5) starts at the caller's 0 and the
  // marquee is enabled (0) after the other options.
  Texts expected = {std::string("libvlc_video_set_marquee_string 1 ") + GetParam().textArg,
                    "libvlc_video_set_marquee_int 4 9",
                    "libvlc_video_set_marquee_int 2 65280",
                    "libvlc_video_set_marquee_int 3 200",
                    "libvlc_video_set_marquee_int 6 20",
                    "libvlc_video_set_marquee_int 7 0",
                    "libvlc_video_set_marquee_int 5 0",
                    "libvlc_video_set_marquee_int 0 1"};
  // The extra refreshes come after enabling, one for each kind of placeholder found. A text
  // without any expects nothing more.
  for (const std::string& refresh : GetParam().refreshes)
    expected.push_back("libvlc_video_set_marquee_int 5 " + refresh);
  EXPECT_EQ(EffectCalls(fake), expected);
}

// The intervals are in milliseconds: %H asks for 60 x 60 x 1000 = 3600000, %M for 60000 and %S for
// 1000. They go out from hour to second whatever their place in the text, so the shortest comes
// last and stays in force: "seconds %S first, then %H" gives 3600000 and then 1000. Lower-case %h,
// %m and %s do not count.
INSTANTIATE_TEST_SUITE_P(
    Texts, Marquee,
    ::testing::Values(MarqueeCase{"marquee test %H:%M:%S",
                                  "\"marquee test %H:%M:%S\"",
                                  {"3600000", "60000", "1000"}},
                      MarqueeCase{"plain text", "\"plain text\"", {}}, MarqueeCase{"", "nil", {}},
                      MarqueeCase{"%h:%m:%s lower case", "\"%h:%m:%s lower case\"", {}},
                      MarqueeCase{"%H only", "\"%H only\"", {"3600000"}},
                      MarqueeCase{"%H:%M", "\"%H:%M\"", {"3600000", "60000"}},
                      MarqueeCase{"seconds %S first, then %H",
                                  "\"seconds %S first, then %H\"",
                                  {"3600000", "1000"}}));

TEST_F(Effects, PositionAndOpacityReachLibvlcSignExtendedAndZeroExtended) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  // The values sit at the edges of a byte. A position read as unsigned would turn -1 into 255 and
  // -128 into 128, while an opacity read as signed would turn 255 into -1.
  player->MarqueeShow("m", -1, 0, 0, 255, 0);
  player->LogoShow({"l.png"}, -128, 255, 0, false);
  auto marquee = fake->CallsOf("libvlc_video_set_marquee_int");
  // The text travels through the string call, so the integer calls start with the position at
  // index 0, then colour and opacity at index 2. The first argument is taken from the recording
  // itself and so is not tested here.
  EXPECT_EQ(marquee.at(0).args, (Texts{marquee[0].args[0], "4", "-1"}));
  EXPECT_EQ(marquee.at(2).args, (Texts{marquee[0].args[0], "3", "255"}));
  auto logo = fake->CallsOf("libvlc_video_set_logo_int");
  // For the logo, delay and repeat come first, which puts the position at index 2 and the opacity
  // at index 3.
  EXPECT_EQ(logo.at(2).args, (Texts{logo[0].args[0], "7", "-128"}));
  EXPECT_EQ(logo.at(3).args, (Texts{logo[0].args[0], "6", "255"}));
}

}  // namespace
}  // namespace MardelPlayerTest
