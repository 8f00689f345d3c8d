/*
 * Chooses the pixel format asked of libvlc and places its planes one after another in a single
 * buffer. ChooseFrameLayout adds the planes in order, because each starts where the bytes counted
 * so far end. A refused size returns before a plane is added, which is what makes Valid() false.
 */
#include <cstring>

#include "player/video/FrameLayout_p.h"

namespace Mardel {
namespace {

constexpr unsigned kMaxSide = 16384;

// Rounds up to a multiple of 32: 1 gives 32, 32 stays, 1918 gives 1920.
unsigned Align(unsigned value) {
  return (value + FrameLayout::kAlignment - 1) / FrameLayout::kAlignment * FrameLayout::kAlignment;
}

// libvlc's RGB chromas, which convert to 32-bit RGB without losing colour.
bool IsRgb(const char* chroma) {
  static const char* const kRgb[] = {"RV32", "RV24", "RV16", "RV15", "RGBA", "ARGB",
                                     "BGRA", "RGB8", "RGBP", "RGBX", "XRGB", "BGRX"};
  for (const char* rgb : kRgb)
    if (std::strncmp(chroma, rgb, 4) == 0) return true;
  return false;
}

void AddPlane(FrameLayout& layout, unsigned rowBytes, unsigned rowCount) {
  const int plane = layout.planes++;
  layout.rowBytes[plane] = rowBytes;
  layout.rowCount[plane] = rowCount;
  layout.pitches[plane] = Align(rowBytes);
  layout.lines[plane] = Align(rowCount);
  layout.offsets[plane] = layout.bytes;
  // For 1920 by 1080 luma this adds 1920 * 1088 = 2088960 bytes, where the next plane then starts.
  layout.bytes += static_cast<std::size_t>(layout.pitches[plane]) * layout.lines[plane];
}

}  // namespace

FrameLayout ChooseFrameLayout(const char* sourceChroma, unsigned width, unsigned height, bool rgb) {
  FrameLayout layout;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return layout;
  layout.width = width;
  layout.height = height;
  if (rgb || (sourceChroma != nullptr && IsRgb(sourceChroma))) {
    // RV32 lies in memory as B, G, R, X on little-endian machines.
    std::memcpy(layout.chroma, "RV32", 4);
    layout.pixelFormat = QVideoFrameFormat::Format_BGRX8888;
    AddPlane(layout, width * 4, height);
  } else {
    std::memcpy(layout.chroma, "I420", 4);
    layout.pixelFormat = QVideoFrameFormat::Format_YUV420P;
    AddPlane(layout, width, height);
    // Halves round up so that an odd side keeps its last samples: 5 pixels need 3.
    AddPlane(layout, (width + 1) / 2, (height + 1) / 2);
    AddPlane(layout, (width + 1) / 2, (height + 1) / 2);
  }
  return layout;
}

}  // namespace Mardel
