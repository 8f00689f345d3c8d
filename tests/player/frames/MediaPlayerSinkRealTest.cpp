// Mardel::MediaPlayer with a QVideoSink as its video output on Qt's offscreen platform: no
// display at all, and the program reads libvlc's frames (thumbnails, analysis).
#include <QGuiApplication>
#include <QImage>
#include <QVideoFrame>
#include <QVideoSink>
#include <set>

#include "player/multimedia/MediaPlayer.h"
#include "tests/player/frames/RealFrames.h"

namespace MardelFramesTest {
namespace {

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

TEST(MediaPlayerSink, FramesReachASinkWithTheClipsSizeAndMovingWithNoDisplay) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  const QString clip = SampleClip(MardelSamples::kFrames480x270_10s);
  ASSERT_FALSE(clip.isEmpty());
  QVideoSink sink;
  std::set<qint64> times;
  QSize size;
  QImage first, later;
  QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    size = frame.size();
    times.insert(frame.startTime());
    if (first.isNull())
      first = frame.toImage();
    else if (times.size() == 20)
      later = frame.toImage();
  });
  Mardel::MediaPlayer player;
  player.setVideoOutput(&sink);
  EXPECT_EQ(player.videoOutput(), &sink);
  player.setSource(QUrl::fromLocalFile(clip));
  player.play();
  ASSERT_TRUE(WaitFor([&] { return !later.isNull(); }, milliseconds(10000)))
      << "frames: " << times.size() << ", error: " << player.errorString().toStdString();
  EXPECT_EQ(size, QSize(480, 270));
  EXPECT_EQ(player.playbackState(), Mardel::MediaPlayer::PlayingState);
  // Twenty distinct pictures with their own time stamps, and the picture moves.
  EXPECT_GE(times.size(), 20u);
  EXPECT_NE(first, later);
  player.stop();
  ASSERT_TRUE(WaitFor([&] { return player.playbackState() == Mardel::MediaPlayer::StoppedState; },
                      milliseconds(3000)));
}

}  // namespace
}  // namespace MardelFramesTest
