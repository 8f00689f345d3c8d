/*
 * Runs the version parsers over tables of text and expected result: one reads a single number and
 * moves the caller's cursor on, the other two pack several numbers into 32 bits.
 */
#include <gtest/gtest.h>

#include "binding/VersionNumbers.h"

namespace Mardel {
namespace {

TEST(ReadVersionComponent, ReadsDigitsAndStepsPastOneSeparator) {
  struct Case {
    const char* text;
    std::uint32_t value;
    const char* rest;
  };
  // Just one separator is passed, so ".." leaves "."; a space or letter stays under the cursor.
  // 256 comes back whole, not cut to 8 bits.
  const Case cases[] = {
      {"3.0.20", 3, "0.20"}, {"20,1", 20, "1"}, {"20 Vetinari", 20, " Vetinari"},
      {"x1", 0, "x1"},       {"..", 0, "."},    {"", 0, ""},
      {"256.", 256, ""},     {"007.1", 7, "1"},
  };
  for (const Case& c : cases) {
    const char* cursor = c.text;
    EXPECT_EQ(ReadVersionComponent(cursor), c.value) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
  const char* nil = nullptr;
  EXPECT_EQ(ReadVersionComponent(nil), 0u);
  EXPECT_EQ(nil, nullptr);
}

TEST(ParseVersionNumber, PacksFourComponentsOneBytEach) {
  // 300 keeps its low 8 bits, 300 - 256 = 44 = 0x2C. The space in "3.0 20" ends the parse, so the
  // last two bytes stay 0.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"", 0},
      {"3.0.20.0", 0x03001400},
      {"3.0.20", 0x03001400},
      {"3,0,20,0", 0x03001400},
      {"1.2.3.4.5", 0x01020304},
      {"3.0 20", 0x03000000},
      {"1.256.3.300", 0x0100032C},
      {"abc", 0},
  };
  for (const auto& [text, packed] : cases) EXPECT_EQ(ParseVersionNumber(text), packed) << text;
}

TEST(PackLibvlcVersion, PacksThreeComponentsReducedTo8Bits) {
  // "3.0.20" becomes 3 << 16 | 0 << 8 | 20 = 0x00030014.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"3.0.20 Vetinari", 0x00030014},
      {"3.0.24", 0x00030018},
      {"1.256.3", 0x00010003},
      {"0.9.10", 0x0000090A},
      {"4.0.0", 0x00040000},
      {"1.0", 0x00010000},
      {"", 0},
      {"2.1.5-git", 0x00020105},
  };
  for (const auto& [text, packed] : cases) EXPECT_EQ(PackLibvlcVersion(text), packed) << text;
}

}  // namespace
}  // namespace Mardel
