#include "binding/LibraryBitness.h"

#include <cstdint>
#include <fstream>

namespace Mardel {
namespace {

std::uint32_t Little(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

bool ReadExactly(std::ifstream& file, unsigned char* bytes, std::streamsize count) {
  file.read(reinterpret_cast<char*>(bytes), count);
  return file.gcount() == count;
}

}  // namespace

int GetPeBitness(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return -1;
  unsigned char header[64];
  if (!ReadExactly(file, header, 64) || Little(header, 2) != 0x5A4D) return 0;
  const std::uint32_t offset = Little(header + 60, 4);
  file.seekg(offset, std::ios::beg);
  if (!file || static_cast<std::uint32_t>(file.tellg()) != offset) return 0;
  unsigned char signature[4];
  if (!ReadExactly(file, signature, 4) || Little(signature, 4) != 0x00004550) return 0;
  unsigned char machine[2];
  if (!ReadExactly(file, machine, 2)) return 0;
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
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return -1;
  unsigned char ident[5];
  if (!ReadExactly(file, ident, 5) || ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' ||
      ident[3] != 'F')
    return 0;
  return ident[4] == 1 ? 32 : ident[4] == 2 ? 64 : 0;
}

}  // namespace Mardel
