// Reading dotted version texts. Needs no libvlc; any thread.
#pragma once

#include <mardel/MardelExport.h>

#include <cstdint>
#include <string>

namespace Mardel {

// Reads one decimal component at the cursor and steps past one "." or ","; a nullptr cursor
// reads 0 and stays. The value is not bounded (it wraps past 2^32 - 1).
MARDEL_BINDING_API std::uint32_t ReadVersionComponent(const char*& cursor);
// Four components packed one byte each, the first in the top byte (a << 24 | b << 16 | c << 8
// | d, each reduced to 8 bits), as file version resources read; 0 for the empty text.
MARDEL_BINDING_API std::uint32_t ParseVersionNumber(const std::string& text);
// Three components packed as major << 16 | minor << 8 | patch, each reduced to 8 bits, as
// libvlc_get_version's text reads ("3.0.20 Vetinari" gives 0x030014); what kLibvlc3 and the
// other version constants are compared with. 0 for the empty text.
MARDEL_BINDING_API std::uint32_t PackLibvlcVersion(const std::string& text);

}  // namespace Mardel
