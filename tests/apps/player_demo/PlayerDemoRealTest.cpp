// MardelPlayerDemo with the installed libvlc, driven as a user would with xdotool on an X
// server of the test's own, with a clip that ffmpeg makes.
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
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/DesktopTools.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/ProgramSuite.h"

// Sends the window the close request of a window manager's close button; false without display.
bool SendCloseRequest(unsigned long window);

namespace {

namespace fs = std::filesystem;

using namespace std::chrono_literals;
using namespace MardelTest;

// Binary mode keeps the CR characters that LogTexts checks for. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a saved log, checked for CR LF endings and stamps; the texts after the stamps.
std::vector<std::string> LogTexts(const std::string& saved, bool& allCrLf, bool& allStamped) {
  std::vector<std::string> texts;
  // An empty log counts as failed, and the last line needs its ending too.
  allCrLf = !saved.empty() && saved.size() >= 2 && saved.substr(saved.size() - 2) == "\r\n";
  allStamped = true;
  static const std::regex stamp("^[0-9]+ ms  ");
  std::size_t start = 0;
  while (start < saved.size()) {
    std::size_t end = saved.find('\n', start);
    // A last line without a line feed runs to the end of the text; start then moves past the size
    // and the loop ends.
    if (end == std::string::npos) end = saved.size();
    std::string line = saved.substr(start, end - start);
    // A line without CR clears the flag but still goes through the stamp check below.
    if (line.empty() || line.back() != '\r')
      allCrLf = false;
    else
      line.pop_back();
    std::smatch m;
    // From "12 ms  MouseClick" the suffix is "MouseClick". Lines without a stamp are left out, so
    // the result can have fewer entries than the log has lines.
    if (std::regex_search(line, m, stamp))
      texts.push_back(m.suffix());
    else
      allStamped = false;
    start = end + 1;
  }
  return texts;
}

std::int64_t Milliseconds(const std::string& hhmmss) {
  int h = 0, m = 0, s = 0, ms = 0;
  // The part after the dot is read as a whole number of milliseconds, so it needs three digits:
  // "00:00:05.250" gives 5250, but "00:00:05.25" would give 5025. Text that does not yield all
  // four numbers gives -1.
  if (std::sscanf(hhmmss.c_str(), "%d:%d:%d.%d", &h, &m, &s, &ms) != 4) return -1;
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

// Drives the program from outside: xdotool supplies mouse and keys, screenshots and the saved log
// supply the results. The positions are fixed offsets from the main window's corner, so Start has
// to run first and the window must stay where it was found.
class PlayerDemoReal : public ProgramSuite {
 protected:
  static void SetUpTestSuite() {
    SetUpProgramSuite("mardel-player-demo-real");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  }

  // Starts the program in the test's directory and finds its main window.
  void Start() {
    demo_ = Spawn({MARDEL_PLAYER_DEMO_PROGRAM}, (dir_ / "demo.log").string(), {}, dir_.string());
    ASSERT_GT(demo_, 0);
    // The title matches only until a clip is loaded, when the caption becomes the MRL; later steps
    // use the id kept in window_.
    window_ = FindWindow("^MardelPlayerDemo$");
    ASSERT_FALSE(window_.empty()) << "no main window";
    main_ = GeometryOf(window_);
    // The click offsets below hold for exactly this window size, so another size ends the test
    // setup here.
    ASSERT_EQ(main_.width, 543);
    ASSERT_EQ(main_.height, 575);
  }
  std::string FindWindow(const std::string& name) { return MardelTest::FindWindow(name, 15s); }
  bool Visible(const std::string& name) {
    return Shell("xdotool search --onlyvisible --name " + Quote(name)).has_value();
  }
  // Clicks at a point of the main window's client area.
  void Click(int x, int y, int button = 1) {
    ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(main_.x + x) + " " +
                      std::to_string(main_.y + y) + " click " + std::to_string(button)));
  }
  // The buttons: left column at x 8, right at 96, on the panel at 364; 75 x 25.
  void Press(int column, int y) { Click(364 + (column == 0 ? 8 : 96) + 37, y + 12); }
  // Without a window argument xdotool sends the keys to whatever has the focus, so the target must
  // be up and focused before the call.
  static void Key(const std::string& keys) { ASSERT_TRUE(Shell("xdotool key " + keys)); }

