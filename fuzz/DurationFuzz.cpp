// Duration patterns and times: eight bytes of time, the rest is the pattern.
#include <cctype>

#include "binding/DurationFormat.h"
#include "fuzz/FuzzInput.h"

using MardelFuzz::Require;

namespace {

bool IsKey(const std::string& pattern, std::size_t at) {
  if (at + 1 >= pattern.size()) return false;
  const std::string pair{
      static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at]))),
      static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at + 1])))};
  return pair == "dd" || pair == "hh" || pair == "mm" || pair == "ss" || pair == "ms";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MardelFuzz::Input input(data, size);
  const auto milliseconds = input.Take<std::int64_t>();
  const std::string pattern = input.Rest();

  const std::string text = Mardel::FormatDuration(pattern, milliseconds);
  // A pattern without any key letters comes back unchanged.
  bool anyKey = false;
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i) anyKey = anyKey || IsKey(pattern, i);
  if (!anyKey) Require(text == pattern, "a pattern without keys is copied");
  // Each replacement writes at most five digits for two letters.
  Require(text.size() <= pattern.size() * 3 + 8, "replacements stay small");
  // A negative time reads as zero.
  if (milliseconds < 0)
    Require(text == Mardel::FormatDuration(pattern, 0), "a negative time counts as 0");
  return 0;
}
