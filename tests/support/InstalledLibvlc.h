// The installed libvlc through the binding, for programs that play a file with libvlc alone.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "binding/MardelUnit.h"

namespace MardelTest {

// Loads the installed libvlc and makes an instance with the options; nullptr, with the reason
// on stderr, when libvlc does not load.
inline Mardel::libvlc_instance_t* NewInstalledInstance(std::initializer_list<const char*> options) {
  Mardel::LoadLibvlcFromInstallDir();
  if (!Mardel::LibvlcLoadError.empty()) {
    std::fprintf(stderr, "%s\n", Mardel::LibvlcLoadError.c_str());
    return nullptr;
  }
  const std::vector<const char*> args(options);
  return Mardel::libvlc_new(static_cast<int>(args.size()), args.data());
}

// A media player for the file; nullptr when libvlc takes no media for it.
inline Mardel::libvlc_media_player_t* NewFilePlayer(Mardel::libvlc_instance_t* instance,
                                                    const char* path) {
  Mardel::libvlc_media_t* media = Mardel::libvlc_media_new_path(instance, path);
  if (media == nullptr) return nullptr;
  Mardel::libvlc_media_player_t* player = Mardel::libvlc_media_player_new_from_media(media);
  Mardel::libvlc_media_release(media);
  return player;
}

}  // namespace MardelTest
