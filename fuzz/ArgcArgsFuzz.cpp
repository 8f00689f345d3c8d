// Sequences of Add, AddArgs, AddStrings and Clear on one argument list, checked against a
// plain list of the texts that must be held.
#include <algorithm>
#include <vector>

#include "binding/ArgcArgs.h"
#include "binding/WideText.h"
#include "fuzz/FuzzInput.h"

using MardelFuzz::Require;

namespace {

// An empty text counts as blank, because all_of holds over an empty range. The cast keeps bytes
// from 0x80 up from comparing as negative where char is signed.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The model of a single add. A text is dropped if it is an unwanted blank, then if it is an
// unwanted duplicate, and finally if the list is full, so a full list stays as it is.
void Expect(std::vector<std::string>& held, const std::string& text, bool ignoreEmpty,
            bool allowDuplicates) {
  if (ignoreEmpty && Blank(text)) return;
  if (!allowDuplicates && std::find(held.begin(), held.end(), text) != held.end()) return;
  if (held.size() < static_cast<std::size_t>(Mardel::TArgcArgs::kCapacity)) held.push_back(text);
}

void Check(const Mardel::TArgcArgs& args, const std::vector<std::string>& held) {
  Require(args.GetArgc() == static_cast<int>(held.size()), "count matches the held texts");
  const char* const* argv = args.GetArgv();
  for (std::size_t i = 0; i < held.size(); ++i) {
    Require(argv[i] != nullptr, "a held entry has a text");
    // The c_str() cuts the model's text at its first zero byte, as the C string in argv is cut: a
    // held "ab\0cd" compares as "ab". The model still looks for duplicates by the whole text.
    Require(std::string(argv[i]) == held[i].c_str(), "entry holds its text");
  }
  // At full capacity the slot after the last entry is not read.
  if (held.size() < static_cast<std::size_t>(Mardel::TArgcArgs::kCapacity))
    Require(argv[held.size()] == nullptr, "the vector ends with nil");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MardelFuzz::Input input(data, size);
  Mardel::TArgcArgs args({}, true, false);
  std::vector<std::string> held;
  int steps = 0;
  bool bulkDone = false;  // once per input keeps the runs fast
  while (!input.Empty() && steps++ < 64) {
    // One byte chooses both the operation and the flags. For example, 0x32 is 50, so 50 % 5 picks
    // Add, and bits 0x10 and 0x20 are both set.
    const auto op = input.Take<std::uint8_t>();
    const bool ignoreEmpty = (op & 0x10) != 0;
    const bool allowDuplicates = (op & 0x20) != 0;
    // Stays -1 when no adder runs, as in a bulk step with a count of 0, and the count check below
    // is then skipped.
    int result = -1;
    switch (op % 5) {
      case 0: {
        const std::string text = input.Short();
        result = args.Add(text, ignoreEmpty, allowDuplicates);
        Expect(held, text, ignoreEmpty, allowDuplicates);
        break;
      }
      case 1: {
        std::vector<std::u16string> texts(input.Take<std::uint8_t>() % 4);
        for (auto& text : texts) text = input.Wide(input.Take<std::uint8_t>() % 16);
        result = args.AddArgs(texts, ignoreEmpty, allowDuplicates);
        // The model takes the texts in list order and after conversion to UTF-8, so a repeat
        // within one call meets its earlier twin.
        for (const auto& text : texts)
          Expect(held, Mardel::WideToUtf8(text), ignoreEmpty, allowDuplicates);
        break;
      }
      case 2: {
        std::vector<std::string> list(input.Take<std::uint8_t>() % 4);
        for (auto& text : list) text = input.Short();
        result = args.AddStrings(list, ignoreEmpty, allowDuplicates);
        for (const auto& text : list) Expect(held, text, ignoreEmpty, allowDuplicates);
        break;
      }
      case 3: {
        // Many distinct texts at once, to reach the capacity.
        const int count = bulkDone ? 0 : input.Take<std::uint8_t>() * 5;
        // Set even if the byte read was 0; later bulk steps then add nothing.
        bulkDone = true;
        for (int i = 0; i < count; ++i) {
          const std::string text = "--option-" + std::to_string(i);
          result = args.Add(text, ignoreEmpty, allowDuplicates);
          Expect(held, text, ignoreEmpty, allowDuplicates);
        }
        break;
      }
      default:
        args.Clear();
        held.clear();
        result = 0;
        break;
    }
    if (result >= 0) Require(result == static_cast<int>(held.size()), "adders return the count");
    // Comparing the whole list after every step is slow for long lists, so those wait for the
    // check after the loop.
    if (held.size() < 64) Check(args, held);
  }
  Check(args, held);
  return 0;
}
