// The bitness recorded in a library file's header. Needs no libvlc; any thread. The path is
// in the system's encoding.
#pragma once

#include <mardel/MardelExport.h>

#include <string>

namespace Mardel {

// 32 or 64 by a PE file's machine type; 0 for an unreadable header or another machine
// type; -1 when the file cannot be opened.
MARDEL_BINDING_API int GetPeBitness(const std::string& path);
// 32 or 64 by an ELF file's class; 0 for anything else; -1 when the file cannot be opened.
MARDEL_BINDING_API int GetElfBitness(const std::string& path);

}  // namespace Mardel
