// The pixel layout of the pictures that libvlc writes into the frames path's buffers.
#pragma once

#include <QVideoFrameFormat>
#include <cstddef>

namespace Mardel {

struct FrameLayout {
  static constexpr int kMaxPlanes = 3;
  static constexpr unsigned kAlignment = 32;  // pitches and line counts, for libvlc's copy

  char chroma[5] = {};  // libvlc's four-character code, as given back to it
  QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::Format_Invalid;
  unsigned width = 0;
  unsigned height = 0;
  int planes = 0;
  unsigned pitches[kMaxPlanes] = {};     // bytes per line as allocated
  unsigned lines[kMaxPlanes] = {};       // lines as allocated
  unsigned rowBytes[kMaxPlanes] = {};    // bytes of picture in each line
  unsigned rowCount[kMaxPlanes] = {};    // lines of picture
  std::size_t offsets[kMaxPlanes] = {};  // of each plane in the buffer
  std::size_t bytes = 0;                 // of one buffer

  bool Valid() const { return planes > 0; }
};

// The layout for a picture of the size: 32-bit RGB when rgb asks for it or the source is RGB,
// else planar YUV 4:2:0, which Qt's video sinks convert themselves. Invalid for an empty or
// huge size.
FrameLayout ChooseFrameLayout(const char* sourceChroma, unsigned width, unsigned height,
                              bool rgb = false);

}  // namespace Mardel
