// A millisecond tick count and sleeping.
#pragma once

#include <cstdint>

namespace Mardel::Platform {

// Milliseconds on a steady clock, wrapping at 2^32.
std::uint32_t TickCount();
void SleepMilliseconds(std::uint32_t milliseconds);

}  // namespace Mardel::Platform
