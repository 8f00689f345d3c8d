// The sample clips' paths, one constant per line of SampleClips.def: for instance
// MardelSamples::kTone320x240_2s is "<build>/samples/tone-320x240-2s.mp4". The build makes
// the clips of the groups a program asks for (mardel_use_samples in samples/CMakeLists.txt).
#pragma once

#ifndef MARDEL_SAMPLES_DIR
#error "link mardel_samples for MARDEL_SAMPLES_DIR"
#endif

namespace MardelSamples {

#define MARDEL_SAMPLE_CLIP(group, name, file, ...) \
  inline constexpr const char name[] = MARDEL_SAMPLES_DIR "/" file;
#include "samples/SampleClips.def"
#undef MARDEL_SAMPLE_CLIP

}  // namespace MardelSamples
