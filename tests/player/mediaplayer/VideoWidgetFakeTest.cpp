// VideoWidget against the fake libvlc: the fill modes as libvlc's aspect ratio and crop, given
// before each play and at once while playing, no mouse or key input for libvlc, and the
// reference the widget keeps to the player drawing into it.
#include <gtest/gtest.h>

#include <QUrl>

#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/VideoWidget.h"
#include "player/multimedia/VideoWidget_p.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/mediaplayer/MediaPlayerFakeFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;

TEST(PictureFill, ModesBecomeLibvlcsAspectRatioAndCrop) {
  struct Case {
    Qt::AspectRatioMode mode;
    QSize pixels;
    std::string aspectRatio, crop;
  };
  const Case cases[] = {
      {Qt::KeepAspectRatio, {640, 360}, "", ""},
      {Qt::IgnoreAspectRatio, {640, 360}, "16:9", ""},
      {Qt::KeepAspectRatioByExpanding, {640, 360}, "", "16:9"},
      {Qt::IgnoreAspectRatio, {641, 359}, "641:359", ""},
      {Qt::KeepAspectRatioByExpanding, {1280, 1024}, "", "5:4"},
      {Qt::IgnoreAspectRatio, {0, 360}, "", ""},  // nothing to fill yet
  };
  for (const Case& c : cases) {
    const PictureFill fill = PictureFillFor(c.mode, c.pixels);
    EXPECT_EQ(fill.aspectRatio, c.aspectRatio) << c.pixels.width() << "x" << c.pixels.height();
    EXPECT_EQ(fill.crop, c.crop) << c.pixels.width() << "x" << c.pixels.height();
  }
}

class FakeVideoWidget : public MediaPlayerFake {
 protected:
  void SetUp() override {
    AttachFake();
    if (fake == nullptr) return;
    fake->ClearCalls();
    widget = std::make_unique<VideoWidget>(nullptr, VideoWidget::NativeWindowPath);
    widget->resize(640, 360);
    widget->show();
    player = std::make_unique<MP>();
    player->setVideoOutput(widget.get());
  }
  void TearDown() override {
    player.reset();
    widget.reset();
    MediaPlayerFake::TearDown();
  }
  std::vector<std::string> Last(const std::string& name) { return fake->CallsOf(name).back().args; }
  void Play() {
    player->setSource(QUrl("file:///clip.mp4"));
    player->play();
    WaitForCalls("libvlc_media_player_play", 1);
    playerArg = Last("libvlc_media_player_play")[0];
  }

  std::unique_ptr<VideoWidget> widget;
  std::unique_ptr<MP> player;
  std::string playerArg;
};

TEST_F(FakeVideoWidget, TheFillGoesToLibvlcBeforePlayAndAtOnceWhilePlaying) {
  widget->setAspectRatioMode(Qt::IgnoreAspectRatio);
  Play();
  ASSERT_FALSE(HasFatalFailure());
  // Given with the window, before the play.
  const auto names = fake->CallNames();
  const auto at = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_LT(at("libvlc_media_player_set_xwindow"), at("libvlc_video_set_aspect_ratio"));
  EXPECT_LT(at("libvlc_video_set_aspect_ratio"), at("libvlc_media_player_play"));
  EXPECT_EQ(Last("libvlc_video_set_aspect_ratio"),
            (std::vector<std::string>{playerArg, "\"16:9\""}));
  EXPECT_EQ(Last("libvlc_video_set_crop_geometry"), (std::vector<std::string>{playerArg, "nil"}));
  // libvlc takes neither the mouse nor the keys: they are the widget's.
  EXPECT_EQ(Last("libvlc_video_set_mouse_input").at(1), "0");
  EXPECT_EQ(Last("libvlc_video_set_key_input").at(1), "0");

  // While playing, on the UI thread, at once.
  widget->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
  EXPECT_EQ(Last("libvlc_video_set_aspect_ratio"), (std::vector<std::string>{playerArg, "nil"}));
  EXPECT_EQ(Last("libvlc_video_set_crop_geometry"),
            (std::vector<std::string>{playerArg, "\"16:9\""}));
  widget->resize(400, 300);
  EXPECT_EQ(Last("libvlc_video_set_crop_geometry"),
            (std::vector<std::string>{playerArg, "\"4:3\""}));
  const std::size_t crops = fake->CallsOf("libvlc_video_set_crop_geometry").size();
  widget->resize(800, 600);  // the same ratio: nothing to tell libvlc
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_crop_geometry").size(), crops);
  widget->setAspectRatioMode(Qt::KeepAspectRatio);
  EXPECT_EQ(Last("libvlc_video_set_aspect_ratio"), (std::vector<std::string>{playerArg, "nil"}));
  EXPECT_EQ(Last("libvlc_video_set_crop_geometry"), (std::vector<std::string>{playerArg, "nil"}));
}

TEST_F(FakeVideoWidget, TheWidgetsReferenceToThePlayerGoesWithThePlayer) {
  Play();
  ASSERT_FALSE(HasFatalFailure());
  MardelFake::Object* mediaPlayer = fake->ObjectsOf("media_player").back();
  EXPECT_EQ(mediaPlayer->references, 2) << "the player's and the widget's";
  player.reset();
  ASSERT_TRUE(WaitForReleasedPlayers());  // the release ends on the player's worker
  EXPECT_EQ(mediaPlayer->references, 0);
  // A fill changed afterwards calls libvlc no more.
  const std::size_t calls = fake->CallsOf("libvlc_video_set_aspect_ratio").size();
  widget->setAspectRatioMode(Qt::IgnoreAspectRatio);
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_aspect_ratio").size(), calls);
}

TEST_F(FakeVideoWidget, FullScreenIsAWindowOfItsOwnAndBackInItsPlace) {
  QWidget window;
  window.resize(700, 420);
  auto* inside = new VideoWidget(&window, VideoWidget::NativeWindowPath);
  inside->setGeometry(30, 30, 640, 360);
  window.show();
  std::vector<bool> changes;
  QObject::connect(inside, &VideoWidget::fullScreenChanged,
                   [&](bool on) { changes.push_back(on); });
  inside->setFullScreen(true);
  EXPECT_TRUE(inside->isFullScreen());
  EXPECT_TRUE(inside->isWindow());
  EXPECT_EQ(inside->parentWidget(), &window);
  inside->setFullScreen(true);  // already
  inside->setProperty("fullScreen", false);
  EXPECT_FALSE(inside->isFullScreen());
  EXPECT_FALSE(inside->isWindow());
  EXPECT_EQ(inside->geometry(), QRect(30, 30, 640, 360));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // A window's own full screen, asked from outside, is signalled too.
  changes.clear();
  QObject::connect(widget.get(), &VideoWidget::fullScreenChanged,
                   [&](bool on) { changes.push_back(on); });
  widget->showFullScreen();
  widget->showNormal();
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(widget->isWindow());
}

}  // namespace
}  // namespace MardelPlayerTest
