/*
 * Keeps two parallel fixed arrays: FArgs owns the texts and FArgv points into them. AddArgs and
 * AddStrings pass each text to Add, which applies the skip rules and the capacity.
 */
#include "binding/ArgcArgs.h"

#include "binding/WideText.h"

namespace Mardel {
namespace {

// Control characters count as blank, as does the empty text. The cast keeps UTF-8 bytes from 0x80
// up, negative where char is signed, from passing as blank.
bool IsBlank(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

}  // namespace

TArgcArgs::TArgcArgs(const std::vector<std::u16string>& texts, bool IgnoreEmpty,
                     bool AllowDuplicates) {
  Clear();
  AddArgs(texts, IgnoreEmpty, AllowDuplicates);
}

TArgcArgs::~TArgcArgs() { Clear(); }

void TArgcArgs::Clear() {
  for (int i = 0; i < kCapacity; ++i) {
    FArgs[i].clear();
    FArgv[i] = nullptr;
  }
  FArgc = 0;
}

int TArgcArgs::Add(const std::string& text, bool IgnoreEmpty, bool AllowDuplicates) {
  if (IgnoreEmpty && IsBlank(text)) return FArgc;
  if (!AllowDuplicates)
    for (int i = 0; i < FArgc; ++i)
      if (FArgs[i] == text) return FArgc;
  if (FArgc < kCapacity) {
    FArgs[FArgc] = text;
    // The pointer may aim into the string object itself when the text is short, so FArgs must stay
    // a fixed array: a container that moves its strings would leave FArgv dangling.
    FArgv[FArgc] = FArgs[FArgc].c_str();
    ++FArgc;
  }
  return FArgc;
}

int TArgcArgs::AddArgs(const std::vector<std::u16string>& texts, bool IgnoreEmpty,
                       bool AllowDuplicates) {
  for (const std::u16string& text : texts) Add(WideToUtf8(text), IgnoreEmpty, AllowDuplicates);
  return FArgc;
}

int TArgcArgs::AddStrings(const std::vector<std::string>& list, bool IgnoreEmpty,
                          bool AllowDuplicates) {
  for (const std::string& text : list) Add(text, IgnoreEmpty, AllowDuplicates);
  return FArgc;
}

}  // namespace Mardel
