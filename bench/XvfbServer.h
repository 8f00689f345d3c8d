// The benchmarks' X server and clips.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/XvfbServer.h"

// Makes a testsrc2 clip with a sine tone unless the file exists; false when ffmpeg fails.
inline bool MakeClip(const std::string& path, const std::string& size, int seconds) {
  if (::access(path.c_str(), R_OK) == 0) return true;
  const std::string d = std::to_string(seconds);
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=" + size + ":rate=25:duration=" + d +
      " -f lavfi -i sine=frequency=440:duration=" + d +
      " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest '" + path + "'";
  return std::system(command.c_str()) == 0;
}
