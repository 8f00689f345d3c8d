// A millisecond tick count and sleeping.
#pragma once

#include <mardel/MardelExport.h>

#include <cstdint>

namespace Mardel::Platform {

// Milliseconds on a steady clock, wrapping at 2^32.
MARDEL_PLATFORM_API std::uint32_t TickCount();
MARDEL_PLATFORM_API void SleepMilliseconds(std::uint32_t milliseconds);

}  // namespace Mardel::Platform
