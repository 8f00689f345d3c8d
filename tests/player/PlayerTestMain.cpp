// Test main for player tests: Qt on an X server of the program's own (Xvfb), or on Qt's
// offscreen platform when built with MARDEL_TEST_OFFSCREEN.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/NativeDisplay.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/XvfbServer.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  const PrivateConfig config;
  std::unique_ptr<XvfbServer> xvfb;
#ifdef MARDEL_TEST_OFFSCREEN
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
#else
  xvfb = std::make_unique<XvfbServer>();
  if (!xvfb->Started()) {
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
  return result;
}
