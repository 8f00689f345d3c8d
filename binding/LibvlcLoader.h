// Finding, checking, loading and unloading libvlc, and what loading left behind.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ModuleLoader.h"

namespace Mardel {

extern std::string LibvlcDirectory;
extern std::string LibvlcFileName;
extern std::string LibvlcVersionText;
extern std::uint32_t LibvlcVersionNumber;
extern std::string LibvlcFileVersion;
extern std::uint32_t LibvlcFileVersionNumber;
extern std::string LibvlcProductVersion;
extern std::uint32_t LibvlcProductVersionNumber;
extern std::string LibvlcLoadError;
extern Platform::ModuleHandle LibvlcHandle;
extern Platform::ModuleHandle LibvlcCoreHandle;
// The system loader's own words for the last failed library load (empty when none).
extern std::string LibvlcLoaderReason;

void LoadLibvlc(const std::string& directory);
void LoadLibvlcFromInstallDir();
void UnloadLibvlc();

std::string FindLibvlcInstallDir();
// The file name of the library base name in the directory, or empty.
std::string FindLibraryFile(const std::string& directory, const std::string& name);
// A string value of the file's version resource, or empty.
std::string GetFileVersionText(const std::string& path, const std::string& name);

}  // namespace Mardel
