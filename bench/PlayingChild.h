// The benchmarks whose children play a clip for a time and print what it cost: the clips they
// play, and one child's run with its figures.
#pragma once

#include <sys/types.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/ChildProcess.h"
#include "bench/XvfbServer.h"

namespace MardelBench {

struct SizedClip {
  const char* label;
  const char* path;
  int fps;
};

// 1280 x 720 at 30 fps, then 1920 x 1080 at 60 fps: H.264, 32 s each.
inline const SizedClip kSizedClips[] = {
    {"1280x720 30 fps", MardelSamples::kFrames1280x720_30fps_32s, 30},
    {"1920x1080 60 fps", MardelSamples::kFrames1920x1080_60fps_32s, 60}};

// Whether the build made every clip of kSizedClips (HaveClip says which it did not).
inline bool HaveSizedClips() {
  for (const SizedClip& clip : kSizedClips)
    if (!HaveClip(clip.path)) return false;
  return true;
}

// "<self> --child <side> <clip> <seconds> <fps> <X server pid>".
inline std::string ChildCommand(const char* self, const std::string& side, const SizedClip& clip,
                                double seconds, pid_t server) {
  return Quoted(self) + " --child " + side + " " + Quoted(clip.path) + " " +
         std::to_string(seconds) + " " + std::to_string(clip.fps) + " " + std::to_string(server);
}

// A child's figures: the CPU seconds of the program and the X server together, and the frames
// lost; NaN for both when the child printed no CPU time.
struct ChildFigures {
  double cpu;
  double lost;
};

// Runs the command of a child whose line has cpu=, server_cpu= and lost=; prints that line
// after the name (padded to width), and the child's wait status when it is not 0.
inline ChildFigures RunChild(const std::string& command, const char* name, int width) {
  int status = 0;
  const std::string line = Output(command, &status);
  std::printf("  %-*s %s", width, name, line.empty() ? "failed\n" : line.c_str());
  if (status != 0) std::printf("  %-*s (wait status %d)\n", width, name, status);
  std::fflush(stdout);
  const double own = Field(line, "cpu"), x = Field(line, "server_cpu");
  return {own < 0 || x < 0 ? static_cast<double>(NAN) : own + x,
          own < 0 ? static_cast<double>(NAN) : Field(line, "lost")};
}

}  // namespace MardelBench
