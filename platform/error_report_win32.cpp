/*
 * Reads the subsystem from the running program's own PE header to choose between console output
 * and a message box. The console path ends the process, while the box path returns to the caller
 * once the box is closed.
 */
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "ErrorReport.h"

namespace Mardel::Platform {
namespace {

// Whether the program file was linked for the console subsystem.
bool IsConsoleProgram() {
  // A null name gives the program file's own module, whose handle is the address where its headers
  // are mapped.
  const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI;
}

}  // namespace

void ReportLibraryMessage(const std::string& message) {
  if (IsConsoleProgram()) {
    std::fputs((message + '\n').c_str(), stdout);
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
  }
  MessageBoxA(nullptr, message.c_str(), "libvlc", MB_OK | MB_ICONERROR);
}

}  // namespace Mardel::Platform
