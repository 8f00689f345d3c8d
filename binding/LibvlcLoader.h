// Finding, checking, loading and unloading libvlc, and what loading left behind.
// Threads: the variables below and the entry points are process-wide. LoadLibvlc,
// LoadLibvlcFromInstallDir and UnloadLibvlc take one process-wide lock, so any thread may
// load: the first load binds, a load on another thread meanwhile waits for it and then
// finds libvlc loaded. Read the variables after a load returned, or under LibvlcLoadLock();
// unload only while no other thread calls libvlc. Texts are in the system's encoding.
#pragma once

#include <mardel/MardelExport.h>
#include <mardel/ModuleLoader.h>

#include <cstdint>
#include <mutex>
#include <string>

namespace Mardel {

// The directory of the last load, without a trailing separator, and libvlc's file name in it.
extern MARDEL_BINDING_API std::string LibvlcDirectory;
extern MARDEL_BINDING_API std::string LibvlcFileName;
// libvlc_get_version's text and its packed number (PackLibvlcVersion); "" and 0 when the
// load failed before reading it.
extern MARDEL_BINDING_API std::string LibvlcVersionText;
extern MARDEL_BINDING_API std::uint32_t LibvlcVersionNumber;
// The file's version resource texts and their numbers (ParseVersionNumber); on Linux,
// where files carry none, "" and 0.
extern MARDEL_BINDING_API std::string LibvlcFileVersion;
extern MARDEL_BINDING_API std::uint32_t LibvlcFileVersionNumber;
extern MARDEL_BINDING_API std::string LibvlcProductVersion;
extern MARDEL_BINDING_API std::uint32_t LibvlcProductVersionNumber;
// Why the last load failed (file missing, other bitness, version below 1.0.0, an entry
// point not found); empty after a load that succeeded.
extern MARDEL_BINDING_API std::string LibvlcLoadError;
// The loaded libraries; nullptr while libvlc is not loaded.
extern MARDEL_BINDING_API Platform::ModuleHandle LibvlcHandle;
extern MARDEL_BINDING_API Platform::ModuleHandle LibvlcCoreHandle;
// The system loader's own words for the last failed library load (empty when none).
extern MARDEL_BINDING_API std::string LibvlcLoaderReason;

// Loads libvlc and libvlccore from the directory (empty: the loader's own search) and
// binds every entry point for the version found: an entry point of a later libvlc holds a
// placeholder. Does nothing while libvlc is loaded. On failure LibvlcLoadError says why.
MARDEL_BINDING_API void LoadLibvlc(const std::string& directory);
// LoadLibvlc(FindLibvlcInstallDir()) unless libvlc is loaded.
MARDEL_BINDING_API void LoadLibvlcFromInstallDir();
// Unloads both libraries and turns the entry points back into placeholders (nullptr for
// those every libvlc has). Every libvlc object must be released first.
MARDEL_BINDING_API void UnloadLibvlc();

// The lock of loading and unloading; held by a caller that loads and then reads the globals
// as one step (recursive: the loading calls may be made while holding it).
MARDEL_BINDING_API std::unique_lock<std::recursive_mutex> LibvlcLoadLock();

// libvlc's installation directory: on Linux MARDEL_LIBVLC_DIR, else the first system
// library directory that holds libvlc; on Windows VLC's InstallDir registry value. Empty
// when none is found.
MARDEL_BINDING_API std::string FindLibvlcInstallDir();
// The file name of the library base name ("libvlc") in the directory, or empty.
MARDEL_BINDING_API std::string FindLibraryFile(const std::string& directory,
                                               const std::string& name);
// A string value ("FileVersion", "ProductVersion") of the file's version resource, or empty
// (always empty on Linux).
MARDEL_BINDING_API std::string GetFileVersionText(const std::string& path, const std::string& name);

}  // namespace Mardel
