// Media track records as libvlc 3.0's own headers lay them out, for the fake to hand out.
#pragma once

#include <vector>

#include "binding/LibvlcTypes.h"

namespace MardelFramesTest {

struct VideoTrackSpec {
  unsigned width, height, sarNum, sarDen;
};

// An audio track then one video track per spec, laid out by <vlc/vlc.h>; they live until
// the process ends.
Mardel::libvlc_media_track_t** MakeTrackRecords(const std::vector<VideoTrackSpec>& video);

}  // namespace MardelFramesTest
