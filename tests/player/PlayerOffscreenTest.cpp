// A player on a Qt platform other than xcb cannot embed libvlc's video.
#include <QGuiApplication>

#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Offscreen = FakePlayer;

TEST_F(Offscreen, PlayRaisesTheErrorEventAndStartsNoLibvlc) {
  Load("v3_0_20");
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  int raised = 0;
  player->OnMediaPlayerEncounteredError = [&](QObject* sender) {
    EXPECT_EQ(sender, player);
    ++raised;
  };
  player->Play("file:///clip.mp4");
  EXPECT_EQ(raised, 1);
  EXPECT_NE(player->LastError().find("\"offscreen\""), std::string::npos) << player->LastError();
  EXPECT_NE(player->LastError().find("xcb"), std::string::npos);
  EXPECT_TRUE(fake->CallNames().empty());
  player->Play("file:///clip.mp4");
  EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace MardelPlayerTest
