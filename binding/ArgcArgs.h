// The argument count and vector handed to libvlc_new. Needs no libvlc. Threads: not locked;
// one object is used from one thread at a time.
#pragma once

#include <mardel/MardelExport.h>

#include <array>
#include <string>
#include <vector>

namespace Mardel {

class MARDEL_BINDING_API TArgcArgs {
 public:
  static constexpr int kCapacity = 1024;

  // Clear, then AddArgs.
  TArgcArgs(const std::vector<std::u16string>& texts, bool IgnoreEmpty, bool AllowDuplicates);
  // The vector stays valid until the object changes or goes.
  virtual ~TArgcArgs();
  TArgcArgs(const TArgcArgs&) = delete;
  TArgcArgs& operator=(const TArgcArgs&) = delete;

  // Removes every text: GetArgc() is 0.
  void Clear();
  // Each adder returns the count after the call, 0 to kCapacity; a blank text (with
  // IgnoreEmpty), a duplicate (exact match, without AllowDuplicates) or a text beyond the
  // capacity is skipped.
  int Add(const std::string& text, bool IgnoreEmpty, bool AllowDuplicates);
  // Wide texts are held as UTF-8.
  int AddArgs(const std::vector<std::u16string>& texts, bool IgnoreEmpty, bool AllowDuplicates);
  // The list's texts are held exactly as they stand.
  int AddStrings(const std::vector<std::string>& list, bool IgnoreEmpty, bool AllowDuplicates);

  // The number of texts held, 0 to kCapacity.
  int GetArgc() const { return FArgc; }
  // The object's own vector of GetArgc() UTF-8 texts: nullptr-terminated while fewer than
  // kCapacity texts are held.
  const char* const* GetArgv() const { return FArgv.data(); }

 private:
  std::array<std::string, kCapacity> FArgs;
  std::array<const char*, kCapacity> FArgv{};
  int FArgc = 0;
};

}  // namespace Mardel
