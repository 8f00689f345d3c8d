#include "FileVersion.h"

namespace Mardel::Platform {

// ELF libraries carry no version resource.
std::string ReadFileVersionValue(const std::string&, const std::string&) { return {}; }

}  // namespace Mardel::Platform
