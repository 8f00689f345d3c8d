// Where libvlc's files live and what they are called on this system.
#pragma once

#include <string>

namespace Mardel::Platform {

// The directory separator of file paths.
char PathSeparator();
bool DirectoryExists(const std::string& directory);
bool FileExists(const std::string& path);

// The file name under which the library base name (such as "libvlc") is present in the
// directory, without the directory; empty when it is not there.
std::string LibraryFileIn(const std::string& directory, const std::string& baseName);
// The usual file name of the library base name on this system.
std::string DefaultLibraryFileName(const std::string& baseName);

// libvlc's installation directory as the system records it, or empty.
std::string ReadLibvlcInstallDir();

// Libraries of this system are PE files (true) or ELF files (false).
bool UsesPeLibraries();
// 32 or 64: the bitness of this program.
int ProgramBitness();

}  // namespace Mardel::Platform
