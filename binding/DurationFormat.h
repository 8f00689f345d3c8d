// Milliseconds written into a pattern with the keys dd, hh, mm, ss and ms. Needs no libvlc;
// any thread.
#pragma once

#include <mardel/MardelExport.h>

#include <cstdint>
#include <string>

namespace Mardel {

// Replaces dd, hh, mm, ss, then ms (letter case ignored) by days, hours (mod 24), minutes,
// seconds and milliseconds, each at least two digits (ms three); a negative time counts as 0.
// FormatDuration("hh:mm:ss.ms", 3723004) gives "01:02:03.004".
MARDEL_BINDING_API std::string FormatDuration(const std::string& pattern,
                                              std::int64_t milliseconds);
// At least two digits: 7 gives "07".
MARDEL_BINDING_API std::string PadTwoDigits(std::uint16_t n);
// At least three digits: 5 gives "005".
MARDEL_BINDING_API std::string PadThreeDigits(std::uint16_t n);

}  // namespace Mardel
