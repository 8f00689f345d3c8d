// Conversions between UTF-8 and the system's 8-bit code page.
#pragma once

#include <string>

namespace Mardel::Platform {

std::string Utf8ToSystem(const std::string& text);
std::string SystemToUtf8(const std::string& text);

}  // namespace Mardel::Platform