  std::string Shot(const std::string& name, const Geometry& area) {
    return MardelTest::Shot(dir_.string(), name, area);
  }
  static void Keep(const std::string& shot, const std::string& name) {
    fs::copy_file(shot, fs::path(MARDEL_TEST_SHOTS) / name, fs::copy_options::overwrite_existing);
  }
  // The video area in screen coordinates. Its offset 8, 45 is also what turns a click in the
  // window into the coordinates the player logs.
  Geometry Video() const { return {main_.x + 8, main_.y + 45, 348, 280}; }

  // The log's context menu "Save as" into the file; the saved text.
  std::string SaveLog(const std::string& name) {
    // The name must be new in the test's directory, since the wait below takes the file's
    // existence as a sign of saving. The two calls in the first test therefore use different
    // names.
    const fs::path file = dir_ / name;
    Click(9 + 120, 391 + 90, 3);
    std::this_thread::sleep_for(400ms);
    // With the menu just opened, the first Down marks the first entry and the second Down the
    // second, which Return then chooses. A change in the order of the menu's entries breaks this
    // step.
    Key("Down Down Return");
    const std::string dialog = FindWindow("^Save");
    EXPECT_FALSE(dialog.empty()) << "no save dialog";
    // A function that returns a value cannot use ASSERT, so it leaves by hand with an empty text,
    // which LogTexts reports as lacking CR LF.
    if (dialog.empty()) return {};
    std::this_thread::sleep_for(300ms);
    // Selects the suggested file name so that typing replaces it.
    Key("ctrl+a");
    EXPECT_TRUE(Shell("xdotool type --delay 5 " + Quote(file.string())));
    Key("Return");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(file) && !Visible("^Save"); }, 10s));
    // The file can exist before its content is complete; this gives the writing time to finish.
    std::this_thread::sleep_for(200ms);
    return ReadFile(file);
  }

  // Types the clip's path into the MRL field and presses Play.
  void TypeClipAndPlay() {
    Click(8 + 150, 20 + 10);
    Key("ctrl+a");
    ASSERT_TRUE(Shell("xdotool type --delay 5 " + Quote(clip_)));
    // Column 0 at y 10 is clicked at 364 + 8 + 37 = 409 and 10 + 12 = 22, the middle of a 75 x 25
    // button.
    Press(0, 10);
  }

  // Asks the window to close as a window manager's close button does.
  void CloseWindow() { ASSERT_TRUE(SendCloseRequest(std::strtoul(window_.c_str(), nullptr, 10))); }

  // The X window id as decimal text, as xdotool takes it; CloseWindow turns it into a number.
  std::string window_;
  Geometry main_;
};

