// TMardelPlayer's audio: filter, track, equalizer, output and device lists, device, channel.
#include <array>
#include <memory>

#include "binding/MardelUnit.h"
#include "platform/TextEncoding.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {
namespace {

// libvlc's channel value for "no channel" (libvlc_AudioChannel_Error).
constexpr std::int32_t kAudioChannelError = -1;

// The instance handle, or nil while designing or while libvlc is unavailable.
libvlc_instance_t* InstanceHandle(PlayerCore& player) {
  // Tested before anything else because GetHandle loads libvlc, which a designing player must not
  // touch.
  if (player.IsDesigning()) return nullptr;
  // The wrapper is never nullptr, but its handle may be. The first call also fixes the start-up
  // options, so even asking for a list ends the time in which they can be changed.
  return player.GetVlcInstance()->GetHandle();
}

// libvlc's UTF-8 text as an item of a result list; nil gives the empty text.
std::string ItemText(const char* utf8) {
  // Building a std::string from a null pointer is undefined, and libvlc leaves texts it does not
  // have null.
  if (utf8 == nullptr) return {};
  return Platform::Utf8ToSystem(WideToUtf8(Utf8ToWide(utf8)));
}

// Adds one item per record whose text is set: the text alone, or text, separator and
// description (a nil description leaves the separator at the end).
template <typename Record>
void AddRecords(TStringList& list, const Record* head, char* Record::*text,
                char* Record::*description, bool withDescription, const std::string& separator) {
  // Works for any libvlc record linked by p_next; the member pointers choose which of its texts
  // are read.
  for (const Record* record = head; record != nullptr; record = record->p_next) {
    if (record->*text == nullptr) continue;
    // With separator "|", a record "alsa" described as "ALSA audio output" gives "alsa|ALSA audio
    // output", or just "alsa" without the description.
    if (withDescription)
      list.Add(ItemText(record->*text) + separator + ItemText(record->*description));
    else
      list.Add(ItemText(record->*text));
  }
}

// The module description's texts by field number: name, short name, long name, help.
constexpr std::array<char * libvlc_module_description_t::*, 4> kModuleFields = {
    &libvlc_module_description_t::psz_name, &libvlc_module_description_t::psz_shortname,
    &libvlc_module_description_t::psz_longname, &libvlc_module_description_t::psz_help};

// Shared by the audio and video filter lists, which differ only in the libvlc function passed as
// listGet. Without a media player nothing is asked of libvlc and the list stays empty.
std::unique_ptr<TStringList> FilterList(
    PlayerCore& player, bool havePlayer, std::int32_t field,
    libvlc_module_description_t* (*listGet)(libvlc_instance_t*)) {
  auto list = std::make_unique<TStringList>();
  if (!havePlayer) return list;
  libvlc_module_description_t* head = listGet(InstanceHandle(player));
  // Checked before the cast to an index: field 2 picks psz_longname, while -1 or 4 adds nothing
  // and leaves the list empty.
  if (field >= 0 && field < static_cast<std::int32_t>(kModuleFields.size())) {
    char* libvlc_module_description_t::*text = kModuleFields[static_cast<std::size_t>(field)];
    for (const libvlc_module_description_t* record = head; record != nullptr;
         record = record->p_next)
      if (record->*text != nullptr) list->Add(ItemText(record->*text));
  }
  // Stands outside the range check so that the records are given back for a wrong field as well.
  // The items are copies, so they outlive this call.
  libvlc_module_description_list_release(head);
  return list;
}

// Takes over head: the owner below keeps the records until the function returns, by which time
// AddRecords has copied their texts.
std::unique_ptr<TStringList> DeviceList(libvlc_audio_output_device_t* head, bool withDescription,
                                        const std::string& separator) {
  auto list = std::make_unique<TStringList>();
  const TAudioDeviceListOwner devices{head};
  if (!devices) return list;
  AddRecords(*list, devices.get(), &libvlc_audio_output_device_t::psz_device,
             &libvlc_audio_output_device_t::psz_description, withDescription, separator);
  return list;
}

}  // namespace

std::unique_ptr<TStringList> TMardelPlayer::GetAudioFilterList(std::int32_t field) {
  return FilterList(d->FCore, d->FCore.Handle() != nullptr, field, libvlc_audio_filter_list_get);
}

std::unique_ptr<TStringList> TMardelPlayer::GetVideoFilterList(std::int32_t field) {
  return FilterList(d->FCore, d->FCore.Handle() != nullptr, field, libvlc_video_filter_list_get);
}

std::unique_ptr<TStringList> TMardelPlayer::GetAudioTrackList() {
  auto list = std::make_unique<TStringList>();
  if (d->FCore.Handle() == nullptr) return list;
  libvlc_track_description_t* head = libvlc_audio_get_track_description(d->FCore.Handle());
  // The id is stored with the name because it is not the item's position; libvlc's entry for
  // switching audio off, for example, has the id -1. Nameless tracks are left out.
  for (const libvlc_track_description_t* record = head; record != nullptr; record = record->p_next)
    if (record->psz_name != nullptr) list->AddObject(ItemText(record->psz_name), record->i_id);
  // The list is libvlc's copy: 2.0.0 gives it back with the list call, 1.x with the older one.
  if (head != nullptr) {
    if (d->FCore.GetVlcInstance()->GetVersion() >= kLibvlc2)
      libvlc_track_description_list_release(head);
    else
      libvlc_track_description_release(head);
  }
  return list;
}

