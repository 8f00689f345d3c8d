// Process-wide settings made before libvlc is loaded.
#pragma once

namespace Mardel::Platform {

// Masks the invalid-operation and inexact floating-point exceptions of the calling thread,
// leaving the other masks as they are.
void MaskFloatingPointExceptions();
// Keeps the system from showing its own boxes for critical and fault errors.
void SetQuietErrorMode();

}  // namespace Mardel::Platform
