/*
 * Packs version texts into integers that compare in version order as long as each component fits a
 * byte.
 */
#include "binding/VersionNumbers.h"

namespace Mardel {

std::uint32_t ReadVersionComponent(const char*& cursor) {
  if (cursor == nullptr) return 0;
  std::uint32_t value = 0;
  while (*cursor >= '0' && *cursor <= '9') {
    value = value * 10 + static_cast<std::uint32_t>(*cursor - '0');
    ++cursor;
  }
  // Other characters stop the cursor for good: after "3.0.20" in "3.0.20 Vetinari" it stays on the
  // space, and further reads give 0.
  if (*cursor == '.' || *cursor == ',') ++cursor;
  return value;
}

std::uint32_t ParseVersionNumber(const std::string& text) {
  if (text.empty()) return 0;
  const char* cursor = text.c_str();
  std::uint32_t packed = 0;
  // Missing components count as 0: "2.1" gives 0x02010000.
  for (int i = 0; i < 4; ++i) packed = (packed << 8) | (ReadVersionComponent(cursor) & 0xFF);
  return packed;
}

std::uint32_t PackLibvlcVersion(const std::string& text) {
  const char* cursor = text.c_str();
  std::uint32_t packed = 0;
  for (int i = 0; i < 3; ++i) packed = (packed << 8) | (ReadVersionComponent(cursor) & 0xFF);
  return packed;
}

}  // namespace Mardel
