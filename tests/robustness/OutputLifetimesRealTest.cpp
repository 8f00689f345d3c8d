// Video outputs that go and change under MediaPlayers playing with the installed libvlc: the
// frames path then a native window, a sink deleted while it gets frames, an output let go
// and deleted right after play(), and a player deleted while libvlc draws into its window.
#include <QVBoxLayout>
#include <QVideoSink>
#include <QWidget>

#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/VideoWidget.h"
#include "tests/player/RealPlayerFixture.h"

namespace MardelSoak {
namespace {

using Mardel::MediaPlayer;
using Mardel::VideoWidget;
using MardelPlayerTest::WaitFor;
using std::chrono::milliseconds;
using MP = MediaPlayer;

class OutputLifetimes : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = MardelPlayerTest::SampleClip(MardelSamples::kTone320x240_2s);
    ASSERT_FALSE(clip.isEmpty());
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, 400, 300);
    window->show();
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }, milliseconds(3000)));
  }
  void TearDown() override {
    EXPECT_TRUE(Mardel::WaitForReleasedPlayers(20000));
    window.reset();
  }
  std::unique_ptr<MP> NewPlayer() {
    auto player = std::make_unique<MP>();
    Mardel::TStringList& options = *Mardel::MediaPlayerPrivate::Of(*player).Core().FStartOptions;
    options.Add("--aout=alsa");
    options.Add("--alsa-audio-device=null");
    player->setSource(QUrl::fromLocalFile(clip));
    return player;
  }
  bool Reaches(MP& player, MP::PlaybackState state, int ms = 8000) {
    return WaitFor([&] { return player.playbackState() == state; }, milliseconds(ms));
  }

  QString clip;
  std::unique_ptr<QWidget> window;
};

// Frames to the end, then a native window: plain libvlc falls back to its text-art output
// there and crashes; the player takes a new media player and plays on.
TEST_F(OutputLifetimes, FramesToTheEndThenANativeWindowPlays) {
  auto player = NewPlayer();
  QVideoSink sink;
  player->setVideoOutput(&sink);
  player->play();
  ASSERT_TRUE(
      WaitFor([&] { return player->mediaStatus() == MP::EndOfMedia; }, milliseconds(10000)));
  auto* widget = new VideoWidget(window.get(), VideoWidget::NativeWindowPath);
  (new QVBoxLayout(window.get()))->addWidget(widget);
  player->setVideoOutput(widget);
  player->play();
  ASSERT_TRUE(Reaches(*player, MP::PlayingState));
  ASSERT_TRUE(WaitFor([&] { return player->position() > 500; }, milliseconds(5000)));
  player.reset();
}

// A sink made after its player goes first, while frames flow into it.
TEST_F(OutputLifetimes, ASinkDeletedWhileFramesFlowIsLetGo) {
  auto player = NewPlayer();
  auto sink = std::make_unique<QVideoSink>();
  int frames = 0;
  QObject::connect(sink.get(), &QVideoSink::videoFrameChanged, [&] { ++frames; });
  player->setVideoOutput(sink.get());
  player->play();
  ASSERT_TRUE(WaitFor([&] { return frames > 3; }, milliseconds(8000)));
  sink.reset();
  EXPECT_EQ(player->videoOutput(), nullptr);
  player->stop();
  player->play();  // sound only now
  ASSERT_TRUE(Reaches(*player, MP::PlayingState));
}

// play(); setVideoOutput(nullptr); delete output: the start takes no output.
TEST_F(OutputLifetimes, AnOutputLetGoAndDeletedRightAfterPlay) {
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind);
    auto player = NewPlayer();
    QObject* output = kind == 0 ? static_cast<QObject*>(new QVideoSink)
                                : new VideoWidget(window.get(), VideoWidget::FramesPath);
    player->setVideoOutput(output);
    player->play();
    player->setVideoOutput(nullptr);
    delete output;
    ASSERT_TRUE(Reaches(*player, MP::PlayingState));
  }
}

// A player deleted while libvlc draws into its native window, then the window at once.
TEST_F(OutputLifetimes, APlayerThenItsWindowDeletedWhilePlaying) {
  for (int round = 0; round < 3; ++round) {
    auto player = NewPlayer();
    auto* widget = new VideoWidget(window.get(), VideoWidget::NativeWindowPath);
    widget->setGeometry(0, 0, 320, 180);
    widget->show();
    player->setVideoOutput(widget);
    player->play();
    ASSERT_TRUE(Reaches(*player, MP::PlayingState));
    player.reset();
    delete widget;
  }
}

}  // namespace
}  // namespace MardelSoak
