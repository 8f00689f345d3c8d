/*
 * Reads a few header bytes to tell a library's bitness without loading it. Both functions open the
 * path through File, give up with 0 at the first short read or wrong signature, and return a
 * bitness just for values they know.
 */
#include "binding/LibraryBitness.h"

#include <cstdint>
#include <cstdio>

namespace Mardel {
namespace {

// Goes from the last byte to the first, so the bytes 4D 5A give 0x5A4D whatever the byte order of
// the machine. The result holds at most 4 bytes.
std::uint32_t Little(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Closes the file on every way out.
struct File {
  std::FILE* handle;
  explicit File(const std::string& path) : handle(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (handle != nullptr) std::fclose(handle);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool ReadExactly(unsigned char* bytes, std::size_t count) {
    return std::fread(bytes, 1, count, handle) == count;
  }
};

}  // namespace

int GetPeBitness(const std::string& path) {
  File file(path);
  if (file.handle == nullptr) return -1;
  unsigned char header[64];
  if (!file.ReadExactly(header, 64) || Little(header, 2) != 0x5A4D) return 0;
  const std::uint32_t offset = Little(header + 60, 4);
  // The offset comes from the file and may be any 32-bit value. A seek past the end can succeed;
  // the signature read then falls short and gives 0.
  if (std::fseek(file.handle, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::ftell(file.handle) != static_cast<long>(offset))
    return 0;
  unsigned char signature[4];
  if (!file.ReadExactly(signature, 4) || Little(signature, 4) != 0x00004550) return 0;
  unsigned char machine[2];
  if (!file.ReadExactly(machine, 2)) return 0;
  switch (Little(machine, 2)) {
    case 0x014C:
      return 32;
    case 0x0200:
    case 0x0284:
    case 0x8664:
      return 64;
    default:
      return 0;
  }
}

int GetElfBitness(const std::string& path) {
  File file(path);
  if (file.handle == nullptr) return -1;
  unsigned char ident[5];
  if (!file.ReadExactly(ident, 5) || ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' ||
      ident[3] != 'F')
    return 0;
  // The fifth byte is the ELF class: 1 for 32-bit, 2 for 64-bit objects.
  return ident[4] == 1 ? 32 : ident[4] == 2 ? 64 : 0;
}

}  // namespace Mardel
