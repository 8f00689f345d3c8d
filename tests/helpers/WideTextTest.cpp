/*
 * Checks the conversion between UTF-16 and UTF-8 in both directions: valid text has to survive the
 * round trip, while malformed input turns into U+FFFD instead of failing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "binding/WideText.h"

namespace {

using Mardel::Utf8ToWide;
using Mardel::WideToUtf8;

struct TextCase {
  std::u16string wide;
  std::string utf8;
};

// Prints the bytes in hex. The unsigned type matters: a signed 0xc3 would widen to ffffffc3.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << std::hex;
  for (unsigned char byte : c.utf8) *out << int(byte) << ' ';
}

class WideTextRoundTrip : public testing::TestWithParam<TextCase> {};

TEST_P(WideTextRoundTrip, ConvertsBothWays) {
  EXPECT_EQ(WideToUtf8(GetParam().wide), GetParam().utf8);
  EXPECT_EQ(Utf8ToWide(GetParam().utf8), GetParam().wide);
}

// The rows sit on the length borders: U+07FF is the last two-byte character and U+0800 the first
// of three bytes. U+1F3B5 needs the surrogate pair D83C DFB5 and four bytes.
INSTANTIATE_TEST_SUITE_P(Cases, WideTextRoundTrip,
                         testing::Values(TextCase{u"", ""}, TextCase{u"--quiet", "--quiet"},
                                         TextCase{u"\u00e9", "\xc3\xa9"},
                                         TextCase{u"\u07ff\u0800", "\xdf\xbf\xe0\xa0\x80"},
                                         TextCase{u"\uffee", "\xef\xbf\xae"},
                                         TextCase{u"\U0001F3B5", "\xf0\x9f\x8e\xb5"},
                                         TextCase{u"\U0010FFFF", "\xf4\x8f\xbf\xbf"}));

TEST(WideText, UnpairedSurrogatesAndMalformedBytesBecomeReplacementCharacters) {
  const std::string replacement = "\xef\xbf\xbd";
  EXPECT_EQ(WideToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a" + replacement + "b");
  EXPECT_EQ(WideToUtf8(std::u16string{char16_t(0xDC00)}), replacement);
  EXPECT_EQ(WideToUtf8(std::u16string{char16_t(0xD83C)}), replacement);
  // The literal is split because b is a hex digit and would otherwise join the \xff escape.
  EXPECT_EQ(Utf8ToWide("a\xff"
                       "b"),
            u"a\ufffdb");
  EXPECT_EQ(Utf8ToWide("\xc3"), u"\ufffd");                      // cut short
  // Each rejected byte gives its own replacement, so two bytes give two.
  EXPECT_EQ(Utf8ToWide("\xc0\xaf"), u"\ufffd\ufffd");            // overlong
  EXPECT_EQ(Utf8ToWide("\xed\xa0\x80"), u"\ufffd\ufffd\ufffd");  // encoded surrogate
}

}  // namespace
