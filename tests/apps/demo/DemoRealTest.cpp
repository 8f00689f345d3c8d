// MardelDemo with the installed libvlc, on an X server that the test starts, with a clip
// that ffmpeg makes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "binding/LibvlcLoader.h"
#include "tests/support/DesktopTools.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/ProgramSuite.h"

namespace {

namespace fs = std::filesystem;

using namespace std::chrono_literals;
using namespace MardelTest;

// Starts the demo program as a separate process and observes it from outside: xdotool finds its
// windows and sends keys, screenshots show whether the picture moves, and its output file explains
// a failure. The three tests cover normal playback, a libvlc that cannot be loaded and a Qt
// platform without X11. Each starts its own process through StartDemo, which keeps the process id
// in demo_ for the waits that follow.
class DemoReal : public ProgramSuite {
 protected:
  static void SetUpTestSuite() {
    SetUpProgramSuite("mardel-demo-real");
    // A directory that exists but holds no libvlc, for the load failure test.
    fs::create_directories(dir_ / "empty");
  }

  // The program's path becomes the first argument. Entries of env have the form NAME=value. The
  // ASSERT leaves just this helper when the start fails.
  void StartDemo(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> all = {MARDEL_DEMO_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    demo_ = Spawn(all, (dir_ / "demo.log").string(), env);
    ASSERT_GT(demo_, 0);
  }
  // What the program wrote to its outputs so far.
  std::string DemoLog() const {
    // Opened anew for each call, because the running program may have written more since.
    std::ifstream in(dir_ / "demo.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string FindWindow(const std::string& name) { return MardelTest::FindWindow(name, 30s); }
  std::string Shot(const std::string& name, const Geometry& area) {
    return MardelTest::Shot(dir_.string(), name, area);
  }
};

TEST_F(DemoReal, PlaysTheClipInItsWindowAndQuitsOnCtrlQ) {
  // Loaded in the test's own process to learn the version that the demo must show in its caption,
  // and unloaded again before the demo starts.
  Mardel::LoadLibvlcFromInstallDir();
  ASSERT_EQ(Mardel::LibvlcLoadError, "");
  const std::string caption = "libvlc demo, libvlc: " + Mardel::LibvlcVersionText;
  ASSERT_EQ(Mardel::LibvlcVersionText.rfind("3.0.", 0), 0u) << Mardel::LibvlcVersionText;
  Mardel::UnloadLibvlc();

  StartDemo({clip_}, {});
  const std::string window = FindWindow("^libvlc demo");
  ASSERT_FALSE(window.empty()) << "no window; the program wrote:\n" << DemoLog();
  EXPECT_EQ(Shell("xdotool getwindowname " + window).value_or(""), caption);

  // Outer size 640 x 499, centred (no window manager: the outer frame is the window).
  const Geometry g = GeometryOf(window);
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 499);
  EXPECT_EQ(g.x, (kScreenWidth - 640) / 2);
  // 499 is odd, so centring on an even screen height leaves half a pixel; one pixel either way is
  // accepted.
  EXPECT_NEAR(g.y, (kScreenHeight - 499) / 2, 1);

  // The menu bar is the top strip; the video fills what lies below it.
  const Geometry menu{g.x, g.y, g.width, 16};
  // Starts 40 pixels down, well below the 16-pixel menu strip, so the two compared areas do not
  // touch.
  const Geometry video{g.x, g.y + 40, g.width, g.height - 40};
  // Playback needs time to start, and comparing shots of a still dark area would prove nothing
  // about movement.
  ASSERT_TRUE(WaitFor([&] { return Mean(Shot("wait", video)) > 0.2; }, 15s))
      << "the video area stays dark";
  const std::string menu1 = Shot("menu1", menu);
  const std::string video1 = Shot("video1", video);
  std::this_thread::sleep_for(1s);
  const std::string menu2 = Shot("menu2", menu);
  const std::string video2 = Shot("video2", video);
  EXPECT_GT(Differing(video1, video2), 2000) << "the picture does not move";
  // The two shots are a second apart, so video drawn over the menu would change the strip.
  EXPECT_EQ(Differing(menu1, menu2), 0) << "the video covers the menu";
  // Together with the check above this excludes a strip that stays the same because it is simply
  // black.
  EXPECT_GT(Mean(menu1), 0.5) << "the menu bar is not drawn";
  fs::copy_file(Shot("window", g), fs::path(MARDEL_DEMO_SHOTS) / "demo-playing.png",
                fs::copy_options::overwrite_existing);

  // Ctrl+O opens the file dialog; cancelling it leaves the clip playing.
  ASSERT_TRUE(Shell("xdotool windowfocus --sync " + window + " key --clearmodifiers ctrl+o"));
  const std::string dialog = FindWindow("^Select file to play$");
  ASSERT_FALSE(dialog.empty()) << "no file dialog";
  ASSERT_TRUE(Shell("xdotool windowfocus --sync " + dialog + " key Escape"));
  // The dialog must be gone before the next shot, or it could cover part of the video and count as
  // a change.
  ASSERT_TRUE(
      WaitFor([&] { return !Shell("xdotool search --onlyvisible --name '^Select file'"); }, 5s));
  const std::string video3 = Shot("video3", video);
  // Compared with the shot from before the dialog, so a picture frozen since then would show too
  // little difference.
  EXPECT_GT(Differing(video2, video3), 2000) << "the picture stopped after the dialog";

  ASSERT_TRUE(Shell("xdotool windowfocus --sync " + window + " key --clearmodifiers ctrl+q"));
  const std::optional<int> code = WaitForEnd(demo_, 5s, "Ctrl+Q");
  ASSERT_TRUE(code.has_value()) << "still running 5 s after Ctrl+Q";
  EXPECT_EQ(*code, 0);
}

TEST_F(DemoReal, LoadFailureShowsTheErrorAndEndsAfterOk) {
  const std::string empty = (dir_ / "empty").string();
  StartDemo({clip_}, {"MARDEL_LIBVLC_DIR=" + empty});
  const std::string box = FindWindow("^MardelDemo$");
  ASSERT_FALSE(box.empty()) << "no error box; the program wrote:\n" << DemoLog();
  // A search without a match counts as an empty text here, which is the wanted result.
  EXPECT_EQ(Shell("xdotool search --onlyvisible --name '^libvlc demo'").value_or(""), "")
      << "the main window is shown";
  ASSERT_TRUE(Shell("xdotool windowfocus --sync " + box + " key Return"));
  const std::optional<int> code = WaitForExit(demo_, 5s);
  ASSERT_TRUE(code.has_value()) << "still running after OK";
  // The process has ended, so its id must not be used again as if it were the running demo.
  demo_ = -1;
  EXPECT_NE(*code, 0);
}

TEST_F(DemoReal, WithoutX11ItSaysSoAndOpensNoVideo) {
  // Qt on a platform that cannot embed: the program tells why instead of playing.
  StartDemo({clip_}, {"DISPLAY=", "QT_QPA_PLATFORM=offscreen"});
  const fs::path log = dir_ / "demo.log";
  auto text = [&] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The message appears some time after the start, so the output file is read repeatedly for up to
  // 15 seconds.
  ASSERT_TRUE(
      WaitFor([&] { return text().find("Qt runs on \"offscreen\"") != std::string::npos; }, 15s))
      << text();
  EXPECT_NE(text().find("libvlc can only show video in an X11 window"), std::string::npos);
  EXPECT_NE(text().find("shows video only in X11 windows"), std::string::npos);
  // A wait of zero asks once whether the process has ended. It must still be running, held by its
  // message box.
  EXPECT_FALSE(WaitForExit(demo_, 0s).has_value()) << "the message box is not waiting";
}

}  // namespace
