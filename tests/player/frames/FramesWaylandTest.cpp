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

#include "tests/support/ProcessTools.h"
#include "tests/support/WestonServer.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kOutput = MARDEL_TEST_OUTPUT;

std::string Clip() {
  const std::string clip = kOutput + "/frames-wayland-640x360-30s.mp4";
  const std::string part = clip + ".part.mp4";
  if (::access(clip.c_str(), R_OK) == 0) return clip;
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=640x360:rate=25:duration=30 "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p " +
      MardelTest::Quote(part) + " && mv " + MardelTest::Quote(part) + " " + MardelTest::Quote(clip);
  return MardelTest::Shell(command) ? clip : std::string();
}

// weston's desktop-shell keeps a panel with a clock along the top of the screen.
constexpr int kPanelHeight = 32;

// The smallest rectangle holding every pixel below the panel that differs between the images.
QRect Changed(const QImage& a, const QImage& b) {
  QRect box;
  if (a.size() != b.size()) return box;
  for (int y = kPanelHeight; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// The share of pixels inside the area that differ between the images.
double DifferingShare(const QImage& a, const QImage& b, const QRect& area) {
  long differ = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
  return static_cast<double>(differ) / (area.width() * area.height());
}

// testsrc2's colour bars: saturated red, green, blue, yellow, magenta and cyan regions.
int SaturatedHues(const QImage& image, const QRect& area) {
  std::set<int> hues;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.saturation() > 200 && colour.value() > 150 && colour.hue() >= 0)
        hues.insert((colour.hue() + 30) / 60 % 6);
    }
  return static_cast<int>(hues.size());
}

class FramesWayland : public ::testing::TestWithParam<const char*> {};

TEST_P(FramesWayland, TheWindowShowsTheClipMoving) {
  const std::string mode = GetParam();
  const std::string clip = Clip();
  ASSERT_FALSE(clip.empty()) << "ffmpeg could not make the clip";
  WestonServer weston;
  ASSERT_TRUE(weston.Started()) << weston.Log();
  const std::string shots = kOutput + "/wayland-" + mode;
  ASSERT_TRUE(weston.Screenshot(shots + "-before.png"));
  const QImage before(QString::fromStdString(shots + "-before.png"));
  ASSERT_FALSE(before.isNull());

  const std::string log = kOutput + "/wayland-" + mode + ".log";
  const pid_t program =
      MardelTest::Spawn({MARDEL_FRAMES_WINDOW, mode, clip, "8"}, log, weston.ClientEnvironment());
  ASSERT_GT(program, 0);
  // The window is up and shows the clip's colours.
  QImage first;
  QRect window;
  const bool shown = MardelTest::WaitFor(
      [&] {
        if (!weston.Screenshot(shots + "-1.png")) return false;
        first = QImage(QString::fromStdString(shots + "-1.png"));
        window = Changed(before, first);
        return window.width() >= 320 && window.height() >= 180 && SaturatedHues(first, window) >= 5;
      },
      seconds(20));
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
  const auto status = MardelTest::WaitForExit(program, seconds(30));
  if (!status) {
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
  }
  const std::string output = MardelTest::Shell("cat " + MardelTest::Quote(log)).value_or("");
  EXPECT_EQ(status.value_or(-1), 0) << output;
  EXPECT_NE(output.find("platform wayland frames "), std::string::npos) << output;
}

// A plain widget painting the sink's frames. (QVideoWidget draws through OpenGL, which weston's
// pixman renderer does not give its clients here.)
INSTANTIATE_TEST_SUITE_P(Views, FramesWayland, ::testing::Values("widget", "player"));

}  // namespace
