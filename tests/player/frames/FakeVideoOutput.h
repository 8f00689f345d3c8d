// The video callbacks that a VideoFrameOutput gives the fake libvlc, called as libvlc's video
// output would call them, from a thread of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QVideoFrame>
#include <QVideoSink>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "tests/player/frames/SinkLog.h"

namespace MardelFramesTest {

using namespace Mardel;

// The callbacks of the last libvlc_video_set_callbacks and _set_format_callbacks.
struct VideoCallbacks {
  libvlc_video_lock_cb lock = nullptr;
  libvlc_video_unlock_cb unlock = nullptr;
  libvlc_video_display_cb display = nullptr;
  void* opaque = nullptr;
  libvlc_video_format_cb format = nullptr;
  libvlc_video_cleanup_cb cleanup = nullptr;
};

inline void CaptureVideoCallbacks(MardelFake::State* fake, VideoCallbacks* callbacks) {
  MARDEL_FAKE_HOOK(
      fake, libvlc_video_set_callbacks,
      [callbacks](libvlc_media_player_t*, libvlc_video_lock_cb lock, libvlc_video_unlock_cb unlock,
                  libvlc_video_display_cb display, void* opaque) {
        callbacks->lock = lock;
        callbacks->unlock = unlock;
        callbacks->display = display;
        callbacks->opaque = opaque;
      });
  MARDEL_FAKE_HOOK(fake, libvlc_video_set_format_callbacks,
                   [callbacks](libvlc_media_player_t*, libvlc_video_format_cb format,
                               libvlc_video_cleanup_cb cleanup) {
                     callbacks->format = format;
                     callbacks->cleanup = cleanup;
                   });
}

// The fake libvlc loaded afresh with its video callbacks captured, for a test's media player.
class FakeVideoTest : public ::testing::Test {
 protected:
  void LoadFake(const std::string& variant = "v3_0_20") {
    UnloadLibvlc();
    LoadLibvlc(MardelFake::VariantDirectory(variant));
    ASSERT_EQ(LibvlcLoadError, "");
    fake = MardelFake::Attach();
    ASSERT_NE(fake, nullptr);
    CaptureVideoCallbacks(fake, &callbacks);
  }
  // Drops the hooks of the capture and the others named: they refer to this test's variables.
  void DropHooks(std::initializer_list<const char*> others = {}) {
    if (fake == nullptr) return;
    std::lock_guard lock(fake->mutex);
    fake->hooks.erase("libvlc_video_set_callbacks");
    fake->hooks.erase("libvlc_video_set_format_callbacks");
    for (const char* name : others) fake->hooks.erase(name);
  }

  MardelFake::State* fake = nullptr;
  libvlc_media_player_t* player = nullptr;
  VideoCallbacks callbacks;
};

// One video output as libvlc opens it: the format agreed, then pictures.
struct Vout {
  bool Open(const VideoCallbacks& callbacks, const char* sourceChroma, unsigned w, unsigned h) {
    c = callbacks;
    opaque = c.opaque;
    std::memset(chroma, 0, sizeof chroma);
    std::memcpy(chroma, sourceChroma, 4);
    width = w;
    height = h;
    std::memset(pitches, 0, sizeof pitches);
    std::memset(lines, 0, sizeof lines);
    count = c.format(&opaque, chroma, &width, &height, pitches, lines);
    return count > 0;
  }
  void Close() {
    if (c.cleanup != nullptr) c.cleanup(opaque);
  }
  // Locks a picture and writes the whole of each plane as allocated with the byte.
  void* Fill(unsigned char value, int planes) {
    void* buffers[3] = {};
    void* picture = c.lock(opaque, buffers);
    for (int p = 0; p < planes; ++p) {
      std::memset(buffers[p], value + p, static_cast<std::size_t>(pitches[p]) * lines[p]);
      planesSeen.push_back(buffers[p]);
    }
    lastPlanes[0] = buffers[0];
    lastPlanes[1] = buffers[1];
    lastPlanes[2] = buffers[2];
    return picture;
  }
  void Unlock(void* picture) { c.unlock(opaque, picture, lastPlanes); }
  void Display(void* picture) { c.display(opaque, picture); }
  // Lock, write, unlock and display one picture.
  void Show(unsigned char value, int planes) {
    void* picture = Fill(value, planes);
    Unlock(picture);
    Display(picture);
  }

  VideoCallbacks c;
  void* opaque = nullptr;
  char chroma[5] = {};
  unsigned width = 0, height = 0;
  unsigned pitches[3] = {}, lines[3] = {};
  unsigned count = 0;
  void* lastPlanes[3] = {};
  std::vector<void*> planesSeen;
};

// The frames a sink received, on whichever thread.
class SinkRecorder : public SinkLog<QVideoFrame> {
 public:
  explicit SinkRecorder(QVideoSink* sink)
      : SinkLog(sink, [](const QVideoFrame& frame) { return frame; }) {}
};

// The first byte of each row of the plane, and whether every byte of the picture's rows is the
// same as the first.
inline bool PlaneIsFilledWith(QVideoFrame frame, int plane, int rowBytes, int rows,
                              unsigned char value) {
  if (!frame.map(QVideoFrame::ReadOnly)) return false;
  bool same = true;
  for (int row = 0; row < rows && same; ++row) {
    const uchar* line = frame.bits(plane) + row * frame.bytesPerLine(plane);
    for (int x = 0; x < rowBytes && same; ++x) same = line[x] == value;
  }
  frame.unmap();
  return same;
}

}  // namespace MardelFramesTest
