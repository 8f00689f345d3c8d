// The frames path with the installed libvlc: an instance made through the binding, media
// players playing ffmpeg-made clips into a VideoFrameOutput, and what reached its sink.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSize>
#include <QVideoFrame>
#include <QVideoSink>
#include <chrono>
#include <string>
#include <vector>

#include "binding/MardelUnit.h"
#include "player/video/VideoFrameOutput_p.h"
#include "tests/player/frames/SinkLog.h"
#include "tests/support/ProcessTools.h"
#include "tests/support/QtTestTools.h"

namespace MardelFramesTest {

using namespace Mardel;
using std::chrono::milliseconds;
using std::chrono::seconds;

using MardelQtTest::SampleClip;
using MardelQtTest::WaitFor;

// What one frame showed: its size, its time and a digest of its first plane.
struct FrameSeen {
  QSize size;
  qint64 startTime = 0;
  quint64 digest = 0;
};

// The frame's size, time and digest.
inline FrameSeen SeeFrame(const QVideoFrame& shown) {
  QVideoFrame frame = shown;
  FrameSeen seen{frame.size(), frame.startTime(), 0};
  if (frame.map(QVideoFrame::ReadOnly)) {
    const uchar* bits = frame.bits(0);
    const int stride = frame.bytesPerLine(0);
    for (int y = 0; y < frame.height(); y += 3)
      for (int x = 0; x < frame.width(); x += 3)
        seen.digest = seen.digest * 1099511628211ull + bits[y * stride + x];
    frame.unmap();
  }
  return seen;
}

// Records every frame a sink receives, on libvlc's thread.
class FrameLog : public SinkLog<FrameSeen> {
 public:
  explicit FrameLog(QVideoSink* sink) : SinkLog(sink, SeeFrame) {}
};

// The installed libvlc for the whole suite; per test a sink, its log and an output into it,
// and the media player that a test plays through them.
class RealFrames : public ::testing::Test {
 protected:
  RealFrames() { output.SetSink(&sink); }

  static void SetUpTestSuite() {
    LoadLibvlcFromInstallDir();
    ASSERT_EQ(LibvlcLoadError, "");
    const char* const args[] = {"--quiet", "--aout=adummy", "--no-video-title-show",
                                "--no-snapshot-preview"};
    instance = libvlc_new(static_cast<int>(std::size(args)), args);
    ASSERT_NE(instance, nullptr);
  }
  static void TearDownTestSuite() {
    if (instance != nullptr) libvlc_release(instance);
    instance = nullptr;
  }

  // A media player for the file, its video attached to the output.
  libvlc_media_player_t* NewPlayer(const QString& file, VideoFrameOutput& output) {
    libvlc_media_t* media = libvlc_media_new_path(instance, QFile::encodeName(file).constData());
    if (media == nullptr) return nullptr;
    libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
    libvlc_media_release(media);
    if (player != nullptr) {
      EXPECT_TRUE(output.Attach(player));
    }
    return player;
  }
  // A media player playing the file into the output; a fatal failure when it does not start.
  void StartPlaying(const QString& file) {
    ASSERT_FALSE(file.isEmpty());
    player = NewPlayer(file, output);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(libvlc_media_player_play(player), 0);
  }
  void StopAndRelease() {
    libvlc_media_player_stop(player);
    output.Detach();
    libvlc_media_player_release(player);
    player = nullptr;
  }
  static bool WaitForState(libvlc_media_player_t* player, libvlc_state_t state) {
    return MardelTest::WaitFor([&] { return libvlc_media_player_get_state(player) == state; },
                               seconds(15));
  }
  static bool WaitForFrames(FrameLog& log, std::size_t count) {
    return MardelTest::WaitFor([&] { return log.Count() >= count; }, seconds(15));
  }

  static inline libvlc_instance_t* instance = nullptr;
  QVideoSink sink;
  FrameLog log{&sink};
  VideoFrameOutput output;
  libvlc_media_player_t* player = nullptr;
};

}  // namespace MardelFramesTest
