// Conversions between UTF-8 and the system's 8-bit code page.
#pragma once

#include <mardel/MardelExport.h>

#include <string>

namespace Mardel::Platform {

MARDEL_PLATFORM_API std::string Utf8ToSystem(const std::string& text);
MARDEL_PLATFORM_API std::string SystemToUtf8(const std::string& text);

}  // namespace Mardel::Platform
