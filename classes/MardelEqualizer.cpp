/*
 * Makes a libvlc equalizer lazily and reads its values. The preamp and band amplification readers
 * go through GetHandle, which asks the TMardel for its instance on each call and so may load
 * libvlc; the band count and frequency need that instance alone. FHandle is kept from the first
 * success until the destructor.
 */
#include "classes/MardelEqualizer.h"

#include "binding/LibvlcEntryPoints.h"

namespace Mardel {
namespace {

bool HasInstance(TMardel* vlc) { return vlc != nullptr && vlc->GetHandle() != nullptr; }

// False after an unload, when the release entry point holds its placeholder or nil.
bool ReleaseIsBound() {
  const auto address = reinterpret_cast<EntryAddress>(libvlc_audio_equalizer_release);
  // An entry point without a record counts as bound once it is not null; one with a record must
  // also differ from both of its placeholders.
  const EntryPointRecord* record = FindEntryPoint("libvlc_audio_equalizer_release");
  return address != nullptr && (record == nullptr || (address != record->versionPlaceholder &&
                                                      address != record->removalPlaceholder));
}

}  // namespace

TMardelEqualizer::TMardelEqualizer(TMardel* vlc, std::uint16_t preset)
    : FVlc(vlc), FPreset(preset) {}

TMardelEqualizer::~TMardelEqualizer() {
  // An equalizer that outlives libvlc went with it.
  if (FHandle != nullptr && ReleaseIsBound()) {
    libvlc_audio_equalizer_release(FHandle);
    FHandle = nullptr;
  }
}

libvlc_equalizer_t* TMardelEqualizer::GetHandle() {
  if (!HasInstance(FVlc)) return nullptr;
  if (FHandle == nullptr) {
    if (FPreset != NoPreset) FHandle = libvlc_audio_equalizer_new_from_preset(FPreset);
    // A failure here leaves FHandle nullptr, so the next GetHandle tries the preset and then the
    // blank equalizer again.
    if (FHandle == nullptr) FHandle = libvlc_audio_equalizer_new();
  }
  return FHandle;
}

float TMardelEqualizer::GetPreamp() {
  if (GetHandle() == nullptr) return 0.0f;
  return libvlc_audio_equalizer_get_preamp(FHandle);
}

float TMardelEqualizer::GetAmpAtIndex(std::uint32_t index) {
  if (GetHandle() == nullptr) return 0.0f;
  return libvlc_audio_equalizer_get_amp_at_index(FHandle, index);
}

std::uint32_t TMardelEqualizer::GetBandCount() {
  if (!HasInstance(FVlc)) return 0;
  return libvlc_audio_equalizer_get_band_count();
}

float TMardelEqualizer::GetBandFrequency(std::uint32_t index) {
  if (!HasInstance(FVlc)) return 0.0f;
  return libvlc_audio_equalizer_get_band_frequency(index);
}

}  // namespace Mardel
