// MediaPlayer's sound: its own volume and mute, those of its QAudioOutput, and the device.
#include <QAudioDevice>
#include <algorithm>
#include <cmath>

#include "binding/LibvlcHandles.h"
#include "player/multimedia/AudioVolume_p.h"
#include "player/multimedia/MediaPlayer_p.h"

namespace Mardel {

int LibvlcVolumeOf(double gain) {
  if (!(gain > 0)) return 0;
  // libvlc's 200 is a gain of 8.
  return static_cast<int>(std::lround(std::cbrt(std::min(gain, 8.0)) * 100.0));
}

void MediaPlayerPrivate::SetAudioOutput(QAudioOutput* output) {
  if (output == FAudioOutput) return;
  if (FAudioOutput) QObject::disconnect(FAudioOutput, nullptr, &q, nullptr);
  FAudioOutput = output;
  if (output != nullptr) {
    const auto apply = [this] { ApplyAudio(); };
    QObject::connect(output, &QAudioOutput::volumeChanged, &q, apply);
    QObject::connect(output, &QAudioOutput::mutedChanged, &q, apply);
    QObject::connect(output, &QAudioOutput::deviceChanged, &q, apply);
    QObject::connect(output, &QObject::destroyed, &q, [this] { SetAudioOutput(nullptr); });
  }
  emit q.audioOutputChanged();
  ApplyAudio();
}

void MediaPlayerPrivate::ApplyAudio() {
  if (!FStarted || FPlayRequested) return;  // applied when libvlc starts playing
  // The two volumes multiply; either mute silences.
  const QAudioOutput* output = FAudioOutput;
  const double gain = double(FVolume) * (output != nullptr ? double(output->volume()) : 1.0);
  const bool muted = FMuted || (output != nullptr && output->isMuted());
  const std::string device =
      output != nullptr && !output->device().isNull() ? output->device().id().toStdString() : "";
  FWorker.Post([this, g = FGeneration, volume = LibvlcVolumeOf(gain), muted, rate = FRate, device] {
    libvlc_media_player_t* player = FCore.Handle();
    if (!Current(g) || player == nullptr) return;
    FCore.SetAudio(volume, muted, static_cast<float>(rate));
    if (device.empty() || !MARDEL_IS_BOUND(libvlc_audio_output_device_enum)) return;
    // Qt's device and libvlc's output device name the same sink by the same id (PulseAudio's
    // sink name, ALSA's device name); another device leaves libvlc's own choice.
    const std::string current = TakeLibvlcText(MARDEL_IS_BOUND(libvlc_audio_output_device_get)
                                                   ? libvlc_audio_output_device_get(player)
                                                   : nullptr);
    if (current == device) return;
    const TAudioDeviceListOwner devices(libvlc_audio_output_device_enum(player));
    for (auto* item = devices.get(); item != nullptr; item = item->p_next)
      if (item->psz_device != nullptr && device == item->psz_device) {
        libvlc_audio_output_device_set(player, nullptr, device.c_str());
        return;
      }
  });
}

}  // namespace Mardel
