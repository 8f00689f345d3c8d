// The picture size asked of libvlc, from the size it offers and the media's video tracks.
#include <gtest/gtest.h>

#include <vector>

#include "player/video/FrameSize_p.h"

namespace Mardel {
namespace {

struct SizeCase {
  const char* what;
  std::vector<TrackSize> tracks;
  unsigned offeredWidth, offeredHeight;
  unsigned width, height;
  // False means that no track was accepted and that the expected size is just the offered one.
  bool fromTrack;
};

TEST(FrameSize, TheTrackThatFitsTheDecodersPaddingGivesTheSize) {
  // Tracks list width, height and the sample aspect ratio. PAL shows the ratio at work: 720 * 64 /
  // 45 = 1024 wide, while the height stays 576. A ratio of 0:0 leaves the size as it is, so 1920 x
  // 1080 comes back unchanged. The smaller of the two fitting tracks stands first, so taking the
  // first match would fail.
  const SizeCase cases[] = {
      {"H.264 240 lines in 258", {{320, 240, 1, 1}}, 320, 258, 320, 240, true},
      {"1080 lines in 1090", {{1920, 1080, 0, 0}}, 1920, 1090, 1920, 1080, true},
      {"no track", {}, 320, 258, 320, 258, false},
      {"a stale track of another size", {{320, 240, 1, 1}}, 640, 386, 640, 386, false},
      {"a track larger than offered", {{700, 400, 1, 1}}, 640, 386, 640, 386, false},
      {"a track without size", {{0, 0, 1, 1}}, 640, 386, 640, 386, false},
      {"the larger of two that fit",
       {{600, 350, 1, 1}, {640, 360, 1, 1}},
       640,
       386,
       640,
       360,
       true},
      {"anamorphic 16:9 PAL", {{720, 576, 64, 45}}, 720, 578, 1024, 576, true},
      {"exact", {{640, 360, 1, 1}}, 640, 360, 640, 360, true},
  };
  for (const SizeCase& c : cases) {
    // The checks below don't stop the loop, so a failure needs the row's name.
    SCOPED_TRACE(c.what);
    const FrameSize size = ChooseFrameSize(c.tracks.data(), static_cast<int>(c.tracks.size()),
                                           c.offeredWidth, c.offeredHeight);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(size.fromTrack, c.fromTrack);
  }
}

}  // namespace
}  // namespace Mardel
