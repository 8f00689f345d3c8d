// Loading shared libraries by full path and looking up their exports.
#pragma once

#include <mardel/MardelExport.h>

#include <cstdint>
#include <string>

// windows.h defines FreeModule as a macro for FreeLibrary.
#undef FreeModule

namespace Mardel::Platform {

using ModuleHandle = void*;

// Loads the library at the full path; nil on failure.
MARDEL_PLATFORM_API ModuleHandle LoadModule(const std::string& path);
// True when the library was released.
MARDEL_PLATFORM_API bool FreeModule(ModuleHandle module);
// True when a released library stays mapped until the process ends, so that loading another
// copy of it later binds the copy to what is still mapped.
MARDEL_PLATFORM_API bool ModulesStayMapped();
// The address exported under the name, or nil.
MARDEL_PLATFORM_API void* FindModuleSymbol(ModuleHandle module, const char* name);

// The error code of the last failed call above on this thread: Windows' own codes there,
// errno-style codes elsewhere (2 for a missing file, 127 for a missing export).
MARDEL_PLATFORM_API std::uint32_t LastModuleError();
// The loader's own words for the last failure on this thread (empty when it gave none).
MARDEL_PLATFORM_API std::string LastModuleErrorText();

}  // namespace Mardel::Platform
