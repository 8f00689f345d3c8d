// An example player on Qt's wayland platform under a headless weston: the clips given on its
// command line play at once, moving, through libvlc's frames. MARDEL_EXAMPLE_PROGRAM in the
// environment names the program (the ported qt-player, the playlist player), else qt-player.
#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/DesktopTools.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/ProgramDrive.h"
#include "tests/support/ScreenCompare.h"
#include "tests/support/WestonServer.h"

namespace {

using namespace MardelTest;
using std::chrono::seconds;

std::string Program() {
  const char* named = std::getenv("MARDEL_EXAMPLE_PROGRAM");
  return named != nullptr && *named != '\0' ? named : MARDEL_QT_PLAYER_PROGRAM;
}

TEST(ExampleWayland, ClipsOnTheCommandLinePlayMovingInTheWindow) {
  const std::string output = MARDEL_TEST_OUTPUT;
  const std::string name = output + "/wayland-" + Program().substr(Program().rfind('/') + 1);
  const std::string clip = name + ".mp4";
  ASSERT_TRUE(CopyProgramClip(clip));
  WestonServer weston;
  ASSERT_TRUE(weston.Started()) << weston.Log();
  const auto shoot = [&](const std::string& file) { return weston.Screenshot(file); };
  ASSERT_TRUE(shoot(name + "-before.png"));
  const QImage before(QString::fromStdString(name + "-before.png"));
  std::vector<std::string> env = weston.ClientEnvironment();
  env.push_back("QT_QPA_PLATFORM=wayland");
  const pid_t program = Spawn({Program(), clip, clip}, name + ".log", env);
  ASSERT_GT(program, 0);
  QImage first;
  QRect picture;
  const bool shown = WaitForColourBars(shoot, name + "-1.png", before, QSize(200, 150), seconds(30),
                                       first, picture);
  EXPECT_TRUE(shown) << Shell("cat " + Quote(name + ".log")).value_or("");
  if (shown) {
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(shoot(name + "-2.png"));
    const QImage second(QString::fromStdString(name + "-2.png"));
    EXPECT_FALSE(Changed(first, second).isNull()) << "the picture does not move";
  }
  ::kill(program, SIGTERM);
  EXPECT_TRUE(EndWithin(program, seconds(10)).has_value());
}

}  // namespace
