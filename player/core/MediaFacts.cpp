// A media's duration, tracks and meta texts, read from libvlc.
#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcHandles.h"
#include "binding/LibvlcTrackRecords_p.h"
#include "player/core/MediaFacts_p.h"

namespace Mardel {

// Copies what libvlc knows of a media into plain C++ values, so that the results outlive libvlc's
// own records. Nothing here asks for a parse: the duration, tracks and meta texts are those libvlc
// has at the time of the call.
std::int64_t MediaDuration(libvlc_media_t* media) { return libvlc_media_get_duration(media); }

std::vector<MediaTrackFacts> MediaTrackList(libvlc_media_t* media) {
  std::vector<MediaTrackFacts> tracks;
  if (!MARDEL_IS_BOUND(libvlc_media_tracks_get) || !MARDEL_IS_BOUND(libvlc_media_tracks_release))
    return tracks;
  libvlc_media_track_t** records = nullptr;
  const unsigned count = libvlc_media_tracks_get(media, &records);
  for (unsigned i = 0; i < count && records != nullptr; ++i) {
    // A record of unknown type (-1) falls below audio (0) and is skipped, as is one past text (2),
    // so the list may be shorter than count.
    const MediaTrackRecord* record = TrackRecord(records[i]);
    if (record == nullptr || record->i_type < libvlc_track_audio ||
        record->i_type > libvlc_track_text)
      continue;
    MediaTrackFacts& track = tracks.emplace_back();
    track.type = record->i_type;
    track.id = record->i_id;
    track.codec = record->i_codec;
    track.bitrate = record->i_bitrate;
    if (record->psz_language != nullptr) track.language = record->psz_language;
    if (record->psz_description != nullptr) track.description = record->psz_description;
    if (record->i_type == libvlc_track_video && record->video != nullptr) {
      track.width = record->video->i_width;
      track.height = record->video->i_height;
      track.sarNum = record->video->i_sar_num;
      track.sarDen = record->video->i_sar_den;
      track.frameRateNum = record->video->i_frame_rate_num;
      track.frameRateDen = record->video->i_frame_rate_den;
    }
  }
  // Released only after the strings are copied, and with libvlc's count rather than tracks.size(),
  // since skipped records belong to the array too.
  if (records != nullptr) libvlc_media_tracks_release(records, count);
  return tracks;
}

std::string MediaMetaText(libvlc_media_t* media, libvlc_meta_t meta) {
  return TakeLibvlcText(libvlc_media_get_meta(media, meta));
}

}  // namespace Mardel
