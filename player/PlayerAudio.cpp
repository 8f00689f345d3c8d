// Audio operations: output devices.
#include "player/MardelPlayerUnit.h"

namespace Mardel {

// Creates the media player on demand and gives up silently if there is none. An empty output name
// is passed as null, which applies the device to the output in use. The two fields record what was
// asked for, not what libvlc accepted.
void TMardelPlayer::SetAudioOutputDevice(const QString& output, const QString& device) {
  if (FPlayer == nullptr) GetPlayerHandle();
  if (FPlayer == nullptr) return;
  const std::string deviceText = WideToUtf8(device.toStdU16String());
  if (!output.isEmpty()) {
    const std::string outputText = WideToUtf8(output.toStdU16String());
    libvlc_audio_output_device_set(FPlayer, outputText.c_str(), deviceText.c_str());
    FLastAudioOutput = output;
  } else {
    libvlc_audio_output_device_set(FPlayer, nullptr, deviceText.c_str());
    FLastAudioOutput.clear();
  }
  FLastAudioOutputDeviceId = device;
}

void TMardelPlayer::SetAudioOutputDeviceId(const QString& device) {
  SetAudioOutputDevice(QString(), device);
}

}  // namespace Mardel
