#include "TextEncoding.h"

namespace Mardel::Platform {

// The system code page is UTF-8 here.
std::string Utf8ToSystem(const std::string& text) { return text; }

std::string SystemToUtf8(const std::string& text) { return text; }

}  // namespace Mardel::Platform
