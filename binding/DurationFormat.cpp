/*
 * Splits a time into days, hours, minutes, seconds and milliseconds by repeated division, then
 * writes each into the pattern with one ReplaceKey pass per key. Each pass works on the result of
 * the one before.
 */
#include "binding/DurationFormat.h"

namespace Mardel {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Every occurrence of the two-letter lower-case key, left to right, case ignored.
std::string ReplaceKey(const std::string& text, const char* key, const std::string& value) {
  std::string out;
  out.reserve(text.size() + value.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + 1 < text.size() && Lower(text[i]) == key[0] && Lower(text[i + 1]) == key[1]) {
      out += value;
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The number with zeros in front up to the width.
std::string Padded(std::uint16_t n, std::size_t width) {
  std::string text = std::to_string(n);
  // A number already wider than the width is kept whole: 123 at width 2 stays "123".
  if (text.size() < width) text.insert(text.begin(), width - text.size(), '0');
  return text;
}

}  // namespace

std::string PadTwoDigits(std::uint16_t n) { return Padded(n, 2); }

std::string PadThreeDigits(std::uint16_t n) { return Padded(n, 3); }

std::string FormatDuration(const std::string& pattern, std::int64_t milliseconds) {
  const std::int64_t time = milliseconds < 0 ? 0 : milliseconds;
  const auto part = static_cast<std::uint16_t>(time % 1000);
  // For 3723004 the part is 4 and t is 3723; that leaves 3 seconds and t 62, then 2 minutes and t
  // 1, so 1 hour and 0 days.
  std::int64_t t = time / 1000;
  const auto seconds = static_cast<std::uint16_t>(t % 60);
  t /= 60;
  const auto minutes = static_cast<std::uint16_t>(t % 60);
  t /= 60;
  const auto hours = static_cast<std::uint16_t>(t % 24);
  const auto days = static_cast<std::uint16_t>(t / 24);

  // Inserted values are digits, so they cannot form a new key. The order matters: with ms before
  // mm, "mmss" would lose its middle "ms" and neither minutes nor seconds would be found.
  std::string text = ReplaceKey(pattern, "dd", PadTwoDigits(days));
  text = ReplaceKey(text, "hh", PadTwoDigits(hours));
  text = ReplaceKey(text, "mm", PadTwoDigits(minutes));
  text = ReplaceKey(text, "ss", PadTwoDigits(seconds));
  return ReplaceKey(text, "ms", PadThreeDigits(part));
}

}  // namespace Mardel
