// A program that forgets Mardel::initialize(): its first player says so, once. Alone in its
// program, because the warning comes once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "player/multimedia/MediaPlayer.h"

namespace {

using Mardel::MediaPlayer;

TEST(MediaPlayerStart, WithoutInitializeAPlayerSaysSoOnceOnStandardError) {
  ::setenv("DISPLAY", ":0", 0);  // the warning concerns X11 displays
  testing::internal::CaptureStderr();
  { MediaPlayer first, second; }
  const std::string printed = testing::internal::GetCapturedStderr();
  const std::string warning = "Mardel::initialize() was not called";
  ASSERT_NE(printed.find(warning), std::string::npos) << printed;
  EXPECT_EQ(printed.find(warning, printed.find(warning) + 1), std::string::npos) << printed;
  // Qt runs offscreen here: libvlc draws no X11 window, and the text does not say it does.
  EXPECT_EQ(printed.find("Xlib"), std::string::npos) << printed;
}

}  // namespace
