// Conversions between wide (UTF-16) text and UTF-8. Need no libvlc; any thread.
#pragma once

#include <mardel/MardelExport.h>

#include <string>

namespace Mardel {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
MARDEL_BINDING_API std::string WideToUtf8(const std::u16string& text);
// UTF-8 to UTF-16; a malformed byte sequence becomes U+FFFD.
MARDEL_BINDING_API std::u16string Utf8ToWide(const std::string& text);

}  // namespace Mardel
