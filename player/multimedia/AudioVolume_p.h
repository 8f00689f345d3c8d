// The sound of a MediaPlayer in libvlc's terms: Qt's linear volume on libvlc's scale.
#pragma once

namespace Mardel {

// libvlc's volume (0 to 200, 100 unamplified) that gives the linear gain: libvlc's outputs
// (its software volume and PulseAudio's) apply the cube of volume / 100 to the samples.
int LibvlcVolumeOf(double gain);

}  // namespace Mardel
