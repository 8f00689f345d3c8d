// One variable per libvlc entry point, under libvlc's own name, and the binding step that
// fills them by version.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/MardelExport.h>

#include <cstdint>

namespace Mardel {

#define MARDEL_ENTRY(group, removed, result, name, parameters, arguments, placeholderResult) \
  extern MARDEL_BINDING_API result(*name) parameters;
#include <mardel/LibvlcEntryPoints.def>
#undef MARDEL_ENTRY

// A function address of no particular type.
using EntryAddress = void (*)();

struct EntryPointRecord {
  const char* name;
  int group;
  bool removedIn4;
  EntryAddress versionPlaceholder;  // nullptr for group 1
  EntryAddress removalPlaceholder;  // nullptr unless removedIn4
  EntryAddress (*read)();
  void (*write)(EntryAddress);
};

constexpr int kEntryPointCount = 296;
constexpr int kEntryGroupCount = 9;

// libvlc versions packed as PackLibvlcVersion packs them (major << 16 | minor << 8 | patch):
// the oldest libvlc that loads, and the versions at which entry points, options and
// behaviours change.
constexpr std::uint32_t kLibvlc1 = 0x00010000;
constexpr std::uint32_t kLibvlc1_1 = 0x00010100;
constexpr std::uint32_t kLibvlc1_1_1 = 0x00010101;
constexpr std::uint32_t kLibvlc1_1_5 = 0x00010105;
constexpr std::uint32_t kLibvlc2 = 0x00020000;
constexpr std::uint32_t kLibvlc2_1 = 0x00020100;
constexpr std::uint32_t kLibvlc2_2 = 0x00020200;
constexpr std::uint32_t kLibvlc3 = 0x00030000;
constexpr std::uint32_t kLibvlc4 = 0x00040000;

// The kEntryPointCount records in binding order; needs no libvlc, any thread.
MARDEL_BINDING_API const EntryPointRecord* EntryPointTable();
// The record of the entry point named so (libvlc's name), or nullptr; any thread.
MARDEL_BINDING_API const EntryPointRecord* FindEntryPoint(const char* name);

// The threshold of a group 1 to kEntryGroupCount (0 for group 1; a packed version such as
// kLibvlc2_2) and the version its placeholders name ("2.2.0"; "" for group 1); any thread.
MARDEL_BINDING_API std::uint32_t GroupThreshold(int group);
MARDEL_BINDING_API const char* GroupVersionText(int group);

// Every group-1 variable becomes nullptr and every other one its version placeholder;
// without force only while libvlc is not loaded. Same thread rules as LoadLibvlc.
MARDEL_BINDING_API void ResetEntryPoints(bool force);

// Looks the name up in the loaded main library and stores what it finds, nullptr included;
// false, with LibvlcLoadError set, when nothing is found. Same thread rules as LoadLibvlc.
MARDEL_BINDING_API bool ResolveEntryPointAddress(EntryAddress& variable, const char* name);

template <typename Function>
bool ResolveEntryPoint(Function& variable, const char* name) {
  EntryAddress address = nullptr;
  const bool found = ResolveEntryPointAddress(address, name);
  variable = reinterpret_cast<Function>(address);
  return found;
}

// Binds every entry point after libvlc_get_version for LibvlcVersionNumber: a group above
// the version gets its placeholders, one removed in libvlc 4 its removal placeholder from
// kLibvlc4 on; a failed look-up ends it with LibvlcLoadError set. Called by LoadLibvlc.
MARDEL_BINDING_API void BindEntryPoints();

}  // namespace Mardel
