// What libvlc tells of a media, as libvlc gives it: its duration, its tracks, its meta texts.
// Any thread but libvlc's event callbacks of that media.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/LibvlcTypes.h"

namespace Mardel {

struct MediaTrackFacts {
  libvlc_track_type_t type = libvlc_track_unknown;
  int id = -1;
  std::uint32_t codec = 0;  // libvlc's fourcc
  unsigned bitrate = 0;
  std::string language;     // UTF-8, empty when libvlc has none
  std::string description;  // UTF-8, empty when libvlc has none
  // A video track's picture; zeros for other tracks and where libvlc does not know them.
  unsigned width = 0;
  unsigned height = 0;
  unsigned sarNum = 0;
  unsigned sarDen = 0;
  unsigned frameRateNum = 0;
  unsigned frameRateDen = 0;
};

// libvlc's duration in ms; -1 while unknown.
std::int64_t MediaDuration(libvlc_media_t* media);
// The audio, video and text tracks libvlc found, in its order; none where libvlc cannot list
// them (before 2.1).
std::vector<MediaTrackFacts> MediaTrackList(libvlc_media_t* media);
// The meta text, UTF-8; empty when libvlc has none.
std::string MediaMetaText(libvlc_media_t* media, libvlc_meta_t meta);

}  // namespace Mardel
