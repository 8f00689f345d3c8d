/*
 * Hands the tick count and the sleep straight to Windows' own calls.
 */
#include <windows.h>

#include "Clock.h"

namespace Mardel::Platform {

std::uint32_t TickCount() { return GetTickCount(); }

void SleepMilliseconds(std::uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace Mardel::Platform
