/*
 * Builds the track array and the description list in the structs of libvlc's own header, then
 * hands them out as the binding's types of the same names. The casts convert nothing, so the two
 * layouts must agree field by field. Nothing here frees the structs or their strings.
 */
#include "tests/player/mediaplayer/MediaTrackRecords.h"

#include <vlc/vlc.h>

#include <cstdlib>
#include <cstring>

namespace MardelMediaTest {

Mardel::libvlc_media_track_t** MakeTracks(const std::vector<TrackRecord>& records) {
  // One slot more than the records, all null at first: two records give three pointers, the last
  // one null.
  auto** tracks = new ::libvlc_media_track_t* [records.size() + 1] {};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TrackRecord& record = records[i];
    auto* track = new ::libvlc_media_track_t{};
    track->i_type = static_cast<::libvlc_track_type_t>(record.type);
    track->i_id = record.id;
    // The four characters are copied in memory order as libvlc's codec code, so the text must not
    // be shorter than four.
    std::memcpy(&track->i_codec, record.codec.c_str(), 4);
    track->psz_language = record.language.empty() ? nullptr : strdup(record.language.c_str());
    track->psz_description =
        record.description.empty() ? nullptr : strdup(record.description.c_str());
    // The three detail pointers share a union, so only the one matching i_type may be set and
    // read. Any type but video and audio gets subtitle details.
    if (record.type == ::libvlc_track_video) {
      track->video = new ::libvlc_video_track_t{};
      track->video->i_width = record.width;
      track->video->i_height = record.height;
      track->video->i_frame_rate_num = record.rateNum;
      track->video->i_frame_rate_den = record.rateDen;
    } else if (record.type == ::libvlc_track_audio) {
      track->audio = new ::libvlc_audio_track_t{2, 48000};
    } else {
      track->subtitle = new ::libvlc_subtitle_track_t{};
    }
    tracks[i] = track;
  }
  return reinterpret_cast<Mardel::libvlc_media_track_t**>(tracks);
}

Mardel::libvlc_track_description_t* MakeDescriptions(const std::vector<int>& ids) {
  ::libvlc_track_description_t* first = nullptr;
  ::libvlc_track_description_t** next = &first;
  // Ids 3 and 5 give the entries -1, 3 and 5; no ids still give the "Disable" entry.
  std::vector<int> all = {-1};
  all.insert(all.end(), ids.begin(), ids.end());
  for (int id : all) {
    *next = new ::libvlc_track_description_t{id, strdup(id < 0 ? "Disable" : "Track"), nullptr};
    // Points at the link to fill next, so the first entry needs no case of its own and the last
    // link stays null.
    next = &(*next)->p_next;
  }
  return reinterpret_cast<Mardel::libvlc_track_description_t*>(first);
}

}  // namespace MardelMediaTest
