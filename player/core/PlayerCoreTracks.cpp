// The media player's tracks, subtitle files and output device, by libvlc's ids.
#include "binding/LibvlcHandles.h"
#include "binding/MardelUnit.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {

namespace {

// Whether libvlc offers the track id now (-1, none, always); the list is given back.
bool Offered(libvlc_track_description_t* list, int id) {
  bool found = id == -1;
  // A null list skips the loop, so only -1 counts as offered then.
  for (auto* track = list; track != nullptr && !found; track = track->p_next)
    found = track->i_id == id;
  // The list is freed here whether or not the id was found, so callers pass a freshly fetched one
  // and must not use it afterwards. Which release function runs depends on what the loaded libvlc
  // has.
  if (list != nullptr) {
    if (MARDEL_IS_BOUND(libvlc_track_description_list_release))
      libvlc_track_description_list_release(list);
    else
      libvlc_track_description_release(list);
  }
  return found;
}

}  // namespace

void PlayerCore::SelectTrack(int type, int id) {
  Calls("PlayerCore::SelectTrack");
  if (FPlayer == nullptr) return;
  // A track is chosen once libvlc has it: a choice of a track to come would lose them all.
  switch (type) {
    case libvlc_track_audio:
      // The order of the conditions matters: the description list is fetched only when the id
      // differs from the current track, so repeating a choice costs one query and does not set the
      // track again.
      if (libvlc_audio_get_track(FPlayer) != id &&
          Offered(libvlc_audio_get_track_description(FPlayer), id))
        libvlc_audio_set_track(FPlayer, id);
      break;
    case libvlc_track_video:
      if (libvlc_video_get_track(FPlayer) != id &&
          Offered(libvlc_video_get_track_description(FPlayer), id))
        libvlc_video_set_track(FPlayer, id);
      break;
    case libvlc_track_text:
      // The id is libvlc's own, not a position in the list: with -1, 3 and 5 offered, 5 is set, 4
      // is ignored, and 3 is left alone if it is already showing.
      if (libvlc_video_get_spu(FPlayer) != id &&
          Offered(libvlc_video_get_spu_description(FPlayer), id))
        libvlc_video_set_spu(FPlayer, id);
      break;
    default:
      break;
  }
}

void PlayerCore::AddSubtitle(const std::string& uri, bool select) {
  Calls("PlayerCore::AddSubtitle");
  // On a libvlc without this entry point the request is dropped without an error.
  if (FPlayer != nullptr && MARDEL_IS_BOUND(libvlc_media_player_add_slave))
    libvlc_media_player_add_slave(FPlayer, libvlc_media_slave_type_subtitle, uri.c_str(), select);
}

void PlayerCore::UseOutputDevice(const std::string& device) {
  Calls("PlayerCore::UseOutputDevice");
  if (FPlayer == nullptr || device.empty() || !MARDEL_IS_BOUND(libvlc_audio_output_device_enum))
    return;
  // Only the enumeration was checked above, so the getter may still be missing; null then stands
  // for an unknown current device.
  const std::string current = TakeLibvlcText(MARDEL_IS_BOUND(libvlc_audio_output_device_get)
                                                 ? libvlc_audio_output_device_get(FPlayer)
                                                 : nullptr);
  if (current == device) return;
  const TAudioDeviceListOwner devices(libvlc_audio_output_device_enum(FPlayer));
  // A device that the current output does not list is never set, and the present one stays in use.
  for (auto* item = devices.get(); item != nullptr; item = item->p_next)
    if (item->psz_device != nullptr && device == item->psz_device) {
      // The null module name addresses the audio output already in use instead of naming another
      // one.
      libvlc_audio_output_device_set(FPlayer, nullptr, device.c_str());
      return;
    }
}

libvlc_media_t* PlayerCore::PlayingMedia() {
  Calls("PlayerCore::PlayingMedia");
  return FPlayer != nullptr ? libvlc_media_player_get_media(FPlayer) : nullptr;
}

}  // namespace Mardel
