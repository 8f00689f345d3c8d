/*
 * Finds out on Windows where libvlc is installed and whether a library file exists in a directory.
 * Both existence checks rest on one attribute query, and the directory search returns the bare
 * file name, or an empty string when nothing is there. All system calls are the ANSI ones, so
 * paths are taken and returned in the system code page.
 */
#include <windows.h>

#include "LibraryFiles.h"

namespace Mardel::Platform {
namespace {

constexpr DWORD kInstallDirBufferSize = 2048;

// An empty path gives the same value as a failed query, so both existence checks answer false for
// it.
DWORD AttributesOf(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

}  // namespace

char PathSeparator() { return '\\'; }

bool DirectoryExists(const std::string& directory) {
  const DWORD attributes = AttributesOf(directory);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string LibraryFileIn(const std::string& directory, const std::string& baseName) {
  const std::string fileName = DefaultLibraryFileName(baseName);
  if (DirectoryExists(directory) && FileExists(directory + '\\' + fileName)) return fileName;
  return {};
}

std::string DefaultLibraryFileName(const std::string& baseName) { return baseName + ".dll"; }

std::string ReadLibvlcInstallDir() {
  std::string result;
  char buffer[kInstallDirBufferSize] = {};
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\VideoLAN\\VLC", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return result;
  DWORD type = 0;
  DWORD size = sizeof buffer;
  // A value longer than the buffer makes the query fail and leaves the result empty. The length is
  // bounded by the buffer because a registry string may be stored without its closing zero.
  if (RegQueryValueExA(key, "InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ)
    result.assign(buffer, strnlen(buffer, sizeof buffer));
  RegCloseKey(key);
  return result;
}

bool UsesPeLibraries() { return true; }

// A 4-byte pointer gives 32, an 8-byte pointer 64.
int ProgramBitness() { return static_cast<int>(sizeof(void*) * 8); }

}  // namespace Mardel::Platform
