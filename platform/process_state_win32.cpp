#include <windows.h>

#include "ProcessState.h"

namespace Mardel::Platform {

// Bit 0 masks invalid operations and bit 5 inexact results in the x87 control word.
void MaskFloatingPointExceptions() {
  unsigned short control = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  control |= 0x0021;
  __asm__ __volatile__("fldcw %0" : : "m"(control));
}

void SetQuietErrorMode() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOALIGNMENTFAULTEXCEPT);
}

}  // namespace Mardel::Platform
