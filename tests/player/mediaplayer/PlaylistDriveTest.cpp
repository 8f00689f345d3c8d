// examples/playlist-player with the installed libvlc, driven as a user would with xdotool on an
// X server of the test's own: two clips named on the command line play one after the other,
// the track menus open from the keyboard, a double click on the picture goes full screen and a
// second one comes back, and the window closes cleanly. MARDEL_PLAYLIST_PROGRAM in the
// environment names another build (the Qt Multimedia twin).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/DesktopTools.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/ProgramDrive.h"
#include "tests/support/ScreenCompare.h"
#include "tests/support/XvfbServer.h"

// Sends the window the close request of a window manager's close button.
bool SendCloseRequest(unsigned long window);

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace MardelTest;

std::string Program() {
  const char* named = std::getenv("MARDEL_PLAYLIST_PROGRAM");
  return named != nullptr && *named != '\0' ? named : MARDEL_PLAYLIST_PROGRAM;
}

// The part of the screenshot's area that is the first clip's blue.
QRect BlueIn(const QImage& shot, const QRect& area) {
  QRect blue;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      const QColor c = shot.pixelColor(x, y);
      if (c.blue() > 180 && c.red() < 60 && c.green() < 60) blue |= QRect(x, y, 2, 2);
    }
  return blue;
}

// The number of white pixels of a subtitle in the area.
int WhiteIn(const QImage& shot, const QRect& area) {
  int white = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      const QColor c = shot.pixelColor(x, y);
      white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
    }
  return white;
}

class PlaylistDrive : public ProgramDrive {
 protected:
  void SetUp() override {
    MakeDriveDirectory("mardel-playlist");
    if (HasFatalFailure()) return;
    // A 10-second blue clip with two audio tracks and a subtitle track, then testsrc2's bars.
    first = (dir / "first.mkv").string();
    second = (dir / "second.mp4").string();
    // Not named after the clip: libvlc would load a subtitle file of the clip's name by itself.
    const std::string subtitles = (dir / "muxed-in.srt").string();
    // A cue a second: a track chosen while playing shows from its next cue on.
    std::string cues;
    for (int second = 0; second < 10; ++second)
      cues += std::to_string(second + 1) + "\\n00:00:0" + std::to_string(second) +
              ",000 --> 00:00:" + (second == 9 ? "10" : "0" + std::to_string(second + 1)) +
              ",000\\nHELLO\\n\\n";
    ASSERT_TRUE(Shell("printf '" + cues + "' > " + Quote(subtitles)));
    const std::string make =
        "ffmpeg -nostdin -v error -y -f lavfi -i color=c=blue:size=320x240:rate=25:duration=10 "
        "-f lavfi -i sine=frequency=440:duration=10 -f lavfi -i sine=frequency=880:duration=10 "
        "-i " +
        Quote(subtitles) +
        " -map 0 -map 1 -map 2 -map 3 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "
        "-c:s srt -metadata:s:a:0 language=eng -metadata:s:a:1 language=fra "
        "-metadata:s:s:0 language=eng -disposition:s:0 0 " +
        Quote(first);
    ASSERT_TRUE(Shell(make).has_value()) << make;
    ASSERT_TRUE(CopyProgramClip(second));
  }
  // Starts the program with the clips and waits for the first one's picture.
  void Start(const std::vector<std::string>& clips) {
    // The pointer away from the picture: its white would read as a subtitle.
    ASSERT_TRUE(Shell("xdotool mousemove 1270 790"));
    std::vector<std::string> command = {Program()};
    command.insert(command.end(), clips.begin(), clips.end());
    program = Spawn(command, (dir / "playlist.log").string(),
                    {"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + (dir / "config").string()});
    ASSERT_GT(program, 0);
    window = FindWindow("^first.mkv - Playlist player$", 15s);
    ASSERT_FALSE(window.empty())
        << Shell("cat " + Quote((dir / "playlist.log").string())).value_or("");
    main = GeometryOf(window);
    ASSERT_TRUE(WaitFor(
        [&] {
          picture = BlueIn(Screen(), Area(main));
          return picture.width() > 300 && picture.height() > 200;
        },
        20s))
        << "no picture of the first clip";
  }
  QImage Screen() {
    const std::string file = (dir / "screen.png").string();
    if (!Shell("import -window root " + Quote(file))) return {};
    return QImage(QString::fromStdString(file));
  }
  QRect Area(const Geometry& g) const { return {g.x, g.y, g.width, g.height}; }
  // The visible top-level windows of the program's class but its main window.
  std::vector<std::string> OtherWindows() {
    std::vector<std::string> others;
    std::istringstream found(
        Shell("xdotool search --maxdepth 1 --onlyvisible --class '^playlist-player'").value_or(""));
    for (std::string id; std::getline(found, id);)
      if (id != window && GeometryOf(id).width > 100) others.push_back(id);
    return others;
  }
  void DoubleClick(const QPoint& at) {
    // The pointer comes in first, as a user's does.
    ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(at.x() + 20) + " " +
                      std::to_string(at.y() + 10)));
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
                      " click --repeat 2 --delay 80 1"));
  }

  std::string first, second;
  QRect picture;  // the first clip's on the screen
};

