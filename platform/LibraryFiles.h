// Where libvlc's files live and what they are called on this system.
#pragma once

#include <string>

#include "platform/MardelExport.h"

namespace Mardel::Platform {

// The directory separator of file paths.
MARDEL_PLATFORM_API char PathSeparator();
MARDEL_PLATFORM_API bool DirectoryExists(const std::string& directory);
MARDEL_PLATFORM_API bool FileExists(const std::string& path);

// The file name under which the library base name (such as "libvlc") is present in the
// directory, without the directory; empty when it is not there.
MARDEL_PLATFORM_API std::string LibraryFileIn(const std::string& directory,
                                              const std::string& baseName);
// The usual file name of the library base name on this system.
MARDEL_PLATFORM_API std::string DefaultLibraryFileName(const std::string& baseName);

// libvlc's installation directory as the system records it, or empty.
MARDEL_PLATFORM_API std::string ReadLibvlcInstallDir();

// Libraries of this system are PE files (true) or ELF files (false).
MARDEL_PLATFORM_API bool UsesPeLibraries();
// 32 or 64: the bitness of this program.
MARDEL_PLATFORM_API int ProgramBitness();

}  // namespace Mardel::Platform
