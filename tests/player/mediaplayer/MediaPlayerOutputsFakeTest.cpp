// Video outputs of a MediaPlayer against the fake libvlc: deleted, replaced, shared and reused
// in any order relative to their players, playing or not, and the move from the frames path
// to a native window.
#include <QSignalSpy>
#include <QVideoSink>
#include <QVideoWidget>
#include <atomic>
#include <functional>
#include <thread>

#include "player/multimedia/VideoWidget.h"
#include "tests/player/mediaplayer/MediaPlayerFakeFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;

struct OutputKind {
  const char* name;
  std::function<QObject*()> make;
  bool native;
};

const OutputKind kOutputs[] = {
    {"QVideoSink", [] { return static_cast<QObject*>(new QVideoSink); }, false},
    {"QVideoWidget", [] { return static_cast<QObject*>(new QVideoWidget); }, false},
    {"frames VideoWidget",
     [] { return static_cast<QObject*>(new VideoWidget(nullptr, VideoWidget::FramesPath)); },
     false},
    {"native VideoWidget",
     [] { return static_cast<QObject*>(new VideoWidget(nullptr, VideoWidget::NativeWindowPath)); },
     true},
};

void PrintTo(const OutputKind& kind, std::ostream* out) { *out << kind.name; }

class Outputs : public MediaPlayerFake, public ::testing::WithParamInterface<OutputKind> {};

// The output goes while the player plays into it: the player lets go of it (a native window
// after libvlc stopped drawing into it), and the next play shows no video.
TEST_P(Outputs, DeletedWhilePlayingIsLetGo) {
  MP player;
  QObject* output = GetParam().make();
  player.setVideoOutput(output);
  Start(player);
  QSignalSpy changed(&player, &MP::videoOutputChanged);
  const std::size_t stops = Count("libvlc_media_player_stop");
  delete output;
  EXPECT_EQ(player.videoOutput(), nullptr);
  EXPECT_EQ(changed.size(), 1);
  if (GetParam().native) {
    EXPECT_GT(Count("libvlc_media_player_stop"), stops);
  }
  const std::size_t bound =
      Count("libvlc_video_set_callbacks") + Count("libvlc_media_player_set_xwindow");
  Start(player, "file:///clips/b.mp4");
  EXPECT_TRUE(Has(LastMediaOptions(), ":no-video"));
  EXPECT_EQ(Count("libvlc_video_set_callbacks") + Count("libvlc_media_player_set_xwindow"), bound);
}

// Locals in their usual order: the output made after its player goes first, while playing.
TEST_P(Outputs, MadeAfterThePlayerGoesFirst) {
  MP player;
  std::unique_ptr<QObject> output(GetParam().make());
  player.setVideoOutput(output.get());
  Start(player);
  output.reset();
}

// The player switches to another output and goes; the first output, given to a new player and
// then deleted, never calls libvlc on the released media player.
TEST_P(Outputs, LeftByADeletedPlayerServesTheNextOne) {
  QObject* output = GetParam().make();
  {
    MP first;
    first.setVideoOutput(output);
    Start(first);
    QVideoSink other;
    first.setVideoOutput(&other);
    first.stop();
  }
  MP second;
  second.setVideoOutput(output);
  Start(second);
  delete output;
}

// One output shared by two playing players, deleted before, between or after them.
TEST_P(Outputs, SharedByTwoPlayersInAnyOrder) {
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    QObject* output = GetParam().make();
    auto first = std::make_unique<MP>();
    auto second = std::make_unique<MP>();
    first->setVideoOutput(output);
    second->setVideoOutput(output);
    Start(*first);
    Start(*second);
    if (order == 0) delete output;
    first.reset();
    if (order == 1) delete output;
    second.reset();
    if (order == 2) delete output;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Outputs, ::testing::ValuesIn(kOutputs), [](const auto& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

// play(); setVideoOutput(nullptr); delete output, while the worker is still before the start:
// the start takes the output of its own moment, none.
TEST_F(MediaPlayerFake, OutputDeletedBeforeTheWorkerStartsIsNotUsed) {
  std::atomic<bool> hold{true};
  std::atomic<bool> held{false};
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_get_state, [&](libvlc_media_player_t*) {
    held = true;
    while (hold.load()) std::this_thread::sleep_for(milliseconds(1));
    return libvlc_Stopped;
  });
  MP player;
  auto* sink = new QVideoSink;
  player.setVideoOutput(sink);
  player.setSource(QUrl("file:///clips/a.mp4"));
  player.play();
  ASSERT_TRUE(WaitFor([&] { return held.load(); }, milliseconds(5000)));
  player.setVideoOutput(nullptr);
  delete sink;
  hold = false;
  ASSERT_TRUE(WaitFor([&] { return Count("libvlc_media_player_play") == 1; }, milliseconds(5000)));
  EXPECT_EQ(Count("libvlc_video_set_callbacks"), 0u);
  EXPECT_TRUE(Has(LastMediaOptions(), ":no-video"));
  player.stop();
  // The hook refers to this test's variables until the player's release is done.
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_state, libvlc_Stopped);
}

// From the frames path to a native window: libvlc's memory output stays with a media player,
// so the native window gets a new one.
TEST_F(MediaPlayerFake, NativeWindowAfterFramesGetsANewMediaPlayer) {
  MP player;
  QVideoSink sink;
  player.setVideoOutput(&sink);
  Start(player);
  VideoWidget widget(nullptr, VideoWidget::NativeWindowPath);
  widget.show();
  player.setVideoOutput(&widget);
  Start(player, "file:///clips/b.mp4");
  const auto players = fake->ObjectsOf("media_player");
  ASSERT_EQ(players.size(), 2u);
  EXPECT_LE(players[0]->references, 0);
  const auto windows = fake->CallsOf("libvlc_media_player_set_xwindow");
  ASSERT_FALSE(windows.empty());
  EXPECT_EQ(windows.back().args[0], Id(players[1]));
  // The new media player has the events: a Playing of it reaches the player.
  fake->RaiseOnThread(players[1]->eventManager, {[] {
                        libvlc_event_t e{};
                        e.type = libvlc_MediaPlayerPlaying;
                        return e;
                      }()});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(player.playbackState(), MP::PlayingState);
  player.stop();
}

}  // namespace
}  // namespace MardelPlayerTest
