// Test main for MediaPlayer's real tests: an X server of the program's own, and the one
// set-up call a program makes before QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "player/multimedia/MediaPlayer.h"
#include "tests/support/XvfbServer.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  XvfbServer xvfb;
  if (!xvfb.StartedForQt()) return 1;
  Mardel::initialize();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
