// A window on Qt's wayland platform under a headless weston shows a clip through the frames
// path: the screen changes where the window is, the picture there is the clip's, and two
// screenshots a second apart differ inside it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "samples/SampleClips.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/ScreenCompare.h"
#include "tests/support/WestonServer.h"
#include "tests/support/XvfbServer.h"

namespace {

using namespace MardelTest;
using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kOutput = MARDEL_TEST_OUTPUT;

std::string Clip() {
  const std::string clip = MardelSamples::kFrames640x360_30s;
  return ::access(clip.c_str(), R_OK) == 0 ? clip : std::string();
}

class FramesWayland : public ::testing::TestWithParam<const char*> {};

TEST_P(FramesWayland, TheWindowShowsTheClipMoving) {
  const std::string mode = GetParam();
  const std::string clip = Clip();
  ASSERT_FALSE(clip.empty()) << "no sample clip";
  WestonServer weston;
  ASSERT_TRUE(weston.Started()) << weston.Log();
  const std::string shots = kOutput + "/wayland-" + mode;
  const auto shoot = [&](const std::string& file) { return weston.Screenshot(file); };
  ASSERT_TRUE(shoot(shots + "-before.png"));
  const QImage before(QString::fromStdString(shots + "-before.png"));
  ASSERT_FALSE(before.isNull());

  const std::string log = kOutput + "/wayland-" + mode + ".log";
  const pid_t program =
      MardelTest::Spawn({MARDEL_FRAMES_WINDOW, mode, clip, "8"}, log, weston.ClientEnvironment());
  ASSERT_GT(program, 0);
  // The window is up and shows the clip's colours.
  QImage first;
  QRect window;
  const bool shown = WaitForColourBars(shoot, shots + "-1.png", before, QSize(320, 180),
                                       seconds(20), first, window);
  EXPECT_TRUE(shown) << "changed area " << window.width() << "x" << window.height() << " at "
                     << window.x() << "," << window.y() << "\n"
                     << weston.Log();
  if (shown) {
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(weston.Screenshot(shots + "-2.png"));
    const QImage second(QString::fromStdString(shots + "-2.png"));
    EXPECT_GT(DifferingShare(first, second, window), 0.05) << "the picture does not move";
    EXPECT_GE(SaturatedHues(second, window), 5);
    // Nothing changes outside the window.
    EXPECT_TRUE(window.contains(Changed(first, second)) || Changed(first, second).isNull());
  }
  // The program ends by itself and tells what it showed.
  const auto status = EndWithin(program, seconds(30));
  const std::string output = Shell("cat " + Quote(log)).value_or("");
  EXPECT_EQ(status.value_or(-1), 0) << output;
  EXPECT_NE(output.find("platform wayland frames "), std::string::npos) << output;
}

// A plain widget painting the sink's frames and TMardelPlayer. Qt 6.4's QVideoWidget maps
// no window on this headless weston, with QMediaPlayer too: it is shown on Xvfb below.
INSTANTIATE_TEST_SUITE_P(Views, FramesWayland, ::testing::Values("widget", "player"));

// Mardel::MediaPlayer into Qt Multimedia's own QVideoWidget, on an X server.
TEST(FramesXvfb, MediaPlayerShowsTheClipInAQVideoWidget) {
  const std::string clip = Clip();
  ASSERT_FALSE(clip.empty()) << "no sample clip";
  XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Started());
  const std::string shots = kOutput + "/xvfb-qvideowidget";
  const auto shoot = [&](const std::string& file) {
    return Shell("import -display " + xvfb.Display() + " -window root " + Quote(file)).has_value();
  };
  ASSERT_TRUE(shoot(shots + "-before.png"));
  const QImage before(QString::fromStdString(shots + "-before.png"));
  ASSERT_FALSE(before.isNull());
  const pid_t program = MardelTest::Spawn({MARDEL_FRAMES_WINDOW, "mediaplayer", clip, "8"},
                                          shots + ".log", {"QT_QPA_PLATFORM=xcb"});
  ASSERT_GT(program, 0);
  QImage first;
  QRect window;
  const bool shown =
      WaitForColourBars(shoot, shots + "-1.png", before, QSize(1, 1), seconds(20), first, window);
  EXPECT_TRUE(shown);
  if (shown) {
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(shoot(shots + "-2.png"));
    const QImage second(QString::fromStdString(shots + "-2.png"));
    EXPECT_GT(DifferingShare(first, second, window), 0.05) << "the picture does not move";
  }
  const auto status = EndWithin(program, seconds(30));
  const std::string output = Shell("cat " + Quote(shots + ".log")).value_or("");
  EXPECT_EQ(status.value_or(-1), 0) << output;
  EXPECT_NE(output.find("platform xcb frames "), std::string::npos) << output;
}

// The example programs, which run until they are ended: the QML player and the Widgets player
// on Mardel::VideoWidget.
struct Example {
  const char* name;
  const char* program;
};

class WaylandExamples : public ::testing::TestWithParam<Example> {};

TEST_P(WaylandExamples, ShowTheClipMoving) {
  const Example example = GetParam();
  const std::string clip = Clip();
  ASSERT_FALSE(clip.empty()) << "no sample clip";
  WestonServer weston(1024, 768, true);
  ASSERT_TRUE(weston.Started()) << weston.Log();
  const std::string shots = kOutput + "/wayland-" + example.name;
  const auto shoot = [&](const std::string& file) { return weston.Screenshot(file); };
  ASSERT_TRUE(shoot(shots + "-before.png"));
  const QImage before(QString::fromStdString(shots + "-before.png"));
  std::vector<std::string> env = weston.ClientEnvironment();
  const pid_t program = MardelTest::Spawn({example.program, clip}, shots + ".log", env);
  ASSERT_GT(program, 0);
  QImage first;
  QRect window;
  const bool shown =
      WaitForColourBars(shoot, shots + "-1.png", before, QSize(1, 1), seconds(30), first, window);
  EXPECT_TRUE(shown) << MardelTest::Shell("cat " + MardelTest::Quote(shots + ".log")).value_or("");
  if (shown) {
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(weston.Screenshot(shots + "-2.png"));
    const QImage second(QString::fromStdString(shots + "-2.png"));
    EXPECT_FALSE(Changed(first, second).isNull()) << "the picture does not move";
    EXPECT_GE(SaturatedHues(second, window), 5);
  }
  ::kill(program, SIGTERM);
  EndWithin(program, seconds(10));
}

INSTANTIATE_TEST_SUITE_P(Programs, WaylandExamples,
                         ::testing::Values(Example{"qml", MARDEL_QML_PLAYER},
                                           Example{"qtplayer", MARDEL_QT_PLAYER}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
