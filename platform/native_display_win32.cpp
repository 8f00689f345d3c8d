#include "platform/NativeDisplay.h"

namespace Mardel::Platform {

// Windows' windows take any thread's drawing; there is nothing to prepare.
void InitNativeDisplayThreads() {}

bool NativeDisplayReachable(std::string& problem) {
  problem.clear();
  return true;
}

}  // namespace Mardel::Platform
