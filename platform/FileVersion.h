// The version resource of a library file.
#pragma once

#include <string>

#include "platform/MardelExport.h"

namespace Mardel::Platform {

// A string value (such as "FileVersion") of the file's version resource; empty when the
// file has none.
MARDEL_PLATFORM_API std::string ReadFileVersionValue(const std::string& path,
                                                     const std::string& name);

}  // namespace Mardel::Platform
