// A player on a Qt platform other than xcb shows the video through libvlc's frames.
#include <QGuiApplication>

#include "player/classic/MouseOverlay.h"
#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Offscreen = FakePlayer;

TEST_F(Offscreen, PlayGoesThroughTheFramesPathWithoutAnyWindowForLibvlc) {
  Load("v3_0_20");
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  int raised = 0;
  player->OnMediaPlayerEncounteredError = [&](QObject*) { ++raised; };
  player->Play("file:///clip.mp4");
  EXPECT_EQ(raised, 0) << player->LastError();
  const std::vector<std::string> names = fake->CallNames();
  auto at = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  const auto end = static_cast<std::ptrdiff_t>(names.size());
  // The picture callbacks are set once, after the media and before play; no window at all.
  ASSERT_LT(at("libvlc_video_set_format_callbacks"), end);
  ASSERT_LT(at("libvlc_video_set_callbacks"), end);
  EXPECT_LT(at("libvlc_media_player_set_media"), at("libvlc_video_set_callbacks"));
  EXPECT_LT(at("libvlc_video_set_callbacks"), at("libvlc_media_player_play"));
  EXPECT_EQ(at("libvlc_media_player_set_xwindow"), end);
  EXPECT_EQ(player->VideoWindowHandle(), 0u);
  player->Play("file:///clip.mp4");
  EXPECT_EQ(Count(fake->CallNames(), "libvlc_video_set_callbacks"), 1u);
  EXPECT_EQ(Count(fake->CallNames(), "libvlc_media_player_play"), 2u);

  // libvlc has no window here: the mouse goes to the player whoever was asked for.
  player->SetMouseEventsHandler(mehVideoLAN);
  ASSERT_NE(player->MouseOverlay(), nullptr);
  EXPECT_EQ(player->MouseOverlay()->geometry(), player->rect());
}

}  // namespace
}  // namespace MardelPlayerTest
