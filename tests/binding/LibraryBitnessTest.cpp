/*
 * Checks how GetPeBitness and GetElfBitness read a library's bitness from its header, on small
 * files built byte by byte. The fixture writes each file to a temporary directory and hands its
 * path to the function; PeFile builds the PE images, whole or with one part spoiled. Both
 * functions answer 32 or 64 for a header they know, 0 for content they do not recognise and -1 for
 * a missing file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "binding/LibraryBitness.h"

namespace Mardel {
namespace {

namespace fs = std::filesystem;

class LibraryBitness : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's files.
  fs::path dir_ = fs::temp_directory_path() / ("mardel-bitness-" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path path = dir_ / name;
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
  }
};

// A DOS header pointing at a PE header at the offset, followed by the machine field.
std::vector<unsigned char> PeFile(std::uint16_t machine, std::uint32_t offset = 0x80,
                                  std::uint32_t signature = 0x00004550, bool withMachine = true) {
  // The offset must be at least 64, because bytes 60 to 63 are written below.
  std::vector<unsigned char> bytes(offset, 0);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // Little-endian: 0x80 is stored as 80 00 00 00, and the signature 0x00004550 as P, E, 0, 0.
  for (int i = 0; i < 4; ++i) bytes[60 + i] = static_cast<unsigned char>(offset >> (8 * i));
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(signature >> (8 * i)));
  if (withMachine) {
    bytes.push_back(static_cast<unsigned char>(machine));
    bytes.push_back(static_cast<unsigned char>(machine >> 8));
  }
  return bytes;
}

TEST_F(LibraryBitness, PeMachineTypes) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    int bitness;
  };
  std::vector<unsigned char> notMz = PeFile(0x014C);
  notMz[0] = 'X';
  const Case cases[] = {
      {"i386.dll", PeFile(0x014C), 32},
      {"ia64.dll", PeFile(0x0200), 64},
      {"alpha64.dll", PeFile(0x0284), 64},
      {"x64.dll", PeFile(0x8664), 64},
      {"arm.dll", PeFile(0x01C0), 0},
      {"short.dll", std::vector<unsigned char>(63, 'M'), 0},
      {"empty.dll", {}, 0},
      {"notmz.dll", notMz, 0},
      {"notpe.dll", PeFile(0x014C, 0x80, 0x00004551), 0},
      {"nomachine.dll", PeFile(0x014C, 0x80, 0x00004550, false), 0},
      {"beyondend.dll",
       [] {
         // The header still points at offset 128 while only 64 bytes remain.
         auto bytes = PeFile(0x014C);
         bytes.resize(64);
         return bytes;
       }(),
       0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPeBitness(Write(c.name, c.bytes)), c.bitness) << c.name;
  EXPECT_EQ(GetPeBitness((dir_ / "missing.dll").string()), -1);
}

TEST_F(LibraryBitness, ElfClasses) {
  const std::vector<unsigned char> elf = {0x7F, 'E', 'L', 'F'};
  auto withClass = [&](unsigned char cls) {
    auto bytes = elf;
    bytes.push_back(cls);
    bytes.resize(64, 0);
    return bytes;
  };
  EXPECT_EQ(GetElfBitness(Write("a.so", withClass(1))), 32);
  EXPECT_EQ(GetElfBitness(Write("b.so", withClass(2))), 64);
  EXPECT_EQ(GetElfBitness(Write("c.so", withClass(3))), 0);
  // Four bytes end just before the class byte at offset 4.
  EXPECT_EQ(GetElfBitness(Write("d.so", elf)), 0);
  EXPECT_EQ(GetElfBitness(Write("e.so", PeFile(0x014C))), 0);
  EXPECT_EQ(GetElfBitness((dir_ / "missing.so").string()), -1);
}

}  // namespace
}  // namespace Mardel
