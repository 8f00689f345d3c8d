// TMardelPlayer's native picture with the installed libvlc on the test's X server: the
// picture that follows the player's native window when Qt replaces it (a full-screen round
// trip as a top-level window and back).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "tests/player/RealPlayerFixture.h"
#include "tests/player/ScreenBars.h"

namespace {

using namespace MardelPlayerTest;

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

// The number of testsrc2 colour bars seen in the area of the screen, once five or more
// are there or the time is up.
int BarsIn(const QRect& area, const QString& name) {
  return BarsOnScreen(area, kOutput + "/" + name + ".png");
}

class NativeWindow : public RealPlayer {
 protected:
  void SetUp() override {
    clip = SampleClip(MardelSamples::kTone640x360_20s);
    ASSERT_FALSE(clip.isEmpty()) << "no sample clip";
    RealPlayer::SetUp();
  }
  QString clip;
};

TEST_F(NativeWindow, FullScreenRoundTripKeepsThePicture) {
  PlayClip(clip);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(BarsIn(Area(), "native-before"), 5);

  player->setWindowFlag(Qt::Window, true);
  player->showFullScreen();
  ASSERT_TRUE(
      WaitFor([&] { return player->isVisible() && player->isWindow(); }, milliseconds(2000)));
  EXPECT_GE(BarsIn(Area(), "native-full-screen"), 5) << "no picture while full screen";

  player->setWindowFlag(Qt::Window, false);
  player->showNormal();
  player->SetBounds(30, 30, 640, 360);
  ASSERT_TRUE(
      WaitFor([&] { return player->isVisible() && !player->isWindow(); }, milliseconds(2000)));
  EXPECT_GE(BarsIn(Area(), "native-after"), 5) << "no picture after the round trip";
  EXPECT_EQ(player->GetState(), libvlc_Playing);

  // A second round trip, then the player goes with its window while it plays.
  player->setWindowFlag(Qt::Window, true);
  player->showFullScreen();
  player->setWindowFlag(Qt::Window, false);
  player->showNormal();
  player->SetBounds(30, 30, 640, 360);
  EXPECT_GE(BarsIn(Area(), "native-after-second"), 5);
}

}  // namespace
