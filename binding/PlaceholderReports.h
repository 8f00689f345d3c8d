// How placeholders of missing entry points tell the user.
#pragma once

#include <mardel/MardelExport.h>

#include <functional>
#include <string>

namespace Mardel {

using PlaceholderReporter = std::function<void(const std::string& message)>;

// Installs the reporter of placeholder messages (an empty one restores the default: one
// line on standard output, then the program ends). Install it before any thread calls
// libvlc entry points: the reporter is read, unlocked, on whichever thread calls a
// placeholder, and must be callable from any thread.
MARDEL_BINDING_API void SetPlaceholderReporter(PlaceholderReporter reporter);

// Whether a program installed a reporter.
MARDEL_BINDING_API bool HasPlaceholderReporter();

// Hand "<name> require libvlc <version>" to the reporter; called by the placeholders.
MARDEL_BINDING_API void ReportRequiresVersion(const std::string& name, const std::string& version);
// Hand "<name> is missing in libvlc <version>" to the reporter; called by the placeholders.
MARDEL_BINDING_API void ReportRemovedInVersion(const std::string& name, const std::string& version);

}  // namespace Mardel
