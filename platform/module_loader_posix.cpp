#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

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

// False when a 64-bit ELF file is shorter than its headers say: the loader would map pages
// past the end of the file, and touching them later kills the process.
bool IsWholeElfFile(const std::string& path, off_t size) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return true;
  Elf64_Ehdr header{};
  bool whole = true;
  if (std::fread(&header, sizeof header, 1, file) == 1 &&
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64) {
    const auto fileSize = static_cast<std::uint64_t>(size);
    const auto ends = [&](std::uint64_t offset, std::uint64_t count, std::uint64_t each) {
      return offset <= fileSize && count * each <= fileSize - offset;
    };
    whole = ends(header.e_phoff, header.e_phnum, header.e_phentsize) &&
            ends(header.e_shoff, header.e_shnum, header.e_shentsize);
    if (whole && header.e_phentsize == sizeof(Elf64_Phdr)) {
      std::vector<Elf64_Phdr> segments(header.e_phnum);
      whole =
          std::fseek(file, static_cast<long>(header.e_phoff), SEEK_SET) == 0 &&
          std::fread(segments.data(), sizeof(Elf64_Phdr), segments.size(), file) == segments.size();
      for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_LOAD && !ends(segment.p_offset, segment.p_filesz, 1))
          whole = false;
    }
  }
  std::fclose(file);
  return whole;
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
  if (!IsWholeElfFile(path, info.st_size)) {
    Fail(ENOEXEC, path + ": file is truncated");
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

bool ModulesStayMapped() { return true; }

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
