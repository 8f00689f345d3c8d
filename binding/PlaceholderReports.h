// How placeholders of missing entry points tell the user.
#pragma once

#include <functional>
#include <string>

#include "platform/MardelExport.h"

namespace Mardel {

using PlaceholderReporter = std::function<void(const std::string& message)>;

// Installs the reporter of placeholder messages (an empty one restores the default: one
// line on standard output, then the program ends).
MARDEL_BINDING_API void SetPlaceholderReporter(PlaceholderReporter reporter);

// Whether a program installed a reporter.
MARDEL_BINDING_API bool HasPlaceholderReporter();

// "<name> require libvlc <version>"
MARDEL_BINDING_API void ReportRequiresVersion(const std::string& name, const std::string& version);
// "<name> is missing in libvlc <version>"
MARDEL_BINDING_API void ReportRemovedInVersion(const std::string& name, const std::string& version);

}  // namespace Mardel
