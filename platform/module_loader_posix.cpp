#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ModuleLoader.h"

namespace Mardel::Platform {
namespace {

constexpr std::uint32_t kMissingFile = ENOENT;
constexpr std::uint32_t kMissingExport = 127;

thread_local std::uint32_t lastError = 0;
thread_local std::string lastErrorText;

void Fail(std::uint32_t code, std::string text) {
  lastError = code;
  lastErrorText = std::move(text);
}

// dlerror() gives only words; the errno whose strerror ends them is the best code.
std::uint32_t CodeOfLoaderText(const std::string& text) {
  for (int code = 1; code < 134; ++code) {
    const std::string words = std::strerror(code);
    if (text.size() >= words.size() &&
        text.compare(text.size() - words.size(), words.size(), words) == 0)
      return static_cast<std::uint32_t>(code);
  }
  return ENOEXEC;
}

}  // namespace

ModuleHandle LoadModule(const std::string& path) {
  // dlopen of an empty name opens the program itself, and a path ending in a separator
  // names no file: both are missing files here.
  if (path.empty() || path.back() == '/') {
    Fail(kMissingFile, path.empty() ? "no library path" : "no library file in " + path);
    return nullptr;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    const int code = errno;
    Fail(static_cast<std::uint32_t>(code), path + ": " + std::strerror(code));
    return nullptr;
  }
  if (S_ISDIR(info.st_mode)) {
    Fail(EISDIR, path + ": " + std::strerror(EISDIR));
    return nullptr;
  }
  // The library stays mapped after dlclose, so threads and exit handlers it left behind
  // never run into unmapped code.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (module == nullptr) {
    const char* why = dlerror();
    const std::string text = why != nullptr ? why : path + ": cannot be loaded";
    Fail(CodeOfLoaderText(text), text);
  }
  return module;
}

bool FreeModule(ModuleHandle module) {
  if (module == nullptr || dlclose(module) != 0) {
    const char* why = dlerror();
    Fail(EINVAL, why != nullptr ? why : "no library");
    return false;
  }
  return true;
}

void* FindModuleSymbol(ModuleHandle module, const char* name) {
  if (module == nullptr || name == nullptr) {
    Fail(kMissingExport, "no library");
    return nullptr;
  }
  dlerror();
  void* address = dlsym(module, name);
  if (address == nullptr) {
    const char* why = dlerror();
    Fail(kMissingExport, why != nullptr ? why : std::string(name) + ": not exported");
  }
  return address;
}

std::uint32_t LastModuleError() { return lastError; }

std::string LastModuleErrorText() { return lastErrorText; }

}  // namespace Mardel::Platform
