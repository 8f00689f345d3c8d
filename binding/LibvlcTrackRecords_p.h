// libvlc's media track records (libvlc_media_track_t and the records it points to), laid out
// alike from libvlc 2.1 to 3.0, for reading what libvlc_media_tracks_get gives.
#pragma once

#include <cstdint>

#include "binding/LibvlcTypes.h"

namespace Mardel {

struct AudioTrackRecord {
  unsigned i_channels;
  unsigned i_rate;
};

struct VideoTrackRecord {
  unsigned i_height;
  unsigned i_width;
  unsigned i_sar_num;
  unsigned i_sar_den;
  unsigned i_frame_rate_num;
  unsigned i_frame_rate_den;
};

struct MediaTrackRecord {
  std::uint32_t i_codec;
  std::uint32_t i_original_fourcc;
  int i_id;
  libvlc_track_type_t i_type;
  int i_profile;
  int i_level;
  union {
    AudioTrackRecord* audio;
    VideoTrackRecord* video;
    void* subtitle;
  };
  unsigned i_bitrate;
  char* psz_language;
  char* psz_description;
};

// The record of one entry of libvlc's track array.
inline const MediaTrackRecord* TrackRecord(libvlc_media_track_t* track) {
  return reinterpret_cast<const MediaTrackRecord*>(track);
}

}  // namespace Mardel
