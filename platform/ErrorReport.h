// How a program without a reporter of its own shows a fatal library message.
#pragma once

#include <string>

#include "platform/MardelExport.h"

namespace Mardel::Platform {

// A console program writes the message as one line to standard output and ends with a
// non-zero code; a window program shows a modal error box captioned "libvlc".
MARDEL_PLATFORM_API void ReportLibraryMessage(const std::string& message);

}  // namespace Mardel::Platform
