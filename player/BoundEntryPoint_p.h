// Whether an entry point variable holds a function of the loaded libvlc.
#pragma once

#include "binding/LibvlcEntryPoints.h"

namespace Mardel {

// True when the variable holds an entry point of the loaded libvlc, not nil and not a
// placeholder that would report a missing version.
template <typename Function>
bool IsBoundEntryPoint(Function variable, const char* name) {
  const auto address = reinterpret_cast<EntryAddress>(variable);
  if (address == nullptr) return false;
  const EntryPointRecord* record = FindEntryPoint(name);
  return record == nullptr ||
         (address != record->versionPlaceholder && address != record->removalPlaceholder);
}

}  // namespace Mardel
