/*
 * Builds a track table from libvlc's own structs and returns it under the binding's type, so code
 * using the binding's declarations reads the real layout. The table has one entry more than the
 * sizes given, which callers must include in their count.
 */
#include "tests/player/frames/LibvlcTrackRecords.h"

#include <vlc/vlc.h>

namespace MardelFramesTest {

Mardel::libvlc_media_track_t** MakeTrackRecords(const std::vector<VideoTrackSize>& video) {
  auto** tracks = new ::libvlc_media_track_t*[video.size() + 1];
  tracks[0] = new ::libvlc_media_track_t{};
  tracks[0]->i_type = ::libvlc_track_audio;
  tracks[0]->audio = new ::libvlc_audio_track_t{2, 48000};
  for (std::size_t i = 0; i < video.size(); ++i) {
    auto* track = new ::libvlc_media_track_t{};
    track->i_type = ::libvlc_track_video;
    track->i_id = static_cast<int>(i + 1);
    track->video = new ::libvlc_video_track_t{};
    track->video->i_width = video[i].width;
    track->video->i_height = video[i].height;
    track->video->i_sar_num = video[i].sarNum;
    track->video->i_sar_den = video[i].sarDen;
    tracks[i + 1] = track;
  }
  // Only the pointer's type changes here; no record is converted.
  return reinterpret_cast<Mardel::libvlc_media_track_t**>(tracks);
}

}  // namespace MardelFramesTest
