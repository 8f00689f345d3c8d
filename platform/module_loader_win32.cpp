/*
 * Loads, searches and frees libraries through the Win32 loader and keeps the last failure
 * separately for each thread. The failing paths call Fail straight after the system call, while
 * its error code is still current. A success does not clear the stored code and text, so they are
 * meaningful only after a call that failed.
 */
#include <windows.h>

#include "ModuleLoader.h"

namespace Mardel::Platform {
namespace {

thread_local std::uint32_t lastError = 0;
thread_local std::string lastErrorText;

// Keeps the code of the failed call and the system's words for it.
void Fail() {
  // Read before anything else, because the calls below may change the thread's error code; the
  // last line puts it back.
  const DWORD code = GetLastError();
  lastError = code;
  char* words = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&words), 0, nullptr);
  lastErrorText.assign(words != nullptr ? words : "", length);
  while (!lastErrorText.empty() && (lastErrorText.back() == '\n' || lastErrorText.back() == '\r'))
    lastErrorText.pop_back();
  if (words != nullptr) LocalFree(words);
  SetLastError(code);
}

}  // namespace

ModuleHandle LoadModule(const std::string& path) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) Fail();
  return reinterpret_cast<ModuleHandle>(module);
}

bool FreeModule(ModuleHandle module) {
  if (FreeLibrary(static_cast<HMODULE>(module))) return true;
  Fail();
  return false;
}

// FreeLibrary unmaps a library when its last reference goes, so its addresses must not be used
// after that.
bool ModulesStayMapped() { return false; }

void* FindModuleSymbol(ModuleHandle module, const char* name) {
  // A nil module would name the program itself.
  if (module == nullptr) {
    // No system call has failed here, so the code that Fail reads is set by hand.
    SetLastError(ERROR_INVALID_HANDLE);
    Fail();
    return nullptr;
  }
  const FARPROC address = GetProcAddress(static_cast<HMODULE>(module), name);
  if (address == nullptr) Fail();
  return reinterpret_cast<void*>(address);
}

std::uint32_t LastModuleError() { return lastError; }

std::string LastModuleErrorText() { return lastErrorText; }

}  // namespace Mardel::Platform
