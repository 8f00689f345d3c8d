// MardelPlayerDemo on Qt's wayland platform under a headless weston: its Play shows the clip
// in the player, moving, through libvlc's frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QImage>
#include <chrono>
#include <string>
#include <thread>

#include "samples/SampleClips.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/ScreenCompare.h"
#include "tests/support/WestonServer.h"

namespace {

using namespace MardelTest;
using std::chrono::seconds;

const std::string kOutput = MARDEL_TEST_SHOTS;

TEST(PlayerDemoWayland, PlayShowsTheClipMovingInThePlayer) {
  const std::string clip = MardelSamples::kFrames320x240_30s;
  ASSERT_EQ(::access(clip.c_str(), R_OK), 0) << clip;
  WestonServer weston;
  ASSERT_TRUE(weston.Started()) << weston.Log();
  const std::string shots = kOutput + "/wayland-demo";
  const auto shoot = [&](const std::string& file) { return weston.Screenshot(file); };
  ASSERT_TRUE(shoot(shots + "-before.png"));
  const QImage before(QString::fromStdString(shots + "-before.png"));
  // The clip as the first argument replaces the default MRL and plays at once.
  std::vector<std::string> env = weston.ClientEnvironment();
  env.push_back("QT_QPA_PLATFORM=wayland");
  const pid_t program = Spawn({MARDEL_PLAYER_DEMO_PROGRAM, clip}, shots + ".log", env);
  ASSERT_GT(program, 0);
  QImage first;
  QRect player;
  // The player's picture: the part of the changed screen that holds the clip's colour bars.
  const bool shown =
      WaitForColourBars(shoot, shots + "-1.png", before, QSize(1, 1), seconds(30), first, player);
  EXPECT_TRUE(shown) << Shell("cat " + Quote(shots + ".log")).value_or("");
  if (shown) {
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(weston.Screenshot(shots + "-2.png"));
    const QImage second(QString::fromStdString(shots + "-2.png"));
    const QRect moving = Changed(first, second);
    EXPECT_FALSE(moving.isNull()) << "the picture does not move";
    EXPECT_GE(SaturatedHues(second, moving), 5);
  }
  ::kill(program, SIGTERM);
  EndWithin(program, seconds(10));
}

}  // namespace
