// examples/qt-player with the installed libvlc, driven as a user would with xdotool on an X
// server of the test's own: open a clip with the file dialog (or from the command line),
// change the volume, drag the seek slider to the end, play again and close the window while
// it plays. MARDEL_QT_PLAYER_PROGRAM in the environment names another build of the program (its
// port from Qt Multimedia).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "samples/SampleClips.h"
#include "tests/support/DesktopTools.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/ProgramDrive.h"
#include "tests/support/XvfbServer.h"

// Sends the window the close request of a window manager's close button.
bool SendCloseRequest(unsigned long window);

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace MardelTest;

class ExampleDrive : public ProgramDrive {
 protected:
  void SetUp() override {
    MakeDriveDirectory("mardel-qt-player");
    if (HasFatalFailure()) return;
    clip = MardelSamples::kProgram320x240_20s;
    ASSERT_EQ(::access(clip.c_str(), R_OK), 0) << "no sample clip " << clip;
  }
  std::string Point(int x, int y) const {
    return std::to_string(main.x + x) + " " + std::to_string(main.y + y);
  }
  // ImageMagick's text for the area of the window in a screenshot (format as for convert's
  // -format); empty when no screenshot could be taken.
  std::string Measure(int x, int y, int width, int height, const std::string& format) {
    const std::string shot = (dir / "shot.png").string();
    std::ostringstream crop;
    crop << width << "x" << height << "+" << main.x + x << "+" << main.y + y;
    if (!Shell("import -window root " + Quote(shot))) return {};
    return Shell("convert " + Quote(shot) + " -crop " + crop.str() + " +repage -format '" + format +
                 "' info:")
        .value_or("");
  }
  // The mean brightness (0 to 1) of the middle of the video area; -1 without a screenshot.
  double VideoBrightness() {
    const std::string mean = Measure(300, 130, 200, 200, "%[fx:mean]");
    return mean.empty() ? -1 : std::atof(mean.c_str());
  }
  bool VideoBlack() {
    const double brightness = VideoBrightness();
    return brightness >= 0 && brightness < 0.02;
  }
  // A digest of the volume slider's pixels.
  std::string VolumeSlider() { return Measure(600, 468, 185, 18, "%#"); }
  bool Running() { return !WaitForExit(program, 0s).has_value(); }
  // Starts the example with the arguments and finds its window.
  void Start(const std::vector<std::string>& arguments) {
    const char* other = std::getenv("MARDEL_QT_PLAYER_PROGRAM");
    std::vector<std::string> command = {other != nullptr && *other != '\0'
                                            ? std::string(other)
                                            : std::string(MARDEL_QT_PLAYER_PROGRAM)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Settings of its own: Qt's file dialog remembers where it was.
    program = Spawn(command, (dir / "qt-player.log").string(),
                    {"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + (dir / "config").string()});
    ASSERT_GT(program, 0);
    // The top-level window of the program's class (its native video window has the class too).
    ASSERT_TRUE(WaitFor(
        [&] {
          std::istringstream found(
              Shell("xdotool search --onlyvisible --class '^qt-player$'").value_or(""));
          for (std::string id; std::getline(found, id);)
            if (GeometryOf(id).width == 800) window = id;
          return !window.empty();
        },
        15s));
    main = GeometryOf(window);
    ASSERT_EQ(main.width, 800);
    ASSERT_EQ(main.height, 500);
  }
  // Closes the window as a window manager's close button does; the program ends cleanly.
  void Close() {
    ASSERT_TRUE(SendCloseRequest(std::stoul(window)));
    const auto status = WaitForExit(program, 10s);
    ASSERT_TRUE(status.has_value()) << "still running after the close";
    EXPECT_EQ(*status, 0) << Shell("cat " + Quote((dir / "qt-player.log").string())).value_or("");
    program = -1;
  }

  std::string clip;
};

TEST_F(ExampleDrive, OpenPlaySeekVolumeAndCloseWhilePlaying) {
  Start({});
  // Open: Qt's file dialog takes the path typed into it.
  EXPECT_TRUE(VideoBlack()) << VideoBrightness();
  ASSERT_TRUE(Shell("xdotool mousemove " + Point(50, 477) + " click 1"));
  ASSERT_TRUE(WaitFor(
      [] { return Shell("xdotool search --onlyvisible --name 'Open media'").has_value(); }, 10s));
  ASSERT_TRUE(Shell("xdotool type --delay 5 " + Quote(clip)));
  ASSERT_TRUE(Shell("xdotool key Return"));
  ASSERT_TRUE(WaitFor(
      [] { return !Shell("xdotool search --onlyvisible --name 'Open media'").has_value(); }, 10s));
  // The clip plays: its picture fills the video area.
  ASSERT_TRUE(WaitFor([&] { return VideoBrightness() > 0.2; }, 10s)) << VideoBrightness();

  // The volume slider (its groove runs from x 597 to 787 of the bottom row, y 477): a click
  // left of its handle, at full volume on the right, moves the handle down a page.
  const std::string fullVolume = VolumeSlider();
  ASSERT_FALSE(fullVolume.empty());
  ASSERT_TRUE(Shell("xdotool mousemove " + Point(640, 477) + " click 1"));
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::string now = VolumeSlider();
        return !now.empty() && now != fullVolume;
      },
      5s));
  ASSERT_TRUE(Running());

  // The seek slider, from 270 to 462: the middle button puts the handle under the pointer,
  // the drag takes it to the end of the 20-second clip, which then ends within a moment
  // and leaves the video area black.
  ASSERT_TRUE(Shell("xdotool mousemove " + Point(275, 477) + " mousedown 2"));
  for (int x = 300; x <= 460; x += 40) {
    std::this_thread::sleep_for(60ms);
    ASSERT_TRUE(Shell("xdotool mousemove " + Point(x, 477)));
  }
  ASSERT_TRUE(Shell("xdotool mouseup 2"));
  EXPECT_TRUE(WaitFor([&] { return VideoBlack(); }, 8s)) << VideoBrightness();

  // Play (the second button) starts the clip again; closing the window while it plays ends
  // the program cleanly.
  ASSERT_TRUE(Shell("xdotool mousemove " + Point(137, 477) + " click 1"));
  ASSERT_TRUE(WaitFor([&] { return VideoBrightness() > 0.2; }, 10s)) << VideoBrightness();
  Close();
}

TEST_F(ExampleDrive, AClipGivenOnTheCommandLinePlaysAtOnce) {
  Start({clip});
  ASSERT_TRUE(WaitFor([&] { return VideoBrightness() > 0.2; }, 10s)) << VideoBrightness();
  Close();
}

}  // namespace
