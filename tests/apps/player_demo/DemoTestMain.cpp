// Test main for the player demo's windows: Qt on an X server of the program's own (Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/NativeDisplay.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/XvfbServer.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  const PrivateConfig config;
  XvfbServer xvfb;
  if (!xvfb.Started()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  Mardel::Platform::InitNativeDisplayThreads();
  int result = 0;
  {
    QApplication application(argc, argv);
    QApplication::setApplicationName("MardelPlayerDemo");
    result = RUN_ALL_TESTS();
  }
  return result;
}
