// Finding, checking, loading and unloading libvlc, and what loading left behind.
#pragma once

#include <cstdint>
#include <string>

#include "platform/MardelExport.h"
#include "platform/ModuleLoader.h"

namespace Mardel {

extern MARDEL_BINDING_API std::string LibvlcDirectory;
extern MARDEL_BINDING_API std::string LibvlcFileName;
extern MARDEL_BINDING_API std::string LibvlcVersionText;
extern MARDEL_BINDING_API std::uint32_t LibvlcVersionNumber;
extern MARDEL_BINDING_API std::string LibvlcFileVersion;
extern MARDEL_BINDING_API std::uint32_t LibvlcFileVersionNumber;
extern MARDEL_BINDING_API std::string LibvlcProductVersion;
extern MARDEL_BINDING_API std::uint32_t LibvlcProductVersionNumber;
extern MARDEL_BINDING_API std::string LibvlcLoadError;
extern MARDEL_BINDING_API Platform::ModuleHandle LibvlcHandle;
extern MARDEL_BINDING_API Platform::ModuleHandle LibvlcCoreHandle;
// The system loader's own words for the last failed library load (empty when none).
extern MARDEL_BINDING_API std::string LibvlcLoaderReason;

MARDEL_BINDING_API void LoadLibvlc(const std::string& directory);
MARDEL_BINDING_API void LoadLibvlcFromInstallDir();
MARDEL_BINDING_API void UnloadLibvlc();

MARDEL_BINDING_API std::string FindLibvlcInstallDir();
// The file name of the library base name in the directory, or empty.
MARDEL_BINDING_API std::string FindLibraryFile(const std::string& directory,
                                               const std::string& name);
// A string value of the file's version resource, or empty.
MARDEL_BINDING_API std::string GetFileVersionText(const std::string& path, const std::string& name);

}  // namespace Mardel
