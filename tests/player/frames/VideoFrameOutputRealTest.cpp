// The frames path with the installed libvlc on Qt's offscreen platform, with no display server:
// frames of the clip's size and moving content, a size change mid-stream, a media without
// video, and media players destroyed while playing and while paused.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <set>

#include "tests/player/frames/RealFrames.h"

namespace MardelFramesTest {
namespace {

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

class RealFramesOffscreen : public RealFrames {
 protected:
  static void SetUpTestSuite() {
    // Nothing to draw into: libvlc finds no X server and no Wayland compositor.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    RealFrames::SetUpTestSuite();
  }
  void SetUp() override { ASSERT_EQ(QGuiApplication::platformName(), "offscreen"); }
};

TEST_F(RealFramesOffscreen, FramesOfTheClipsSizeAndMovingContentReachTheSink) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying(SampleClip(MardelSamples::kFrames320x240_4s)));
  ASSERT_TRUE(WaitForFrames(log, 25)) << log.Count() << " frames";
  libvlc_media_player_stop(player);
  EXPECT_EQ(output.Statistics().openOutputs, 0);  // libvlc closed its video output
  output.Detach();
  libvlc_media_player_release(player);

  const auto frames = log.Frames();
  std::set<quint64> digests;
  for (const FrameSeen& frame : frames) {
    EXPECT_EQ(frame.size, QSize(320, 240));
    digests.insert(frame.digest);
  }
  EXPECT_GT(digests.size(), frames.size() / 2) << "the picture hardly moves";
  EXPECT_GE(frames.back().startTime, frames.front().startTime);
  EXPECT_LT(frames.back().startTime, 5000000);  // within the clip
  const auto stats = output.Statistics();
  EXPECT_EQ(stats.delivered, frames.size());
  EXPECT_GE(stats.formats, 1u);
  EXPECT_GT(stats.latencySamples, 0u);
}

TEST_F(RealFramesOffscreen, AClipOfTwoSizesGivesFramesOfBoth) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying(SampleClip(MardelSamples::kFramesTwoSizes_ts)));
  // While an MPEG-TS stream starts, nothing but the decoder knows the picture's height, and
  // libvlc offers the decoder's padded one (258 for 240): the first part may come at that.
  const auto first = [](const FrameSeen& frame) {
    return frame.size.width() == 320 && frame.size.height() >= 240 && frame.size.height() < 300;
  };
  const auto seenBoth = [&] {
    bool small = false, large = false;
    for (const FrameSeen& frame : log.Frames()) {
      small = small || first(frame);
      large = large || frame.size == QSize(640, 360);
    }
    return small && large;
  };
  EXPECT_TRUE(MardelTest::WaitFor(
      [&] { return seenBoth() || libvlc_media_player_get_state(player) == libvlc_Ended; },
      seconds(20)));
  EXPECT_TRUE(seenBoth());
  StopAndRelease();
  const auto frames = log.Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(first(frames.front()))
      << frames.front().size.width() << "x" << frames.front().size.height();
  EXPECT_EQ(frames.back().size, QSize(640, 360));
  EXPECT_EQ(output.Statistics().openOutputs, 0);
}

// A picture that libvlc decodes to RGB comes as 32-bit RGB with its colours.
TEST_F(RealFramesOffscreen, AnRgbClipComesAsRgbWithItsColours) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying(SampleClip(MardelSamples::kRgb320x240_3s_mkv)));
  ASSERT_TRUE(WaitForFrames(log, 5));
  const QVideoFrame frame = sink.videoFrame();
  StopAndRelease();
  EXPECT_EQ(frame.pixelFormat(), QVideoFrameFormat::Format_BGRX8888);
  const QImage image = frame.toImage();
  ASSERT_EQ(image.size(), QSize(320, 240));
  // testsrc2's bars, left to right: red, green, yellow, blue, magenta, cyan.
  const QColor red = image.pixelColor(30, 60), blue = image.pixelColor(185, 60);
  EXPECT_GT(red.red(), 200);
  EXPECT_LT(red.blue(), 60);
  EXPECT_GT(blue.blue(), 200);
  EXPECT_LT(blue.red(), 60);
}

