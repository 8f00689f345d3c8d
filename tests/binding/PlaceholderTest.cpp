/*
 * Checks what a call does when the loaded libvlc lacks the function: the placeholder in its
 * variable reports one message and returns a fixed result. The fixture collects the messages
 * through a reporter, and each test loads one fake variant and then calls entry points that are
 * too new for it or were removed. As the first main library ties the process to its directory,
 * each test needs its own process. The last test runs a separate program to see what happens
 * without a reporter.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FakeDirectory.h"
#include "binding/MardelUnit.h"

namespace Mardel {
namespace {

using MardelTest::FakeVariant;

// The reporter must be set before the calls, since a placeholder called without one ends the
// program.
class Placeholders : public ::testing::Test {
 protected:
  std::vector<std::string> messages_;
  void SetUp() override {
    SetPlaceholderReporter([this](const std::string& message) { messages_.push_back(message); });
  }
  // The reporter captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { SetPlaceholderReporter({}); }
  void Load(const char* variant) {
    LoadLibvlc(FakeVariant(variant));
    // A failed assertion here returns from Load only; the test that called it goes on.
    ASSERT_EQ(LibvlcLoadError, "");
  }
};

TEST_F(Placeholders, BelowAGroupsVersion) {
  Load("v1_0_5");
  EXPECT_EQ(libvlc_media_new_path(nullptr, "/tmp/clip.mp4"), nullptr);
  libvlc_clearerr();
  EXPECT_EQ(LibvlcLoadError, "");
  LibvlcVersionNumber = kLibvlc2;  // the placeholders do not depend on the version read
  EXPECT_EQ(messages_, (std::vector<std::string>{"libvlc_media_new_path require libvlc 1.1.0",
                                                 "libvlc_clearerr require libvlc 1.1.0"}));
}

// The message names the version of the function's own group, not the next one above the loaded
// library: under 2.0.8 the log functions ask for 2.1.0, the device list for 2.2.0.
TEST_F(Placeholders, NamesAndVersionsOfTheirGroup) {
  Load("v2_0_8");
  libvlc_log_get_context(nullptr, nullptr, nullptr, nullptr);
  libvlc_log_set(nullptr, nullptr, nullptr);
  EXPECT_EQ(libvlc_audio_output_device_enum(nullptr), nullptr);
  EXPECT_EQ(messages_,
            (std::vector<std::string>{"libvlc_log_get_context require libvlc 2.1.0",
                                      "libvlc_log_set require libvlc 2.1.0",
                                      "libvlc_audio_output_device_enum require libvlc 2.2.0"}));
}

TEST_F(Placeholders, FloatAndSpecialResults) {
  Load("v2_1_5");
  EXPECT_EQ(libvlc_audio_equalizer_get_band_frequency(0), 0.0f);
  EXPECT_EQ(libvlc_audio_equalizer_get_amp_at_index(nullptr, 1), 0.0f);
  // Zero would not do as a general result: this placeholder answers with the skipped status, whose
  // value is 1.
  EXPECT_EQ(libvlc_media_get_parsed_status(nullptr), libvlc_media_parsed_status_skipped);
  EXPECT_EQ(static_cast<int>(libvlc_media_get_parsed_status(nullptr)), 1);
  EXPECT_EQ(libvlc_video_new_viewpoint(), nullptr);  // no viewpoint
  // The status function is called twice, so its messages are at 2 and 3 and the viewpoint's is at
  // 4.
  ASSERT_EQ(messages_.size(), 5u);
  EXPECT_EQ(messages_[0], "libvlc_audio_equalizer_get_band_frequency require libvlc 2.2.0");
  EXPECT_EQ(messages_[2], "libvlc_media_get_parsed_status require libvlc 3.0.0");
  EXPECT_EQ(messages_[4], "libvlc_video_new_viewpoint require libvlc 3.0.0");
}

TEST_F(Placeholders, MinusOneResults) {
  Load("v1_0_5");
  unsigned ux = 0, uy = 0;
  int x = 0, y = 0;
  // Wrapping each call as a function without parameters lets one loop check entry points with
  // different signatures.
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"libvlc_video_get_logo_int", [] { return libvlc_video_get_logo_int(nullptr, 0); }},
      {"libvlc_video_get_marquee_int", [] { return libvlc_video_get_marquee_int(nullptr, 0); }},
      {"libvlc_video_get_cursor", [&] { return libvlc_video_get_cursor(nullptr, 0, &x, &y); }},
      {"libvlc_video_get_size", [&] { return libvlc_video_get_size(nullptr, 0, &ux, &uy); }},
      {"libvlc_media_list_player_previous",
       [] { return libvlc_media_list_player_previous(nullptr); }},
      {"libvlc_audio_set_delay", [] { return libvlc_audio_set_delay(nullptr, 5); }},
      {"libvlc_video_set_spu_delay", [] { return libvlc_video_set_spu_delay(nullptr, 5); }},
  };
  for (const auto& [name, call] : calls) {
    messages_.clear();
    EXPECT_EQ(call(), -1) << name;
    // This stops the test before messages_[0] would read from an empty vector.
    ASSERT_EQ(messages_.size(), 1u) << name;
    // The message starts with the function's name, so the text before the first space shows which
    // placeholder ran.
    EXPECT_EQ(messages_[0].substr(0, messages_[0].find(' ')), name);
  }
  // The setters above return -1, but the getters return 0, as -1 could be a real delay.
  EXPECT_EQ(libvlc_audio_get_delay(nullptr), 0);
  EXPECT_EQ(libvlc_video_get_spu_delay(nullptr), 0);
  EXPECT_EQ(libvlc_video_get_adjust_float(nullptr, 1), 0.0f);
}

// Functions dropped in 4.0.0 get a placeholder with another wording, "is missing in" instead of
// "require", and each still returns a result of its own type.
TEST_F(Placeholders, RemovedInLibvlc4) {
  Load("v4_0_0");
  libvlc_media_player_stop(nullptr);
  EXPECT_EQ(libvlc_audio_output_get_device_type(nullptr), -1);
  EXPECT_EQ(libvlc_media_player_get_fps(nullptr), 0.0f);
  EXPECT_EQ(libvlc_vlm_get_media_instance_position(nullptr, "x", 0), 0.0f);
  EXPECT_EQ(messages_, (std::vector<std::string>{
                           "libvlc_media_player_stop is missing in libvlc 4.0.0",
                           "libvlc_audio_output_get_device_type is missing in libvlc 4.0.0",
                           "libvlc_media_player_get_fps is missing in libvlc 4.0.0",
                           "libvlc_vlm_get_media_instance_position is missing in libvlc 4.0.0"}));
  // The replacement is bound and reaches the library.
  messages_.clear();
  // The placeholder for this function also returns 0, so the result alone proves nothing; the
  // empty message list shows that the library was called.
  EXPECT_EQ(libvlc_media_player_stop_async(nullptr), 0);
  EXPECT_TRUE(messages_.empty());
}

// The reverse of the test above: under 3.0.20 the asynchronous stop functions are the ones that
// report.
TEST_F(Placeholders, Libvlc4OnlyEntryPointsUnder3) {
  Load("v3_0_20");
  EXPECT_EQ(libvlc_media_player_stop_async(nullptr), 0);
  libvlc_media_list_player_stop_async(nullptr);
  EXPECT_EQ(messages_,
            (std::vector<std::string>{"libvlc_media_player_stop_async require libvlc 4.0.0",
                                      "libvlc_media_list_player_stop_async require libvlc 4.0.0"}));
}

// Without a reporter, a console program writes the line and ends.
TEST(PlaceholderConsole, WritesOneLineAndEndsTheProgram) {
  // The call ends its process, so it has to happen in another program and not in the test itself.
  const std::string command = std::string(MARDEL_PLACEHOLDER_PROBE) + " " + FakeVariant("v1_0_5");
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // The wait status must be unpacked: WIFEXITED rules out death by a signal. A failed load would
  // also give a nonzero code, but without the expected line, and a placeholder that returned would
  // add "returned" to the output.
  const int status = pclose(pipe);
  EXPECT_EQ(output, "libvlc_media_new_path require libvlc 1.1.0\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace Mardel
