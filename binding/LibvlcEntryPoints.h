// One variable per libvlc entry point, under libvlc's own name, and the binding step that
// fills them by version.
#pragma once

#include <cstdint>

#include "binding/LibvlcTypes.h"
#include "platform/MardelExport.h"

namespace Mardel {

#define MARDEL_ENTRY(group, removed, result, name, parameters, arguments, placeholderResult) \
  extern MARDEL_BINDING_API result(*name) parameters;
#include "binding/LibvlcEntryPoints.def"
#undef MARDEL_ENTRY

// A function address of no particular type.
using EntryAddress = void (*)();

struct EntryPointRecord {
  const char* name;
  int group;
  bool removedIn4;
  EntryAddress versionPlaceholder;  // nil for group 1
  EntryAddress removalPlaceholder;  // nil unless removedIn4
  EntryAddress (*read)();
  void (*write)(EntryAddress);
};

constexpr int kEntryPointCount = 296;
constexpr int kEntryGroupCount = 9;
// libvlc versions the binding and its users test against, packed as LibvlcVersionNumber.
constexpr std::uint32_t kLibvlc1_1 = 0x00010100;
constexpr std::uint32_t kLibvlc2 = 0x00020000;
constexpr std::uint32_t kLibvlc2_1 = 0x00020100;
constexpr std::uint32_t kLibvlc2_2 = 0x00020200;
constexpr std::uint32_t kLibvlc3 = 0x00030000;
constexpr std::uint32_t kLibvlc4 = 0x00040000;

// The entry points in binding order.
MARDEL_BINDING_API const EntryPointRecord* EntryPointTable();
// The record of the entry point named so, or nil.
MARDEL_BINDING_API const EntryPointRecord* FindEntryPoint(const char* name);

// The threshold of a group (0 for group 1) and the version its placeholders name.
MARDEL_BINDING_API std::uint32_t GroupThreshold(int group);
MARDEL_BINDING_API const char* GroupVersionText(int group);

// Every group-1 variable becomes nil and every other one its version placeholder; without
// force only while libvlc is not loaded.
MARDEL_BINDING_API void ResetEntryPoints(bool force);

// Looks the name up in the main library and stores what it finds, nil included; records
// the failure text when nothing is found.
MARDEL_BINDING_API bool ResolveEntryPointAddress(EntryAddress& variable, const char* name);

template <typename Function>
bool ResolveEntryPoint(Function& variable, const char* name) {
  EntryAddress address = nullptr;
  const bool found = ResolveEntryPointAddress(address, name);
  variable = reinterpret_cast<Function>(address);
  return found;
}

// Binds every entry point after libvlc_get_version for LibvlcVersionNumber; a failed
// look-up ends it with LibvlcLoadError set.
MARDEL_BINDING_API void BindEntryPoints();

}  // namespace Mardel
