// An X server of the program's own, for the tests and benchmarks that play the sample clips:
// Xvfb on a free display, stopped at scope exit.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class XvfbServer {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;

  // Starts Xvfb with one screen of width x height pixels (24-bit colour), its output in the
  // log file (discarded by default), and points DISPLAY at it; Started() tells whether it
  // came up.
  explicit XvfbServer(int width = kWidth, int height = kHeight,
                      const std::string& log = "/dev/null") {
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      // The server ends with its program and holds none of its output, so a program that
      // dies never leaves a reader of that output waiting on an orphaned server.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
  }
  ~XvfbServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Started() const { return !display_.empty(); }
  // Whether the server came up, saying so on standard error when not; then Qt's platform is
  // xcb, on this server.
  bool StartedForQt() const {
    if (!Started()) {
      std::fprintf(stderr, "Xvfb did not start\n");
      return false;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
  }
  // The display name (":N"), empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
