// Library file headers: the bytes become a file that both header readers open.
#include <unistd.h>

#include <cstdio>

#include "binding/LibraryBitness.h"
#include "fuzz/FuzzInput.h"

using MardelFuzz::Require;

namespace {

// The process id in the name keeps parallel runs from overwriting each other's file.
std::string FilePath() {
  static const std::string path =
      std::string(P_tmpdir) + "/mardel-bitness-fuzz-" + std::to_string(::getpid()) + ".bin";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FilePath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // If the file cannot be created, the input is skipped and not counted as a failure.
  if (file == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, file);
  // Closing flushes the buffered bytes, so the readers below see the whole file.
  std::fclose(file);

  const int pe = Mardel::GetPeBitness(path);
  Require(pe == 0 || pe == 32 || pe == 64, "PE bitness is 0, 32 or 64 for a readable file");
  if (size < 64) Require(pe == 0, "a file shorter than the DOS header has no PE bitness");
  const int elf = Mardel::GetElfBitness(path);
  Require(elf == 0 || elf == 32 || elf == 64, "ELF bitness is 0, 32 or 64 for a readable file");
  // The ELF class is byte 4, hence at least five bytes; testing the size first also keeps data[0]
  // from being read on empty input.
  if (elf != 0) Require(size >= 5 && data[0] == 0x7F, "only an ELF header has an ELF bitness");
  std::remove(path.c_str());
  return 0;
}
