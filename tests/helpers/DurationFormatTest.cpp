/*
 * Checks how a pattern and a number of milliseconds become text, and how the two padding helpers
 * fill a number with leading zeros. Each table row runs as its own test: gtest passes it to the
 * test body through GetParam. The rows share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "binding/DurationFormat.h"

namespace {

using Mardel::FormatDuration;
using Mardel::PadThreeDigits;
using Mardel::PadTwoDigits;

// The units are in milliseconds and 64 bits wide, since 65536 days come to 5662310400000 ms.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

struct DurationCase {
  const char* pattern;
  std::int64_t milliseconds;
  const char* text;
};

// gtest finds this overload through the type's namespace, so it has to stay beside the struct.
void PrintTo(const DurationCase& c, std::ostream* out) {
  *out << '"' << c.pattern << "\" " << c.milliseconds;
}

class FormatDurationCases : public testing::TestWithParam<DurationCase> {};

TEST_P(FormatDurationCases, FillsThePattern) {
  const DurationCase& c = GetParam();
  EXPECT_EQ(FormatDuration(c.pattern, c.milliseconds), c.text)
      << c.pattern << " " << c.milliseconds;
}

// Hours wrap at a day: 25 h 1 min 1.001 s gives 01:01:01 whether or not the pattern has dd. Keys
// match in any letter case, negative times count as zero, and a letter left over from a key stays,
// as in hhh.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDurationCases,
    testing::Values(
        DurationCase{"hh:mm:ss.ms", kHour + 2 * kMinute + 3 * kSecond + 4, "01:02:03.004"},
        DurationCase{"dd hh:mm:ss.ms", kDay + kHour + kMinute + kSecond + 1, "01 01:01:01.001"},
        DurationCase{"hh:mm:ss", kDay + kHour + kMinute + kSecond + 1, "01:01:01"},
        DurationCase{"HH:MM:SS", -5, "00:00:00"},
        DurationCase{"Hh:mM:sS.Ms", 59 * kSecond + 999, "00:00:59.999"},
        DurationCase{"hhh", kHour, "01h"}, DurationCase{"ms", 45, "045"},
        DurationCase{"mss", 2 * kMinute + 3 * kSecond, "m03"},  // ss goes before ms
        DurationCase{"mms", 2 * kMinute + 7, "02s"},            // mm goes before ms
        DurationCase{"dd", 100 * kDay, "100"},
        DurationCase{"dd", 65536LL * kDay + kDay, "01"},  // days keep their low 16 bits
        DurationCase{"dd", 65535LL * kDay, "65535"},
        DurationCase{"no keys here", kHour, "no keys here"}, DurationCase{"", kHour, ""},
        DurationCase{"[ss]", 0, "[00]"}, DurationCase{"ss", INT64_MIN, "00"}));

struct PadCase {
  std::uint16_t n;
  const char* two;
  const char* three;
};

void PrintTo(const PadCase& c, std::ostream* out) { *out << c.n; }

class PadCases : public testing::TestWithParam<PadCase> {};

TEST_P(PadCases, PadsWithZeros) {
  const PadCase& c = GetParam();
  EXPECT_EQ(PadTwoDigits(c.n), c.two);
  EXPECT_EQ(PadThreeDigits(c.n), c.three);
}

// Padding sets a least width and never cuts: 100 in two digits stays 100.
INSTANTIATE_TEST_SUITE_P(Cases, PadCases,
                         testing::Values(PadCase{0, "00", "000"}, PadCase{5, "05", "005"},
                                         PadCase{7, "07", "007"}, PadCase{9, "09", "009"},
                                         PadCase{10, "10", "010"}, PadCase{45, "45", "045"},
                                         PadCase{99, "99", "099"}, PadCase{100, "100", "100"},
                                         PadCase{123, "123", "123"}, PadCase{999, "999", "999"},
                                         PadCase{65535, "65535", "65535"}));

}  // namespace
