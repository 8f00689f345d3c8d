// The benchmarks' X server and clips.
#pragma once

#include <unistd.h>

#include <cstdio>

#include "samples/SampleClips.h"
#include "samples/XvfbServer.h"

// Whether the build made the sample clip (a constant of samples/SampleClips.h); says so on
// standard error when not.
inline bool HaveClip(const char* clip) {
  if (::access(clip, R_OK) == 0) return true;
  std::fprintf(stderr, "no sample clip %s: build the target mardel_samples_bench\n", clip);
  return false;
}
