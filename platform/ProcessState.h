// Process-wide settings made before libvlc is loaded.
#pragma once

#include "platform/MardelExport.h"

namespace Mardel::Platform {

// Masks the invalid-operation and inexact floating-point exceptions of the calling thread,
// leaving the other masks as they are.
MARDEL_PLATFORM_API void MaskFloatingPointExceptions();
// Keeps the system from showing its own boxes for critical and fault errors.
MARDEL_PLATFORM_API void SetQuietErrorMode();

}  // namespace Mardel::Platform
