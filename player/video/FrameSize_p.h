// The size of the pictures that the frames path asks libvlc for.
#pragma once

#include <chrono>

#include "binding/LibvlcTypes.h"
#include "platform/MardelExport.h"

namespace Mardel {

struct FrameSize {
  unsigned width = 0;
  unsigned height = 0;
  bool fromTrack = false;  // a video track of the media gave it
};

struct TrackSize {
  unsigned width, height, sarNum, sarDen;
};

// libvlc offers the decoder's buffer size, which can be larger than the picture (libavcodec's
// H.264 decoder makes 258 lines of 240), and scales the picture into whatever size it is given.
// The media's video tracks know the picture's own size: the largest track that fits the offered
// size up to a decoder's padding gives it, widened by its sample aspect ratio so that pixels
// come out square. Without such a track the offered size stands.
MARDEL_PLAYER_API FrameSize ChooseFrameSize(const TrackSize* tracks, int count, unsigned width,
                                            unsigned height);

// The same from the media player's media. A stream whose tracks learn their size from the
// decoder (MPEG-TS) reports a new size shortly after libvlc offers its format: the tracks are
// read again until one fits or the wait is over. While such a stream starts, its tracks have no
// video yet, and libvlc reports none until the format is agreed: the offered size stands. Only
// locks that libvlc holds briefly are taken, none that a stopping media player keeps while it waits
// for its video output.
MARDEL_PLAYER_API FrameSize ChooseFrameSize(libvlc_media_player_t* player, unsigned width,
                                            unsigned height, std::chrono::milliseconds wait);

}  // namespace Mardel
