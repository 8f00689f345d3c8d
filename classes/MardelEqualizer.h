// TMardelEqualizer: one libvlc audio equalizer, from a preset or blank, made on first need.
#pragma once

#include <cstdint>

#include "binding/LibvlcTypes.h"
#include "classes/Mardel.h"
#include "platform/MardelExport.h"

namespace Mardel {

// The preset value that asks for a blank equalizer.
inline constexpr std::uint16_t NoPreset = 0xFFFF;

class MARDEL_CLASSES_API TMardelEqualizer {
 public:
  // Creates nothing yet; vlc is borrowed and must outlive the equalizer wrapper.
  TMardelEqualizer(TMardel* vlc, std::uint16_t preset);
  // Releases the equalizer when one was made.
  virtual ~TMardelEqualizer();
  TMardelEqualizer(const TMardelEqualizer&) = delete;
  TMardelEqualizer& operator=(const TMardelEqualizer&) = delete;

  // Makes the equalizer on first use: from the preset, else blank; nil without instance.
  libvlc_equalizer_t* GetHandle();
  float GetPreamp();
  float GetAmpAtIndex(std::uint32_t index);
  // Both need the instance but never make the equalizer.
  std::uint32_t GetBandCount();
  float GetBandFrequency(std::uint32_t index);

 private:
  TMardel* FVlc = nullptr;
  libvlc_equalizer_t* FHandle = nullptr;
  std::uint16_t FPreset = NoPreset;
};

}  // namespace Mardel
