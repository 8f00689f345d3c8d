// TMardelEqualizer: one libvlc audio equalizer, from a preset or blank, made on first need.
// Every call needs libvlc 2.2.0 or later: an older libvlc answers through the entry points'
// placeholders (see SetPlaceholderReporter). Threads: not locked; use an equalizer from one
// thread at a time, the thread that uses its TMardel.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/Mardel.h>
#include <mardel/MardelExport.h>

#include <cstdint>

namespace Mardel {

// The preset value that asks for a blank equalizer.
inline constexpr std::uint16_t NoPreset = 0xFFFF;

class MARDEL_CLASSES_API TMardelEqualizer {
 public:
  // Creates nothing yet. preset is a libvlc preset index (0 to the preset count - 1) or
  // NoPreset; vlc is borrowed and must outlive the equalizer wrapper.
  TMardelEqualizer(TMardel* vlc, std::uint16_t preset);
  // Releases the equalizer (libvlc_audio_equalizer_release) when one was made.
  virtual ~TMardelEqualizer();
  TMardelEqualizer(const TMardelEqualizer&) = delete;
  TMardelEqualizer& operator=(const TMardelEqualizer&) = delete;

  // Makes the equalizer on first use: from the preset, else (NoPreset, or a preset libvlc
  // refuses) blank; nullptr without instance (nullptr vlc, no libvlc) or when libvlc fails.
  libvlc_equalizer_t* GetHandle();
  // The pre-amplification in dB (libvlc's range -20 to 20); 0 without equalizer.
  float GetPreamp();
  // The amplification of band index (0 to GetBandCount() - 1) in dB (-20 to 20); libvlc
  // answers NaN for an index outside; 0 without equalizer.
  float GetAmpAtIndex(std::uint32_t index);
  // Both need the instance but never make the equalizer: the number of bands (10 in
  // libvlc 2.2 and 3.0), 0 without instance; a band's centre in Hz, -1 from libvlc for an
  // index outside, 0 without instance.
  std::uint32_t GetBandCount();
  float GetBandFrequency(std::uint32_t index);

 private:
  TMardel* FVlc = nullptr;
  libvlc_equalizer_t* FHandle = nullptr;
  std::uint16_t FPreset = NoPreset;
};

}  // namespace Mardel
