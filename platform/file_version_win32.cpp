/*
 * Loads a file's version block and looks up one named string in it, using the first language and
 * code page the block lists; each failure gives an empty string.
 */
#include <windows.h>

#include <cstdio>
#include <vector>

#include "FileVersion.h"

namespace Mardel::Platform {

std::string ReadFileVersionValue(const std::string& path, const std::string& name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return {};

  char key[9] = "00000000";
  void* found = nullptr;
  UINT length = 0;
  if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &found, &length) &&
      found != nullptr && length >= 4) {
    const auto* translation = static_cast<const WORD*>(found);
    // Language and code page become eight hex digits: 0x0409 and 0x04B0 give "040904b0".
    std::snprintf(key, sizeof key, "%.4x%.4x", translation[0], translation[1]);
  }
  const std::string query = std::string("\\StringFileInfo\\") + key + "\\" + name;
  if (!VerQueryValueA(block.data(), query.c_str(), &found, &length) || found == nullptr) return {};
  // The pointer leads into the block, so the text is copied out before the block is freed.
  return static_cast<const char*>(found);
}

}  // namespace Mardel::Platform
