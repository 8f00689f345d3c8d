/*
 * Defines the entry point variables and fills them to suit the loaded libvlc. The .def list is
 * expanded once each for the variables, the tags and the table, so names, types and order agree.
 * ResetEntryPoints first puts version placeholders into the variables above group 1;
 * BindEntryPoints then overwrites them group by group with addresses from the library. A call to
 * an entry point that the loaded version lacks therefore reports the version and returns a
 * harmless value instead of jumping through nullptr.
 */
#include "binding/LibvlcEntryPoints.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "binding/LibvlcLoader.h"
#include "binding/PlaceholderReports.h"
#include "platform/LibraryFiles.h"
#include "platform/ModuleLoader.h"

namespace Mardel {

#define MARDEL_ENTRY(group, removed, result, name, parameters, arguments, placeholderResult) \
  result(*name) parameters = nullptr;
#include "binding/LibvlcEntryPoints.def"
#undef MARDEL_ENTRY

namespace {

struct GroupInfo {
  std::uint32_t threshold;
  const char* version;
};

// Indexed by group number; groups start at 1, so entry 0 is a filler. Thresholds must rise with
// the index, because BindEntryPoints stops at the first one above the loaded version. The last
// entry also supplies the version that removal placeholders name.
constexpr GroupInfo kGroups[kEntryGroupCount + 1] = {
    {0, ""},
    {0, ""},
    {kLibvlc1_1, "1.1.0"},
    {kLibvlc1_1_1, "1.1.1"},
    {kLibvlc1_1_5, "1.1.5"},
    {kLibvlc2, "2.0.0"},
    {kLibvlc2_1, "2.1.0"},
    {kLibvlc2_2, "2.2.0"},
    {kLibvlc3, "3.0.0"},
    {kLibvlc4, "4.0.0"},
};

// The branch is chosen at compile time because a cast from int to a pointer type would not
// compile. For pointer results the value from the list is ignored.
template <typename Result>
Result PlaceholderResult(int value) {
  if constexpr (std::is_void_v<Result>) {
    return;
  } else if constexpr (std::is_pointer_v<Result>) {
    return nullptr;  // no object, no text, no viewpoint
  } else {
    return static_cast<Result>(value);
  }
}

// Placeholders take the parameters of their entry point, report, and return the
// entry point's placeholder result. Tag names the entry point, its group and result.
template <typename Function>
struct Placeholder;

// Takes the function pointer type apart so that the placeholder has exactly the signature of its
// entry point. Calling a function through a pointer of another type would be undefined.
template <typename Result, typename... Args>
struct Placeholder<Result (*)(Args...)> {
  template <typename Tag>
  static Result RequiresVersion(Args...) {
    ReportRequiresVersion(Tag::name, kGroups[Tag::group].version);
    return PlaceholderResult<Result>(Tag::result);
  }
  template <typename Tag>
  static Result RemovedInVersion(Args...) {
    ReportRemovedInVersion(Tag::name, kGroups[kEntryGroupCount].version);
    return PlaceholderResult<Result>(Tag::result);
  }
};

// A signature ending in "..." is a different type that the specialization above does not match.
// The extra arguments are not read.
template <typename Result, typename... Args>
struct Placeholder<Result (*)(Args..., ...)> {
  template <typename Tag>
  static Result RequiresVersion(Args..., ...) {
    ReportRequiresVersion(Tag::name, kGroups[Tag::group].version);
    return PlaceholderResult<Result>(Tag::result);
  }
  template <typename Tag>
  static Result RemovedInVersion(Args..., ...) {
    ReportRemovedInVersion(Tag::name, kGroups[kEntryGroupCount].version);
    return PlaceholderResult<Result>(Tag::result);
  }
};

namespace tags {
// A string literal cannot be a template argument, so each entry point gets a type that carries its
// name, group and result. The macro parameters end in an underscore because the preprocessor would
// otherwise replace the members of the same names.
#define MARDEL_ENTRY(group_, removed, result_, name_, parameters, arguments, placeholderResult) \
  struct name_ {                                                                                \
    static constexpr const char* name = #name_;                                                 \
    static constexpr int group = group_;                                                        \
    static constexpr int result = placeholderResult;                                            \
  };
#include "binding/LibvlcEntryPoints.def"
#undef MARDEL_ENTRY
}  // namespace tags

// The two captureless lambdas convert to plain function pointers and give the untyped table access
// to one typed variable: write casts the address back to the variable's own type before storing
// it.
#define MARDEL_ENTRY(group, removed, result, name, parameters, arguments, placeholderResult) \
  {#name,                                                                                    \
   group,                                                                                    \
   removed != 0,                                                                             \
   group == 1 ? nullptr                                                                      \
              : reinterpret_cast<EntryAddress>(                                              \
                    &Placeholder<decltype(name)>::template RequiresVersion<tags::name>),     \
   removed == 0 ? nullptr                                                                    \
                : reinterpret_cast<EntryAddress>(                                            \
                      &Placeholder<decltype(name)>::template RemovedInVersion<tags::name>),  \
   [] { return reinterpret_cast<EntryAddress>(name); },                                      \
   [](EntryAddress address) { name = reinterpret_cast<decltype(name)>(address); }},

const EntryPointRecord kTable[] = {
#include "binding/LibvlcEntryPoints.def"
};
#undef MARDEL_ENTRY

// Stops the build when the list and kEntryPointCount disagree, since BindEntryPoints uses that
// count as its loop bound.
static_assert(sizeof(kTable) / sizeof(kTable[0]) == kEntryPointCount);

}  // namespace

const EntryPointRecord* EntryPointTable() { return kTable; }

const EntryPointRecord* FindEntryPoint(const char* name) {
  for (const EntryPointRecord& record : kTable)
    if (std::strcmp(record.name, name) == 0) return &record;
  return nullptr;
}

std::uint32_t GroupThreshold(int group) { return kGroups[group].threshold; }

const char* GroupVersionText(int group) { return kGroups[group].version; }

void ResetEntryPoints(bool force) {
  // UnloadLibvlc calls this without force: if the library could not be freed, the handle is still
  // set and the bound addresses stay usable.
  if (!force && LibvlcHandle != nullptr) return;
  for (const EntryPointRecord& record : kTable) record.write(record.versionPlaceholder);
}

bool ResolveEntryPointAddress(EntryAddress& variable, const char* name) {
  // Stored before the test, so a failed look-up replaces what the variable held by nullptr.
  variable = reinterpret_cast<EntryAddress>(Platform::FindModuleSymbol(LibvlcHandle, name));
  if (variable != nullptr) return true;
  const std::string separator(1, Platform::PathSeparator());
  LibvlcLoadError = std::string("Entry point \"") + name + "\" not found!\r\n" + "Library: \"" +
                    LibvlcDirectory + separator + LibvlcFileName + "\"\r\n" +
                    "GetLastError() = " + std::to_string(Platform::LastModuleError());
  return false;
}

void BindEntryPoints() {
  int group = 1;
  // libvlc_get_version, the first record, is bound before the version is known.
  for (int i = 1; i < kEntryPointCount; ++i) {
    const EntryPointRecord& record = kTable[i];
    // The version is compared just where the group changes, so the records must be sorted by
    // group. With libvlc 2.1.0 (0x00020100), groups 1 to 6 are bound and the first record of group
    // 7, threshold 0x00020200, ends the loop; the rest keep their version placeholders.
    if (record.group != group) {
      group = record.group;
      if (LibvlcVersionNumber < kGroups[group].threshold) return;
    }
    // Tested before the look-up, because a name missing from libvlc 4 would otherwise count as a
    // failure and end the binding.
    if (record.removedIn4 && LibvlcVersionNumber >= kLibvlc4) {
      record.write(record.removalPlaceholder);
      continue;
    }
    EntryAddress address = nullptr;
    const bool found = ResolveEntryPointAddress(address, record.name);
    record.write(address);
    if (!found) return;
  }
}

}  // namespace Mardel