TEST_F(RealFramesOffscreen, AMediaWithoutVideoAgreesNoFormat) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying(SampleClip(MardelSamples::kSound440Hz_2s_m4a)));
  EXPECT_TRUE(WaitForState(player, libvlc_Ended));
  StopAndRelease();
  EXPECT_EQ(output.Statistics().formats, 0u);
  EXPECT_EQ(output.Statistics().delivered, 0u);
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(RealFramesOffscreen, PauseSeekAndPlayAgainKeepTheFramesComing) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying(SampleClip(MardelSamples::kFrames320x240_10s)));
  ASSERT_TRUE(WaitForFrames(log, 5));
  libvlc_media_player_set_pause(player, 1);
  ASSERT_TRUE(WaitForState(player, libvlc_Paused));
  libvlc_media_player_set_time(player, 7000);
  libvlc_media_player_set_pause(player, 0);
  ASSERT_TRUE(MardelTest::WaitFor(
      [&] {
        const auto frames = log.Frames();
        return !frames.empty() && frames.back().startTime >= 7000000;
      },
      seconds(15)))
      << "no frame after the seek";
  libvlc_media_player_stop(player);
  EXPECT_EQ(output.Statistics().openOutputs, 0);
  const std::size_t stopped = output.Statistics().delivered;
  ASSERT_EQ(libvlc_media_player_play(player), 0);  // the same player, its output still attached
  ASSERT_TRUE(MardelTest::WaitFor([&] { return output.Statistics().delivered > stopped + 5; },
                                  seconds(15)));
  StopAndRelease();
  EXPECT_EQ(output.Statistics().openOutputs, 0);
}

// Each cycle ends its media player another way: detached while playing then released,
// released while paused after the output went, or stopped first.
TEST_F(RealFramesOffscreen, MediaPlayersDestroyedWhilePlayingAndWhilePaused) {
  const QString clip = SampleClip(MardelSamples::kFrames320x240_10s);
  ASSERT_FALSE(clip.isEmpty());
  const char* count = std::getenv("MARDEL_FRAMES_CYCLES");
  const int cycles = count != nullptr ? std::atoi(count) : 6;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    SCOPED_TRACE(cycle);
    auto cycleOutput = std::make_unique<VideoFrameOutput>();
    cycleOutput->SetSink(&sink);
    const std::size_t before = log.Count();
    player = NewPlayer(clip, *cycleOutput);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(libvlc_media_player_play(player), 0);
    ASSERT_TRUE(WaitForFrames(log, before + 2));
    switch (cycle % 3) {
      case 0:  // detached while libvlc still shows pictures
        cycleOutput->Detach();
        libvlc_media_player_release(player);
        break;
      case 1: {  // paused, the output destroyed, then the player released
        libvlc_media_player_set_pause(player, 1);
        ASSERT_TRUE(WaitForState(player, libvlc_Paused));
        EXPECT_EQ(cycleOutput->Statistics().openOutputs, 1);
        cycleOutput.reset();
        const std::size_t gone = log.Count();
        libvlc_media_player_release(player);
        // libvlc closed its video output with the player: no frame came after the output went.
        QCoreApplication::processEvents();
        EXPECT_EQ(log.Count(), gone);
        break;
      }
      default:
        libvlc_media_player_stop(player);
        cycleOutput->Detach();
        libvlc_media_player_release(player);
        break;
    }
    if (cycleOutput != nullptr) {
      EXPECT_EQ(cycleOutput->Statistics().openOutputs, 0);
      const std::size_t after = log.Count();
      cycleOutput.reset();
      EXPECT_EQ(log.Count(), after);
    }
  }
}

}  // namespace
}  // namespace MardelFramesTest
