// Test main for player tests: Qt on an X server of the program's own (Xvfb), or on Qt's
// offscreen platform when built with MARDEL_TEST_OFFSCREEN.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/NativeDisplay.h"

namespace {

pid_t xvfb = -1;

#ifndef MARDEL_TEST_OFFSCREEN

// Starts Xvfb on a free display and points DISPLAY at it; false when it does not start.
bool StartXvfb() {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  xvfb = ::fork();
  if (xvfb == 0) {
    ::close(fds[0]);
    // The server ends with the test program and holds none of its output, so a test that
    // dies never leaves CTest waiting on an orphaned server.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string display;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') display += c;
  ::close(fds[0]);
  if (display.empty()) return false;
  ::setenv("DISPLAY", (":" + display).c_str(), 1);
  return true;
}

#endif

void StopXvfb() {
  if (xvfb <= 0) return;
  ::kill(xvfb, SIGTERM);
  ::waitpid(xvfb, nullptr, 0);
  xvfb = -1;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
#ifdef MARDEL_TEST_OFFSCREEN
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
#else
  if (!StartXvfb()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  Mardel::Platform::InitNativeDisplayThreads();
#endif
  int result = 0;
  {
    QApplication application(argc, argv);
    result = RUN_ALL_TESTS();
  }
  StopXvfb();
  return result;
}
