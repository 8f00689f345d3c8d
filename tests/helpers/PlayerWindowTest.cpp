/*
 * Checks which libvlc calls SetPlayerWindow makes, and in which order, for several libvlc
 * versions, start options and earlier video callbacks. Each case makes an instance and a media
 * player on the fake library, clears the call log, hands over a window and then compares the log
 * and the player's "vout" variable with the expected values. The fake's state and the global
 * version number outlive a case, so they are set before it and put back after it.
 */
#include <gtest/gtest.h>

#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcLoader.h"
#include "binding/PlayerWindow.h"
#include "binding/VersionNumbers.h"
#include "fake/FakeLibvlc.h"

namespace {

struct WindowCase {
  const char* name;
  const char* version;               // of the fake libvlc
  std::vector<const char*> options;  // of libvlc_new
  bool callbacks;                    // the player had the frames path's video callbacks
  std::vector<std::string> calls;    // from SetPlayerWindow, in order
  std::string voutAfter;             // the media player's video output afterwards
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

// One fake libvlc per process: each case gives it its version.
class PlayerWindow : public ::testing::TestWithParam<WindowCase> {
 protected:
  // Puts back the version that belongs to the loaded variant, both in the fake and in the global
  // number, so that the next test does not inherit this case's version.
  void TearDown() override {
    fake->version = "3.0.20 Vetinari";
    Mardel::LibvlcVersionNumber = Mardel::PackLibvlcVersion(fake->version);
  }
  MardelFake::State* fake = nullptr;
};

TEST_P(PlayerWindow, HandsTheWindowToThePlayerAndKeepsTheChosenVideoOutput) {
  const WindowCase& c = GetParam();
  // Every case loads the same 3.0.20 variant; only the version it reports changes.
  Mardel::LoadLibvlc(MARDEL_FAKE_ROOT "/v3_0_20");
  ASSERT_EQ(Mardel::LibvlcLoadError, "");
  fake = MardelFake::Attach();
  ASSERT_NE(fake, nullptr);
  fake->version = c.version;
  // The number is packed again by hand, because the fake's version text changes only after
  // loading.
  Mardel::LibvlcVersionNumber = Mardel::PackLibvlcVersion(c.version);
  Mardel::libvlc_instance_t* instance =
      Mardel::libvlc_new(static_cast<int>(c.options.size()), c.options.data());
  Mardel::libvlc_media_player_t* player = Mardel::libvlc_media_player_new(instance);
  // Null callbacks are enough here: what counts is that the call was made before the window is
  // set.
  if (c.callbacks) Mardel::libvlc_video_set_callbacks(player, nullptr, nullptr, nullptr, nullptr);
  // Drops the calls made while setting up, so that the log compared below holds those of
  // SetPlayerWindow alone.
  fake->ClearCalls();

  Mardel::SetPlayerWindow(player, 0x04a00007);

  EXPECT_EQ(fake->CallNames(), c.calls);
  const std::string id = "#" + std::to_string(fake->ObjectsOf("media_player").back()->id);
  // at() throws when the call is missing, which fails the test instead of reading past the end.
  const MardelFake::Call call = fake->CallsOf("libvlc_media_player_set_xwindow").at(0);
  EXPECT_EQ(call.args, (std::vector<std::string>{id, std::to_string(0x04a00007)}));
  // The loop has nothing to check in cases that expect no write; the call list above already tells
  // whether one had to come.
  for (const MardelFake::Call& set : fake->CallsOf("var_SetChecked"))
    EXPECT_EQ(set.args, (std::vector<std::string>{id, "\"vout\"", "64", '"' + c.voutAfter + '"'}));
  EXPECT_EQ(fake->ObjectsOf("media_player").back()->variables["vout"], c.voutAfter);
  Mardel::libvlc_media_player_release(player);
  Mardel::libvlc_release(instance);
}

// The order matters: the output is read before the window is set and written back after it.
const std::vector<std::string> kKept = {"var_GetChecked", "libvlc_media_player_set_xwindow",
                                        "var_SetChecked"};
// The value is read but not written back, because it is empty or belongs to the callbacks.
const std::vector<std::string> kRead = {"var_GetChecked", "libvlc_media_player_set_xwindow"};
const std::vector<std::string> kWindowOnly = {"libvlc_media_player_set_xwindow"};

INSTANTIATE_TEST_SUITE_P(
    Versions, PlayerWindow,
    ::testing::Values(
        // libvlc 3.0 resets it: set again after the window.
        WindowCase{
            "Libvlc3KeepsX11", "3.0.20 Vetinari", {"--vout=xcb_x11"}, false, kKept, "xcb_x11"},
        WindowCase{"Libvlc3KeepsDummy",
                   "3.0.20 Vetinari",
                   {"--quiet", "--vout=dummy"},
                   false,
                   kKept,
                   "dummy"},
        // Nothing chosen, or the memory output that the window replaces: automatic.
        WindowCase{"Libvlc3WithoutChoice", "3.0.20 Vetinari", {}, false, kRead, ""},
        WindowCase{"Libvlc3AfterCallbacks", "3.0.20 Vetinari", {"--vout=xcb_x11"}, true, kRead, ""},
        // Other versions keep it themselves or have another behaviour: the window alone.
        WindowCase{"Libvlc2", "2.2.8", {"--vout=xcb_x11"}, false, kWindowOnly, "xcb_x11"},
        WindowCase{"Libvlc4", "4.0.0", {"--vout=xcb_x11"}, false, kWindowOnly, "xcb_x11"}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