TEST_F(PlayerDemoReal, TypePlayLogSaveSeekAfterPauseAndClose) {
  Start();
  ASSERT_NO_FATAL_FAILURE(TypeClipAndPlay());
  ASSERT_TRUE(WaitFor(
      [&] {
        return Shell("xdotool getwindowname " + window_).value_or("").find("clip.mp4") !=
               std::string::npos;
      },
      15s))
      << "the caption does not become the MRL";
  // Kept for the log check further down, where the MediaChanged line has to carry the same MRL.
  const std::string caption = Shell("xdotool getwindowname " + window_).value_or("");
  EXPECT_EQ(caption.rfind("file://", 0), 0u) << caption;
  ASSERT_TRUE(WaitFor([&] { return Mean(Shot("wait", Video())) > 0.2; }, 15s))
      << "the video area stays dark";
  std::this_thread::sleep_for(1500ms);
  // Two shots of the same area 600 ms apart must differ clearly; a still picture would also pass
  // the brightness check above.
  const std::string v1 = Shot("v1", Video());
  std::this_thread::sleep_for(600ms);
  EXPECT_GT(Differing(v1, Shot("v2", Video())), 2000) << "the picture does not move";
  Keep(Shot("main", main_), "player-demo-main.png");

  // A click on the video reaches the player's mouse events.
  Click(8 + 100, 45 + 60);
  // SnapShot writes the picture next to the program, named after it.
  const fs::path snapshot = fs::path(MARDEL_PLAYER_DEMO_PROGRAM).replace_extension(".png");
  // A picture left by an earlier run would satisfy the wait below at once. Removing a file that
  // does not exist is no error here.
  fs::remove(snapshot);
  Press(0, 273);
  // The size limit keeps a file that has just been created and is still empty from counting as the
  // snapshot.
  EXPECT_TRUE(WaitFor([&] { return fs::exists(snapshot) && fs::file_size(snapshot) > 1000; }, 10s))
      << snapshot;

  Press(0, 41);  // Pause
  std::this_thread::sleep_for(800ms);
  bool crlf = false, stamped = false;
  // Besides its checks, the number of these texts later marks where the second log's new lines
  // begin.
  const std::vector<std::string> texts = LogTexts(SaveLog("first.txt"), crlf, stamped);
  EXPECT_TRUE(crlf) << "lines do not end in CR LF";
  EXPECT_TRUE(stamped) << "a line without its stamp";
  auto has = [&](const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& t : lines)
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  };
  const std::string changed = "MediaPlayerMediaChanged: " + caption;
  EXPECT_TRUE(has(texts, changed)) << changed;
  // Prefixes, because the tails vary: the length may be 20.000 to 20.099 s and the time any value
  // below ten seconds. The mouse lines carry 100 and 60, the click's offset within the video area.
  for (const char* prefix :
       {"MediaPlayerOpening", "MediaPlayerPlaying", "MediaPlayerLengthChanged: 00:00:20.0",
        "MediaPlayerTimeChanged: 00:00:0", "MediaPlayerPositionChanged: 0.", "MediaPlayerPaused",
        "MediaPlayerSnapshotTaken: ", "MouseDown(100, 60)", "MouseClick", "MouseUp at 100,60"})
    EXPECT_TRUE(has(texts, prefix)) << prefix;

  // Drag the bar's handle from where the pause left it to three quarters of the length.
  std::int64_t length = 0, paused = 0;
  // Later lines overwrite earlier ones, so paused ends as the last time logged before the bar is
  // touched. 26 and 24 are the lengths of the two prefixes.
  for (const std::string& t : texts) {
    if (t.rfind("MediaPlayerLengthChanged: ", 0) == 0) length = Milliseconds(t.substr(26));
    if (t.rfind("MediaPlayerTimeChanged: ", 0) == 0) paused = Milliseconds(t.substr(24));
  }
  // Also keeps the division by length below from meeting zero or the -1 of an unreadable time.
  ASSERT_GT(length, 19000);
  const int left = 9, width = 346, handle = 15, barY = 337 + 1 + 12;
  // The handle's centre travels 346 - 15 = 331 pixels, starting at 9 + 7 = 16. Paused at 5000 of
  // 20000 ms it stands at 16 + 82 = 98, and three quarters is 16 + 248 = 264. The press has to hit
  // the handle for the drag to start from it.
  const int from = left + handle / 2 + static_cast<int>((width - handle) * paused / length);
  const int to = left + handle / 2 + (width - handle) * 3 / 4;
  std::ostringstream drag;
  // Press, moves and release go into one xdotool command, so the button stays down for the whole
  // way.
  drag << "xdotool mousemove " << main_.x + from << " " << main_.y + barY << " mousedown 1";
  for (int x = from; x <= to; x += 20)
    drag << " mousemove " << main_.x + x << " " << main_.y + barY;
  // The steps of 20 pixels can stop short of the target, so the last move goes to it exactly.
  drag << " mousemove " << main_.x + to << " " << main_.y + barY << " mouseup 1";
  ASSERT_TRUE(Shell(drag.str()));
  std::this_thread::sleep_for(800ms);
  const std::vector<std::string> after = LogTexts(SaveLog("second.txt"), crlf, stamped);
  EXPECT_TRUE(crlf);
  std::int64_t latest = 0;
  // The second log repeats the first one's lines, so the search starts behind them and sees only
  // what came after the first save.
  for (std::size_t i = texts.size(); i < after.size(); ++i)
    if (after[i].rfind("MediaPlayerTimeChanged: ", 0) == 0)
      latest = std::max(latest, Milliseconds(after[i].substr(24)));
  // Three quarters of 20 s is 15 s, while the pause came in the first seconds, so a time beyond
  // the half shows that the drag moved the position.
  EXPECT_GT(latest, length / 2) << "dragging the bar after Pause did not seek";
  EXPECT_LT(latest, length);

  CloseWindow();
  const std::optional<int> code = WaitForEnd(demo_, 5s, "the close request");
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the window was closed";
  EXPECT_EQ(*code, 0);
}