TEST_F(PlaylistDrive, PlaysTheListInOrderWithTrackMenusAndFullScreenOnDoubleClick) {
  Start({first, second});
  ASSERT_FALSE(HasFatalFailure());

  // The audio menu from the keyboard: the second track (the subtitles have a test of their own).
  ASSERT_TRUE(Shell("xdotool windowfocus --sync " + window));
  ASSERT_TRUE(Shell("xdotool key alt+a Down Return"));
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(WaitForExit(program, 0s).has_value()) << "the program ended";

  // Full screen on a double click: the picture in a full-screen window of its own.
  DoubleClick(picture.center());
  std::vector<std::string> others;
  ASSERT_TRUE(WaitFor([&] { return (others = OtherWindows()).size() == 1; }, 5s))
      << "no full-screen window";
  EXPECT_NE(Shell("xprop -id " + others[0] + " _NET_WM_STATE").value_or("").find("FULLSCREEN"),
            std::string::npos);
  const Geometry full = GeometryOf(others[0]);
  QRect fullPicture;
  EXPECT_TRUE(WaitFor(
      [&] {
        fullPicture = BlueIn(Screen(), Area(full));
        return fullPicture.width() > 300;
      },
      5s))
      << "no picture in full screen";
  // A second double click puts it back, with its picture.
  DoubleClick(fullPicture.isEmpty() ? Area(full).center() : fullPicture.center());
  EXPECT_TRUE(WaitFor([&] { return OtherWindows().empty(); }, 5s)) << "still full screen";
  EXPECT_TRUE(WaitFor([&] { return BlueIn(Screen(), Area(main)).width() > 300; }, 5s))
      << "no picture after full screen";

  // At the end of the first clip the second plays.
  ASSERT_FALSE(FindWindow("^second.mp4 - Playlist player$", 30s).empty());
  EXPECT_TRUE(WaitFor([&] { return SaturatedHues(Screen(), Area(main)) >= 5; }, 10s))
      << "no bars of the second clip";

  ASSERT_TRUE(SendCloseRequest(std::stoul(window)));
  const auto status = WaitForExit(program, 10s);
  ASSERT_TRUE(status.has_value()) << "still running after the close";
  EXPECT_EQ(*status, 0);
  program = -1;
}

// The subtitle menu turns the first clip's subtitle on, then off.
TEST_F(PlaylistDrive, TheSubtitleChosenInTheMenuShowsOnThePicture) {
  Start({first});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(WhiteIn(Screen(), picture), 0) << "a subtitle before one is chosen";
  ASSERT_TRUE(Shell("xdotool windowfocus --sync " + window));
  ASSERT_TRUE(Shell("xdotool key alt+s Down Return"));  // "Off", then the first track
  EXPECT_TRUE(WaitFor([&] { return WhiteIn(Screen(), picture) > 50; }, 5s)) << "no subtitle";
  ASSERT_TRUE(Shell("xdotool key alt+s Return"));  // "Off"
  EXPECT_TRUE(WaitFor([&] { return WhiteIn(Screen(), picture) == 0; }, 5s)) << "the subtitle stays";
}

}  // namespace
