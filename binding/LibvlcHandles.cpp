/*
 * Tells real entry points from placeholders by comparing addresses with the table's record, and
 * pairs libvlc's allocations and references with their release.
 */
#include "binding/LibvlcHandles.h"

namespace Mardel {

bool IsEntryPointBound(EntryAddress address, const char* name) {
  if (address == nullptr) return false;
  const EntryPointRecord* record = FindEntryPoint(name);
  // A name outside the table has no placeholders, so a non-null address is enough.
  return record == nullptr ||
         (address != record->versionPlaceholder && address != record->removalPlaceholder);
}

std::string TakeLibvlcText(char* text) {
  if (text == nullptr) return {};
  std::string copy = text;
  libvlc_free(text);
  return copy;
}

TMediaPlayerOwner RetainMediaPlayer(libvlc_media_player_t* player) {
  libvlc_media_player_retain(player);
  return TMediaPlayerOwner(player);
}

}  // namespace Mardel