TEST_F(PlayerDemoReal, FullScreenAndBackKeepPlayingAndEachDialogClosesByItsKeys) {
  Start();
  ASSERT_NO_FATAL_FAILURE(TypeClipAndPlay());
  ASSERT_TRUE(WaitFor([&] { return Mean(Shot("wait", Video())) > 0.2; }, 15s));

  // Full screen: the message first, Enter closes it; any character key ends full screen.
  Press(1, 273);
  // The message has to be up and focused before Return is sent, or the key would go elsewhere.
  std::this_thread::sleep_for(800ms);
  Key("Return");
  const Geometry screen{0, 0, kScreenWidth, kScreenHeight};
  ASSERT_TRUE(WaitFor([&] { return Mean(Shot("full", screen)) > 0.2; }, 10s))
      << "the full-screen window shows no video";
  const std::string f1 = Shot("f1", screen);
  std::this_thread::sleep_for(600ms);
  const std::string f2 = Shot("f2", screen);
  EXPECT_GT(Differing(f1, f2), 5000) << "the full-screen picture does not move";
  ASSERT_TRUE(Shell("convert " + Quote(f2) + " -resize 50% " + Quote((dir_ / "fs.png").string())));
  Keep((dir_ / "fs.png").string(), "player-demo-fullscreen.png");
  Key("Left");  // no character: stays
  std::this_thread::sleep_for(400ms);
  EXPECT_GT(Mean(Shot("still", {0, 0, 300, 200})), 0.2) << "a key without a character closed it";
  Key("q");
  std::this_thread::sleep_for(800ms);
  // Uses the geometry read in Start, so the video must come back to the same place on the screen.
  const std::string b1 = Shot("b1", Video());
  std::this_thread::sleep_for(600ms);
  const std::string b2 = Shot("b2", Video());
  EXPECT_GT(Mean(b1), 0.2) << "the video did not come back into the window";
  EXPECT_GT(Differing(b1, b2), 2000) << "the video stopped after full screen";
  Keep(Shot("back", main_), "player-demo-after-fullscreen.png");

  // One pass of the loop: column and y go to Press, title is a pattern for the window search.
  // Without a stays key that check is skipped, and without a shot name no picture is kept.
  struct DialogCase {
    int column, y;
    const char* title;
    const char* stays;   // a key that must not close it, or nothing
    const char* closes;  // the key that closes it
    const char* shot;
  };
  // The equalizer dialog is listed twice because each pass ends with the dialog closed, and both
  // Return and Escape have to close it. The output-device dialog must ignore Escape.
  for (const DialogCase& d : std::vector<DialogCase>{
           {0, 521, "^Video Adjust$", nullptr, "Escape", "player-demo-video-adjust.png"},
           {1, 428, "^Set Equalizer Preset$", nullptr, "Return", "player-demo-equalizer.png"},
           {1, 428, "^Set Equalizer Preset$", nullptr, "Escape", nullptr},
           {0, 428, "^Select output device$", "Escape", "Return",
            "player-demo-output-device.png"}}) {
    Press(d.column, d.y);
    const std::string dialog = FindWindow(d.title);
    ASSERT_FALSE(dialog.empty()) << d.title;
    std::this_thread::sleep_for(300ms);
    if (d.shot != nullptr) Keep(Shot("dialog", GeometryOf(dialog)), d.shot);
    if (d.stays != nullptr) {
      // Waits for the focus to arrive before the key is sent, so that the key reaches the dialog
      // and not the main window.
      ASSERT_TRUE(Shell("xdotool windowfocus --sync " + dialog + " key " + d.stays));
      // Gives the dialog time to close, so that the check does not pass merely by being too early.
      std::this_thread::sleep_for(500ms);
      EXPECT_TRUE(Visible(d.title)) << d.title << " closed on " << d.stays;
    }
    ASSERT_TRUE(Shell("xdotool windowfocus --sync " + dialog + " key " + d.closes));
    EXPECT_TRUE(WaitFor([&] { return !Visible(d.title); }, 5s))
        << d.title << " stays on " << d.closes;
  }

  CloseWindow();
  const std::optional<int> code = WaitForExit(demo_, 5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the window was closed";
  // The program has ended, so its process id must not be used for it any more.
  demo_ = -1;
  EXPECT_EQ(*code, 0);
}

}  // namespace
