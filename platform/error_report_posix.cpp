/*
 * Prints the message, flushes it and ends the process, so callers never get control back.
 */
#include <cstdio>
#include <cstdlib>

#include "ErrorReport.h"

namespace Mardel::Platform {

void ReportLibraryMessage(const std::string& message) {
  std::fputs((message + '\n').c_str(), stdout);
  std::fflush(stdout);
  std::exit(EXIT_FAILURE);
}

}  // namespace Mardel::Platform
