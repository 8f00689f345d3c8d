// Looking at a program's windows as a user sees them, for tests that drive a program on an X
// server of their own: windows found with xdotool, screenshots compared with ImageMagick.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/ProcessTools.h"

namespace MardelTest {

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Ends the program unless it has ended by itself, and reaps it.
inline void EndProgram(pid_t pid) {
  if (pid > 0 && !WaitForExit(pid, Clock::duration::zero())) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

// Waits up to the limit for the program to end and prints how long that took after what was
// asked of it. The exit status, or nothing while it still runs; pid becomes -1 once it ended.
inline std::optional<int> WaitForEnd(pid_t& pid, Clock::duration limit, const std::string& after) {
  const auto asked = Clock::now();
  const std::optional<int> code = WaitForExit(pid, limit);
  if (code) {
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    std::printf("ended %lld ms after %s\n", static_cast<long long>(took.count()), after.c_str());
    pid = -1;
  }
  return code;
}

// The id of a visible window whose name matches the pattern, once one is there; empty when
// none comes within the limit.
inline std::string FindWindow(const std::string& name, Clock::duration limit) {
  std::string id;
  WaitFor(
      [&] {
        auto found = Shell("xdotool search --onlyvisible --name " + Quote(name));
        if (found && !found->empty()) id = found->substr(0, found->find('\n'));
        return !id.empty();
      },
      limit);
  return id;
}

// The window's place and size on the screen; zeros when xdotool cannot tell.
inline Geometry GeometryOf(const std::string& window) {
  Geometry g;
  std::istringstream lines(Shell("xdotool getwindowgeometry --shell " + window).value_or(""));
  std::string line;
  while (std::getline(lines, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

// A screenshot of the whole screen cropped to the area, written as <directory>/<name>.png;
// returns that file. Each step that fails is a test failure.
inline std::string Shot(const std::string& directory, const std::string& name,
                        const Geometry& area) {
  const std::string full = directory + "/" + name + "-root.png";
  const std::string file = directory + "/" + name + ".png";
  std::ostringstream crop;
  crop << area.width << "x" << area.height << "+" << area.x << "+" << area.y;
  EXPECT_TRUE(Shell("import -window root " + Quote(full)).has_value());
  EXPECT_TRUE(Shell("convert " + Quote(full) + " -crop " + crop.str() + " +repage " + Quote(file))
                  .has_value());
  return file;
}

// The image's mean brightness, 0 to 1.
inline double Mean(const std::string& file) {
  return std::atof(
      Shell("convert " + Quote(file) + " -format '%[fx:mean]' info:").value_or("0").c_str());
}

// The number of pixels that differ between two images of one size, or -1.
inline long Differing(const std::string& a, const std::string& b) {
  // compare writes its figure to standard error and exits 1 when the images differ.
  const std::string out =
      Shell("compare -metric AE " + Quote(a) + " " + Quote(b) + " null: 2>&1; true").value_or("");
  char* end = nullptr;
  const long count = std::strtol(out.c_str(), &end, 10);
  return end != out.c_str() ? count : -1;
}

}  // namespace MardelTest