std::unique_ptr<TStringList> TMardelPlayer::GetEqualizerPresetList() {
  auto list = std::make_unique<TStringList>();
  // The preset functions take no instance. The handle is asked for because that loads libvlc,
  // without which they cannot be called.
  if (InstanceHandle(d->FCore) == nullptr) return list;
  const auto count = static_cast<std::uint16_t>(libvlc_audio_equalizer_get_preset_count());
  // A preset without a name is skipped, so positions in the list can fall behind preset numbers;
  // the stored index is the one to pass to SetEqualizerPreset.
  for (std::uint16_t index = 0; index < count; ++index)
    if (const char* name = libvlc_audio_equalizer_get_preset_name(index))
      list->AddObject(ItemText(name), index);
  return list;
}

std::uint16_t TMardelPlayer::GetEqualizerBandCount() {
  if (InstanceHandle(d->FCore) == nullptr) return 0;
  return static_cast<std::uint16_t>(libvlc_audio_equalizer_get_band_count());
}

float TMardelPlayer::GetEqualizerBandFrequency(std::uint32_t band) {
  if (InstanceHandle(d->FCore) == nullptr) return 0.0f;
  // Bands count from 0 to GetEqualizerBandCount() - 1; for any other libvlc answers -1.
  return libvlc_audio_equalizer_get_band_frequency(band);
}

void TMardelPlayer::SetEqualizerPreset(std::uint32_t preset) {
  if (InstanceHandle(d->FCore) == nullptr) return;
  // Makes the media player if there is none, so a preset can be chosen before the first Play. The
  // result is read again through Handle() on the next line.
  d->FCore.GetPlayerHandle();
  if (d->FCore.Handle() == nullptr) return;
  if (preset == NoPreset) {
    // A null equalizer is libvlc's way of switching equalization off.
    libvlc_media_player_set_equalizer(d->FCore.Handle(), nullptr);
    return;
  }
  // No preset lies beyond 16 bits: such an index gives a blank equalizer, not a wrapped one.
  const auto index = static_cast<std::uint16_t>(preset > 0xFFFF ? NoPreset - 1 : preset);
  // Narrowed directly, 65536 would become 0, the first preset, and 131071 would become NoPreset;
  // both arrive here as 65534.
  TMardelEqualizer equalizer(d->FCore.GetVlcInstance(), index);
  // libvlc copies the settings and keeps no reference, so the local equalizer may end with this
  // function.
  libvlc_media_player_set_equalizer(d->FCore.Handle(), equalizer.GetHandle());
}

std::unique_ptr<TStringList> TMardelPlayer::GetAudioOutputList(bool withDescription,
                                                               const std::string& separator) {
  auto list = std::make_unique<TStringList>();
  libvlc_instance_t* instance = InstanceHandle(d->FCore);
  // The instance is enough here: outputs can be listed before any media player exists.
  if (instance == nullptr) return list;
  const TAudioOutputListOwner outputs{libvlc_audio_output_list_get(instance)};
  if (!outputs) return list;
  AddRecords(*list, outputs.get(), &libvlc_audio_output_t::psz_name,
             &libvlc_audio_output_t::psz_description, withDescription, separator);
  return list;
}

std::unique_ptr<TStringList> TMardelPlayer::GetAudioOutputDeviceList(const QString& output,
                                                                     bool withDescription,
                                                                     const std::string& separator) {
  libvlc_instance_t* instance = InstanceHandle(d->FCore);
  if (instance == nullptr) return std::make_unique<TStringList>();
  // Kept in a variable so that the pointer from c_str() stays valid during the libvlc call.
  const std::string module = WideToUtf8(output.toStdU16String());
  return DeviceList(libvlc_audio_output_device_list_get(instance, module.c_str()), withDescription,
                    separator);
}

std::unique_ptr<TStringList> TMardelPlayer::GetAudioOutputDeviceEnum(bool withDescription,
                                                                     const std::string& separator) {
  // Unlike the track and filter lists, this one creates a missing media player, because libvlc
  // enumerates the devices of a player's output. While designing or without libvlc there is still
  // none afterwards, hence the second test.
  if (d->FCore.Handle() == nullptr) d->FCore.GetPlayerHandle();
  if (d->FCore.Handle() == nullptr) return std::make_unique<TStringList>();
  return DeviceList(libvlc_audio_output_device_enum(d->FCore.Handle()), withDescription, separator);
}

void TMardelPlayer::SetAudioOutputDevice(const QString& output, const QString& device) {
  d->FCore.SetAudioOutputDevice(output, device);
}

void TMardelPlayer::SetAudioOutputDeviceId(const QString& device) {
  // The empty output name leaves the choice of the module to the core.
  d->FCore.SetAudioOutputDevice(QString(), device);
}

std::int32_t TMardelPlayer::GetAudioChannel() {
  // The same value libvlc returns on failure, so a caller has one case to test.
  if (d->FCore.Handle() == nullptr) return kAudioChannelError;
  return libvlc_audio_get_channel(d->FCore.Handle());
}

void TMardelPlayer::SetAudioChannel(std::int32_t channel) {
  // The channel is not remembered: set before a media player exists, it is lost and has to be set
  // again later.
  if (d->FCore.Handle() == nullptr) return;
  libvlc_audio_set_channel(d->FCore.Handle(), channel);
}

}  // namespace Mardel
