// The player demo's log texts and button rules, without windows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "apps/player_demo/ButtonRules.h"
#include "apps/player_demo/LogText.h"

namespace {

using namespace MardelPlayerDemo;

TEST(LogNumbers, FifteenSignificantDigitsPlainOrScientific) {
  struct Case {
    double value;
    const char* text;
  };
  // The widened floats show their rounding error within fifteen digits: 0.1f becomes
  // 0.100000001490116, while 0.75f is exact. The scientific form begins where the plain one would
  // need a sixteenth digit before the separator, as for 1e15, and for small values between
  // 0.00001, still plain, and 0.000001, written 1E-6.
  const std::vector<Case> cases = {
      {0.0, "0"},
      {static_cast<double>(0.1f), "0.100000001490116"},
      {0.5, "0.5"},
      {static_cast<double>(0.75f), "0.75"},
      {1.0, "1"},
      {100.0, "100"},
      {-2.5, "-2.5"},
      {0.00001, "0.00001"},
      {0.0000123, "0.0000123"},
      {0.000001, "1E-6"},
      {-0.0000025, "-2.5E-6"},
      {1.5e-12, "1.5E-12"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {static_cast<double>(0.95f), "0.949999988079071"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLogNumber(c.value), c.text) << c.value;
}

TEST(LogNumbers, UseTheLocalesDecimalSeparator) {
  // The separator is replaced in the scientific form as well, and a whole number has none at all.
  EXPECT_EQ(FormatLogNumber(0.5, ","), "0,5");
  EXPECT_EQ(FormatLogNumber(0.0000025, ","), "2,5E-6");
  EXPECT_EQ(FormatLogNumber(12.25, ","), "12,25");
  EXPECT_EQ(FormatLogNumber(3.0, ","), "3");
}

TEST(LogNumbers, RoundHalvesToEven) {
  // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the sign makes no
  // difference: -2.5 gives -2. NaN gives 0, and values beyond 64 bits stop at the nearest limit,
  // since a plain C++ conversion would be undefined for them.
  const std::vector<std::pair<double, std::int64_t>> cases = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {2.4999, 2},
      {2.5001, 3},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {31.25, 31},
      {1000.0, 1000},
      {-12.7, -13},
      {std::nan(""), 0},
      {1e300, std::numeric_limits<std::int64_t>::max()},
      {-1e300, std::numeric_limits<std::int64_t>::min()}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// The base comes first, then the current count. When the count is below the base, the result is
// the distance to the largest 32-bit value plus the count.
TEST(LogStamps, ElapsedTicksWithWrapRule) {
  EXPECT_EQ(ElapsedTicks(1000, 1000), 0u);
  EXPECT_EQ(ElapsedTicks(1000, 1250), 250u);
  EXPECT_EQ(ElapsedTicks(0, 4294967295u), 4294967295u);
  // The counter wrapped round between the base and now.
  EXPECT_EQ(ElapsedTicks(4294967000u, 100), (4294967295u - 4294967000u) + 100u);
  // The wrap rule gives one less than unsigned subtraction would: here 0 instead of 1, and in the
  // case above 295 + 100 = 395 instead of 396. Replacing it by a plain subtraction would fail
  // these checks.
  EXPECT_EQ(ElapsedTicks(4294967295u, 0), 0u);
  EXPECT_EQ(ElapsedTicks(1, 0), 4294967294u);
}

TEST(LogStamps, LineIsStampSpaceMsTwoSpacesText) {
  EXPECT_EQ(StampedLine(0, "MediaPlayerOpening"), "0 ms  MediaPlayerOpening");
  // An empty text still keeps the stamp and both spaces, and the largest 32-bit count is written
  // without a sign.
  EXPECT_EQ(StampedLine(4294967295u, ""), "4294967295 ms  ");
}

TEST(LogStreams, PrefixesByEventAndTrackType) {
  struct Case {
    StreamEvent event;
    int type;
    const char* prefix;
  };
  // The wording is uneven and is checked to the character: text and unknown have two spaces before
  // "id", and deleted and selected start with "Player" for the known types but with "MediaPlayer"
  // for unknown ones. Types outside 0 to 2, on either side, count as unknown.
  const std::vector<Case> cases = {
      {StreamEvent::added, 0, "MediaPlayerEsAdded (audio), id = "},
      {StreamEvent::added, 1, "MediaPlayerEsAdded (video), id = "},
      {StreamEvent::added, 2, "MediaPlayerEsAdded (text),  id = "},
      {StreamEvent::added, -1, "MediaPlayerEsAdded (unknown),  id = "},
      {StreamEvent::deleted, 0, "PlayerEsDeleted (audio), id = "},
      {StreamEvent::deleted, 1, "PlayerEsDeleted (video), id = "},
      {StreamEvent::deleted, 2, "PlayerEsDeleted (text),  id = "},
      {StreamEvent::deleted, 3, "MediaPlayerEsDeleted (unknown),  id = "},
      {StreamEvent::selected, 0, "PlayerEsSelected (audio), id = "},
      {StreamEvent::selected, 1, "PlayerEsSelected (video), id = "},
      {StreamEvent::selected, 2, "PlayerEsSelected (text),  id = "},
      {StreamEvent::selected, -1, "MediaPlayerEsSelected (unknown),  id = "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StreamPrefix(c.event, c.type), c.prefix)
        << static_cast<int>(c.event) << " " << c.type;
}

TEST(LogNames, StatesAndChannels) {
  const std::vector<const char*> states = {"Idle",   "Opening", "Buffering", "Playing",
                                           "Paused", "Stopped", "Ended",     "Error"};
  // The position in the list is the state's number, so the order of the names matters.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(StateName(i), states[static_cast<std::size_t>(i)]);
  EXPECT_EQ(StateName(8), "Unknown");
  EXPECT_EQ(StateName(-1), "Unknown");

  // Here -1 has a name of its own, "Error", unlike for the states, where it is "Unknown". The
  // spelling of the text for 0 is part of the expected output.
  const std::vector<std::pair<int, const char*>> channels = {
      {-1, "Error"}, {0, "Not availiable"}, {1, "Stereo"},  {2, "RStereo"}, {3, "Left"},
      {4, "Right"},  {5, "Dolbys"},         {6, "Unknown"}, {-2, "Unknown"}};
  for (const auto& [value, name] : channels) EXPECT_EQ(ChannelName(value), name) << value;
}

TEST(DemoFiles, LogoDirectoryAndSnapshotPath) {
  // The two steps up are appended as text and the path is not shortened; a slash already at the
  // end is not doubled.
  EXPECT_EQ(LogoDirectory("/opt/demo/bin"), "/opt/demo/bin/../../");
  EXPECT_EQ(LogoDirectory("/opt/demo/bin/"), "/opt/demo/bin/../../");
  EXPECT_EQ(SnapshotPath("/opt/demo/MardelPlayerDemo"), "/opt/demo/MardelPlayerDemo.png");
  EXPECT_EQ(SnapshotPath("C:/demo/MardelPlayerDemo.exe"), "C:/demo/MardelPlayerDemo.png");
  // The dot in the directory name must survive: cutting at the last dot of the whole path would
  // give "/opt/v1.png".
  EXPECT_EQ(SnapshotPath("/opt/v1.2/MardelPlayerDemo"), "/opt/v1.2/MardelPlayerDemo.png");
}

TEST(ScaleButton, StepsDownByTenThenFitThenAgain) {
  std::vector<float> sent;
  float scale = 0;  // fit to window
  // Eleven steps go once through the whole cycle, from 90 down to 0, and then show that 0 leads
  // back to 90.
  for (int i = 0; i < 11; ++i) {
    scale = ScaleDownStep(scale);
    sent.push_back(scale);
  }
  const std::vector<float> expected = {90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 90};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(ScaleDownStep(-1), 90);    // no media player
  EXPECT_EQ(ScaleDownStep(0.5f), 90);  // below 1
  // Values below 1 are treated as 100 before 10 is taken off, hence 90 for 0, -1 and 0.5. From 1
  // on the value itself is used, so 1 gives -9 with no lower stop.
  EXPECT_EQ(ScaleDownStep(1.0f), -9);  // at least 1 counts as it is
  EXPECT_EQ(ScaleDownStep(250), 240);
}

TEST(PlayRateButtons, DoubleUpTo400HalveDownTo25) {
  EXPECT_EQ(DoubledPlayRate(100), 200);
  EXPECT_EQ(DoubledPlayRate(200), 400);
  // 800 would be above the limit of 400, so there is no new rate. The limit applies to the result
  // and not to the current rate.
  EXPECT_EQ(DoubledPlayRate(400), std::nullopt);
  EXPECT_EQ(DoubledPlayRate(-1), -2);  // no media player: requested, without effect
  EXPECT_EQ(HalvedPlayRate(100), 50);
  EXPECT_EQ(HalvedPlayRate(50), 25);
  EXPECT_EQ(HalvedPlayRate(25), std::nullopt);  // 12 is below 25
  EXPECT_EQ(HalvedPlayRate(51), 25);            // truncated
  // Halving -1 truncates to 0, which is below 25, so nothing is requested; doubling has no lower
  // limit and lets -2 through.
  EXPECT_EQ(HalvedPlayRate(-1), std::nullopt);
}

TEST(AdjustSliders, ScalesBothWays) {
  struct Case {
    AdjustSlider slider;
    int position;
    float value;
  };
  // Hue positions equal their values; the other four sliders hold hundredths, so gamma 1000 stands
  // for 10.0 and saturation 150 for 1.5.
  const std::vector<Case> cases = {
      {AdjustSlider::contrast, 100, 1.0f},   {AdjustSlider::contrast, 200, 2.0f},
      {AdjustSlider::brightness, 0, 0.0f},   {AdjustSlider::brightness, 150, 1.5f},
      {AdjustSlider::hue, 180, 180.0f},      {AdjustSlider::hue, 360, 360.0f},
      {AdjustSlider::saturation, 150, 1.5f}, {AdjustSlider::saturation, 300, 3.0f},
      {AdjustSlider::gamma, 1000, 10.0f},    {AdjustSlider::gamma, 100, 1.0f},
  };
  // Each pair is checked in both directions, so a scale changed in one function but not in the
  // other shows up.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SliderValue(c.slider, c.position), c.value) << ScaleOf(c.slider).name;
    EXPECT_EQ(SliderPosition(c.slider, c.value), c.position) << ScaleOf(c.slider).name;
  }
  // Positions from values round to the nearest, halves to even.
  EXPECT_EQ(SliderPosition(AdjustSlider::contrast, 1.234f), 123);
  // 0.125 and 0.375 are exact in binary, so the products are true halves: 12.5 goes down to 12 and
  // 37.5 up to 38, both even.
  EXPECT_EQ(SliderPosition(AdjustSlider::gamma, 0.125f), 12);
  EXPECT_EQ(SliderPosition(AdjustSlider::gamma, 0.375f), 38);
  EXPECT_EQ(SliderPosition(AdjustSlider::saturation, 0.0f), 0);
}

TEST(AdjustSliders, RangesTicksAndStarts) {
  struct Case {
    AdjustSlider slider;
    int maximum, tick, initial;
  };
  // Read with the scales above, the starting positions mean 1.0 for contrast, brightness,
  // saturation and gamma, and 0 for hue. Gamma has the widest range, and its ticks are 50 apart
  // instead of 10.
  for (const Case& c : std::vector<Case>{{AdjustSlider::contrast, 200, 10, 100},
                                         {AdjustSlider::brightness, 200, 10, 100},
                                         {AdjustSlider::hue, 360, 10, 0},
                                         {AdjustSlider::saturation, 300, 10, 100},
                                         {AdjustSlider::gamma, 1000, 50, 100}}) {
    const SliderScale& scale = ScaleOf(c.slider);
    EXPECT_EQ(scale.minimum, 0);
    EXPECT_EQ(scale.maximum, c.maximum) << scale.name;
    EXPECT_EQ(scale.tick, c.tick) << scale.name;
    EXPECT_EQ(scale.initial, c.initial) << scale.name;
  }
}

}  // namespace
