// Loads the libvlc in the directory given and calls a placeholder with no reporter set.
#include <cstdio>

#include "binding/MardelUnit.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Mardel::LoadLibvlc(argv[1]);
  if (!Mardel::LibvlcLoadError.empty()) return 3;
  Mardel::libvlc_media_new_path(nullptr, "clip.mp4");
  std::puts("returned");
  return 0;
}
