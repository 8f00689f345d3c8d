/*
 * Words the message for an entry point the loaded libvlc lacks and hands it to one process-wide
 * reporter, or to the platform's report while none is installed.
 */
#include "binding/PlaceholderReports.h"

#include <utility>

#include "platform/ErrorReport.h"

namespace Mardel {
namespace {

PlaceholderReporter& Reporter() {
  // Built on first use, so a call during another file's static initialization still finds it
  // constructed.
  static PlaceholderReporter reporter;
  return reporter;
}

void Report(const std::string& message) {
  if (Reporter())
    Reporter()(message);
  else
    Platform::ReportLibraryMessage(message);
}

}  // namespace

void SetPlaceholderReporter(PlaceholderReporter reporter) { Reporter() = std::move(reporter); }

bool HasPlaceholderReporter() { return static_cast<bool>(Reporter()); }

void ReportRequiresVersion(const std::string& name, const std::string& version) {
  Report(name + " require libvlc " + version);
}

void ReportRemovedInVersion(const std::string& name, const std::string& version) {
  Report(name + " is missing in libvlc " + version);
}

}  // namespace Mardel
