// Reading dotted version texts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/MardelExport.h"

namespace Mardel {

// Reads one decimal component at the cursor and steps past one "." or ","; a nil cursor
// reads 0 and stays.
MARDEL_BINDING_API std::uint32_t ReadVersionComponent(const char*& cursor);
// Four components packed one byte each, the first in the top byte; 0 for the empty text.
MARDEL_BINDING_API std::uint32_t ParseVersionNumber(const std::string& text);
// Three components packed as major shl 16 or minor shl 8 or patch, each reduced to 8 bits.
MARDEL_BINDING_API std::uint32_t PackLibvlcVersion(const std::string& text);

}  // namespace Mardel
