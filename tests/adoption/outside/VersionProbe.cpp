// Loads libvlc through the instance wrapper and prints the version it found.
#include <mardel/MardelClassUnit.h>
#include <mardel/MardelUnit.h>

#include <cstdio>

int main() {
  Mardel::TMardel vlc;
  vlc.AddOption("--aout=adummy");
  if (vlc.GetHandle() == nullptr) {
    std::printf("no instance: %s\n", Mardel::LibvlcLoadError.c_str());
    return 1;
  }
  std::printf("libvlc %s (0x%06x)\n", Mardel::LibvlcVersionText.c_str(),
              static_cast<unsigned>(vlc.GetVersion()));
  return vlc.GetVersion() >= Mardel::kLibvlc1 ? 0 : 1;
}
