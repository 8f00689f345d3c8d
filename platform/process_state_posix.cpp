#include <cfenv>

#include "ProcessState.h"

namespace Mardel::Platform {

void MaskFloatingPointExceptions() { fedisableexcept(FE_INVALID | FE_INEXACT); }

// Nothing shows such boxes here.
void SetQuietErrorMode() {}

}  // namespace Mardel::Platform
