// Milliseconds written into a pattern with the keys dd, hh, mm, ss and ms.
#pragma once

#include <cstdint>
#include <string>

namespace Mardel {

// Replaces dd, hh, mm, ss, then ms (letter case ignored) by days, hours (mod 24), minutes,
// seconds and milliseconds; a negative time counts as 0.
std::string FormatDuration(const std::string& pattern, std::int64_t milliseconds);
// At least two digits: 7 gives "07".
std::string PadTwoDigits(std::uint16_t n);
// At least three digits: 5 gives "005".
std::string PadThreeDigits(std::uint16_t n);

}  // namespace Mardel
