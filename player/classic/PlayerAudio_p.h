// The classic player's audio operations: filter, track, equalizer, output and device lists,
// channel; on the media player and instance of its core.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "classes/MardelClassUnit.h"

namespace Mardel {

class PlayerCore;

// Keeps no audio state of its own, only the link to the core, so the core must outlive this
// object. The reference member also rules out assigning one object to another.
class PlayerAudio {
 public:
  explicit PlayerAudio(PlayerCore& core) : FCore(core) {}

  // Lists come back in a unique_ptr: the caller owns the result and it is freed with the pointer.
  // The same holds for the other list methods.
  std::unique_ptr<TStringList> GetAudioFilterList(std::int32_t field);
  std::unique_ptr<TStringList> GetVideoFilterList(std::int32_t field);
  std::unique_ptr<TStringList> GetAudioTrackList();
  std::unique_ptr<TStringList> GetEqualizerPresetList();
  std::uint16_t GetEqualizerBandCount();
  float GetEqualizerBandFrequency(std::uint32_t band);
  void SetEqualizerPreset(std::uint32_t preset);
  std::unique_ptr<TStringList> GetAudioOutputList(bool withDescription,
                                                  const std::string& separator);
  std::unique_ptr<TStringList> GetAudioOutputDeviceList(const QString& output, bool withDescription,
                                                        const std::string& separator);
  std::unique_ptr<TStringList> GetAudioOutputDeviceEnum(bool withDescription,
                                                        const std::string& separator);
  std::int32_t GetAudioChannel();
  void SetAudioChannel(std::int32_t channel);

 private:
  // Borrowed, never freed here; bound once in the constructor and not replaceable later.
  PlayerCore& FCore;
};

}  // namespace Mardel
