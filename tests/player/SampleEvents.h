// The sample events that the event tests raise on the fake libvlc: one of each media-player
// event type from libvlc_MediaPlayerMediaChanged (0x100) to libvlc_MediaPlayerChapterChanged
// (0x11D), in type order, their parameters at the edges of their ranges.
#pragma once

#include <vector>

#include "binding/LibvlcTypes.h"

namespace MardelPlayerTest {

// An event of the type with every parameter zero.
inline Mardel::libvlc_event_t Event(int type) {
  Mardel::libvlc_event_t event{};
  event.type = type;
  return event;
}

// The 30 events; the media, the snapshot file name and the audio device are the caller's and
// must outlive the raising of the events.
inline std::vector<Mardel::libvlc_event_t> SampleEvents(Mardel::libvlc_media_t* media,
                                                        char* snapshotFile, char* audioDevice) {
  using namespace Mardel;
  std::vector<libvlc_event_t> events;
  for (int type = libvlc_MediaPlayerMediaChanged; type <= 0x11D; ++type)
    events.push_back(Event(type));
  auto u = [&](int type) -> auto& { return events[type - libvlc_MediaPlayerMediaChanged].u; };
  u(0x100).media_player_media_changed.new_media = media;
  u(0x103).media_player_buffering.new_cache = 100.0f;
  u(0x10B).media_player_time_changed.new_time = 3000000000LL;
  u(0x10C).media_player_position_changed.new_position = 0.4567f;
  u(0x10D).media_player_seekable_changed.new_seekable = 1;
  u(0x10E).media_player_pausable_changed.new_pausable = 0;
  u(0x10F).media_player_title_changed.new_title = -3;
  u(0x110).media_player_snapshot_taken.psz_filename = snapshotFile;
  u(0x111).media_player_length_changed.new_length = 4294967296LL;
  u(0x112).media_player_vout.new_count = 2;
  u(0x113).media_player_scrambled_changed.new_scrambled = 1;
  u(0x114).media_player_es_changed = {libvlc_track_video, 3};
  u(0x115).media_player_es_changed = {libvlc_track_text, -1};
  u(0x116).media_player_es_changed = {libvlc_track_audio, 7};
  u(0x11B).media_player_audio_volume.volume = 0.0006f;
  u(0x11C).media_player_audio_device.device = audioDevice;
  u(0x11D).media_player_chapter_changed.new_chapter = 4;
  return events;
}

}  // namespace MardelPlayerTest
