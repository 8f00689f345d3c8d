// Media track records as libvlc 3.0's own headers lay them out, for the fake to hand out.
#pragma once

#include <vector>

#include "binding/LibvlcTypes.h"

namespace MardelFramesTest {

struct VideoTrackSize {
  unsigned width, height, sarNum, sarDen;
};

// An audio track then one video track per size, laid out by <vlc/vlc.h>; they live until
// the process ends.
Mardel::libvlc_media_track_t** MakeTrackRecords(const std::vector<VideoTrackSize>& video);

}  // namespace MardelFramesTest
