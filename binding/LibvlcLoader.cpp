/*
 * Loads libvlccore and libvlc from one directory and publishes the outcome in global variables.
 * LoadLibvlc clears the old results, checks directory and bitness, reads the file versions, maps
 * both libraries, asks libvlc for its version and then binds the entry points; a failing step
 * returns early with LibvlcLoadError set. Loading and unloading run under one lock. A set
 * LibvlcHandle alone does not mean success, since the version check and the binding come after it.
 */
#include "binding/LibvlcLoader.h"

#include <filesystem>

#include "binding/LibraryBitness.h"
#include "binding/LibvlcEntryPoints.h"
#include "binding/VersionNumbers.h"
#include "platform/FileVersion.h"
#include "platform/LibraryFiles.h"
#include "platform/ProcessState.h"
#include "platform/TextEncoding.h"

namespace Mardel {

std::string LibvlcDirectory;
std::string LibvlcFileName;
std::string LibvlcVersionText;
std::uint32_t LibvlcVersionNumber = 0;
std::string LibvlcFileVersion;
std::uint32_t LibvlcFileVersionNumber = 0;
std::string LibvlcProductVersion;
std::uint32_t LibvlcProductVersionNumber = 0;
std::string LibvlcLoadError;
Platform::ModuleHandle LibvlcHandle = nullptr;
Platform::ModuleHandle LibvlcCoreHandle = nullptr;
std::string LibvlcLoaderReason;

namespace {

// Built on first use, so it is ready even for a call made during static initialization. It must be
// recursive: LoadLibvlcFromInstallDir holds it while calling LoadLibvlc, which locks again.
std::recursive_mutex& LoadMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

// The directory whose main library this process loaded first; empty before.
std::string mappedDirectory;
// Kept apart from mappedDirectory because an empty directory is a valid one to load from.
// UnloadLibvlc leaves both as they are.
bool mainWasMapped = false;

const char* const kMainName = "libvlc";
const char* const kCoreName = "libvlccore";

// The directory, a separator and the file name; the bare file name for no directory.
std::string LibraryPath(const std::string& directory, const std::string& fileName) {
  if (directory.empty()) return fileName;
  return directory + Platform::PathSeparator() + fileName;
}

bool LoadOne(Platform::ModuleHandle& handle, const std::string& path, const char* name) {
  handle = Platform::LoadModule(path);
  if (handle != nullptr) return true;
  LibvlcLoadError = std::string("Library not found ") + name +
                    ", GetLastError() = " + std::to_string(Platform::LastModuleError());
  LibvlcLoaderReason = Platform::LastModuleErrorText();
  return false;
}

// Refuses a main library built for another bitness than this program.
bool BitnessMatches(const std::string& mainPath) {
  const int library =
      Platform::UsesPeLibraries() ? GetPeBitness(mainPath) : GetElfBitness(mainPath);
  const int program = Platform::ProgramBitness();
  // A result of 0 or -1 passes on purpose: for a missing or unreadable file the load itself then
  // fails and reports the cause.
  if ((library != 32 && library != 64) || library == program) return true;
  LibvlcLoadError = "Application is " + std::to_string(program) + " bit, but " + LibvlcFileName +
                    " library is " + std::to_string(library) + " bit";
  return false;
}

bool SameDirectory(const std::string& a, const std::string& b) {
  std::error_code error;
  // Equal texts need no file access. Otherwise equivalent also recognizes links and other
  // spellings of one directory; with the error argument it returns false instead of throwing when
  // a path does not exist.
  return a == b || std::filesystem::equivalent(a, b, error);
}

// Where released libraries stay mapped, a libvlc from another directory would bind to the
// libvlccore still mapped from the first one: two libvlc versions would run together.
bool OtherLibvlcStaysMapped() {
  if (!mainWasMapped || !Platform::ModulesStayMapped() ||
      SameDirectory(mappedDirectory, LibvlcDirectory))
    return false;
  LibvlcLoadError = "libvlc from \"" + mappedDirectory +
                    "\" stays loaded in this process; libvlc from \"" + LibvlcDirectory +
                    "\" cannot be loaded beside it";
  return true;
}

}  // namespace

std::unique_lock<std::recursive_mutex> LibvlcLoadLock() {
  return std::unique_lock<std::recursive_mutex>(LoadMutex());
}

void LoadLibvlc(const std::string& directory) {
  const auto lock = LibvlcLoadLock();
  // While a libvlc is loaded the directory is ignored, and the results of the earlier load stay
  // untouched because they are cleared further down.
  if (LibvlcHandle != nullptr) return;

  Platform::MaskFloatingPointExceptions();
  Platform::SetQuietErrorMode();

  LibvlcVersionText.clear();
  LibvlcFileVersion.clear();
  LibvlcProductVersion.clear();
  LibvlcLoadError.clear();
  LibvlcLoaderReason.clear();
  LibvlcVersionNumber = 0;
  LibvlcFileVersionNumber = 0;
  LibvlcProductVersionNumber = 0;

  LibvlcDirectory = directory;
  // LibraryPath adds its own separator, so with "/" as separator "/opt/vlc/" becomes "/opt/vlc".
  while (!LibvlcDirectory.empty() && LibvlcDirectory.back() == Platform::PathSeparator())
    LibvlcDirectory.pop_back();

  if (OtherLibvlcStaysMapped()) return;

  const std::string mainFile = FindLibraryFile(LibvlcDirectory, kMainName);
  const std::string mainPath = LibraryPath(LibvlcDirectory, mainFile);
  const std::string corePath =
      LibraryPath(LibvlcDirectory, FindLibraryFile(LibvlcDirectory, kCoreName));
  // Must be set before BitnessMatches, whose message names it. The default name stands in for
  // messages when no file was found; mainPath does not use it.
  LibvlcFileName = mainFile.empty() ? Platform::DefaultLibraryFileName(kMainName) : mainFile;

  if (!BitnessMatches(mainPath)) return;

  LibvlcFileVersion = GetFileVersionText(mainPath, "FileVersion");
  LibvlcProductVersion = GetFileVersionText(mainPath, "ProductVersion");
  LibvlcFileVersionNumber = ParseVersionNumber(LibvlcFileVersion);
  LibvlcProductVersionNumber = ParseVersionNumber(LibvlcProductVersion);

  // The core goes first because libvlc depends on it: the main library then binds to the core
  // already mapped from this directory.
  if (!LoadOne(LibvlcCoreHandle, corePath, kCoreName)) return;
  if (!LoadOne(LibvlcHandle, mainPath, kMainName)) return;
  if (!mainWasMapped) {
    mainWasMapped = true;
    mappedDirectory = LibvlcDirectory;
  }

  // Forced, since LibvlcHandle is set by now and an unforced reset would do nothing. It must
  // precede the binding, which leaves the placeholders of newer groups in place.
  ResetEntryPoints(true);
  if (!ResolveEntryPoint(libvlc_get_version, "libvlc_get_version")) return;

  const char* version = libvlc_get_version();
  const std::string utf8 = version != nullptr ? version : "";
  LibvlcVersionText = Platform::Utf8ToSystem(utf8);
  LibvlcVersionNumber = PackLibvlcVersion(utf8);

  // The message unpacks the number again: 0x00000908 reads as "0.9.8". The libraries stay loaded
  // on this return, so another LoadLibvlc does nothing until UnloadLibvlc has run.
  if (LibvlcVersionNumber < kLibvlc1) {
    LibvlcLoadError = "Current libvlc version: " + std::to_string(LibvlcVersionNumber >> 16) + "." +
                      std::to_string((LibvlcVersionNumber >> 8) & 0xFF) + "." +
                      std::to_string(LibvlcVersionNumber & 0xFF) +
                      ", minimum supported version is 1.0.0";
    return;
  }

  BindEntryPoints();
}

void LoadLibvlcFromInstallDir() {
  const auto lock = LibvlcLoadLock();
  // Tested here too, so that the install directory is not looked up when libvlc is already loaded.
  if (LibvlcHandle == nullptr) LoadLibvlc(FindLibvlcInstallDir());
}

void UnloadLibvlc() {
  const auto lock = LibvlcLoadLock();
  // Released in the reverse order of loading. A handle that could not be freed is kept, so a later
  // call can try again.
  if (LibvlcHandle != nullptr && Platform::FreeModule(LibvlcHandle)) LibvlcHandle = nullptr;
  // Has to follow the line above: it clears the addresses into the freed library only once
  // LibvlcHandle is nullptr.
  ResetEntryPoints(false);
  if (LibvlcCoreHandle != nullptr && Platform::FreeModule(LibvlcCoreHandle))
    LibvlcCoreHandle = nullptr;
}

std::string FindLibvlcInstallDir() { return Platform::ReadLibvlcInstallDir(); }

std::string FindLibraryFile(const std::string& directory, const std::string& name) {
  return Platform::LibraryFileIn(directory, name);
}

std::string GetFileVersionText(const std::string& path, const std::string& name) {
  return Platform::ReadFileVersionValue(path, name);
}

}  // namespace Mardel
