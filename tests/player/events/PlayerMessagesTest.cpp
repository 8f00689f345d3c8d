// Encoding of libvlc's events into two 32-bit message parameters and back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>

#include "player/core/PlayerMessages_p.h"

namespace {

using namespace Mardel;

// Each number is 0x0400 (WM_USER) added to libvlc's event type: 0x100 gives 0x0500, 0x11D gives
// 0x051D, and the renderer type 0x502 gives 0x0902. A changed offset or a mistyped constant shows
// up here, apart from the encoding checks below.
TEST(PlayerMessages, NumbersAreWmUserPlusTheEventType) {
  EXPECT_EQ(WM_MEDIA_PLAYER_MEDIA_CHANGED, 0x0500u);
  EXPECT_EQ(WM_MEDIA_PLAYER_PLAYING, 0x0504u);
  EXPECT_EQ(WM_MEDIA_PLAYER_ENCOUNTERED_ERROR, 0x050Au);
  EXPECT_EQ(WM_MEDIA_PLAYER_ES_ADDED, 0x0514u);
  EXPECT_EQ(WM_MEDIA_PLAYER_CORKED, 0x0517u);
  EXPECT_EQ(WM_MEDIA_PLAYER_CHAPTER_CHANGED, 0x051Du);
  EXPECT_EQ(WM_RENDERER_DISCOVERER_ITEM_ADDED, 0x0902u);
  EXPECT_EQ(WM_RENDERER_DISCOVERER_ITEM_DELETED, 0x0903u);
}

// A fraction is multiplied by 1000, rounded to a whole number and cut to its low 32 bits, which
// decoding reads as signed before dividing by 1000. So 3e6 becomes 3000000000, reads back as
// 3000000000 - 4294967296 = -1294967296, and decodes to -1294967.296. Anything finer than a
// thousandth is lost on the way.
TEST(PlayerMessages, FractionsTravelInThousandths) {
  struct Case {
    float value;
    std::uint32_t wParam;
    float decoded;
  };
  const Case cases[] = {
      {0.4567f, 457, 0.457f},
      {0.0004f, 0, 0.0f},
      {0.0006f, 1, 0.001f},
      {100.0f, 100000, 100.0f},
      {1.0f, 1000, 1.0f},
      {-0.25f, 0xFFFFFF06u, -0.25f},  // -250 as a signed 32-bit value
      {-0.0004f, 0, 0.0f},
      {0.0625f, 62, 0.062f},               // 62.5: a tie goes to the even neighbour
      {0.1875f, 188, 0.188f},              // 187.5
      {3e6f, 3000000000u, -1294967.296f},  // only the low 32 bits travel, read back signed
  };
  for (const Case& c : cases) {
    const std::uint32_t wParam = EncodeFraction(c.value);
    EXPECT_EQ(wParam, c.wParam) << c.value;
    EXPECT_FLOAT_EQ(DecodeFraction(wParam), c.decoded) << c.value;
  }
  // Exact equality, unlike the loop's EXPECT_FLOAT_EQ, which accepts a few units in the last
  // place: the decoded value must be the very float that the literal gives.
  EXPECT_EQ(DecodeFraction(457), 0.457f);
  // NaN has no integer value, and converting it to one is undefined in C++, so the encoder has to
  // settle on a result itself.
  EXPECT_EQ(EncodeFraction(std::nanf("")), 0u);
  // Beyond the 64-bit range the value is clamped before its low 32 bits are taken.
  EXPECT_EQ(EncodeFraction(std::numeric_limits<float>::infinity()), 0xFFFFFFFFu);
  // The lowest 64-bit value is 0x8000000000000000, so its low half is zero; the highest ends in 32
  // one bits, hence 0xFFFFFFFF for positive infinity.
  EXPECT_EQ(EncodeFraction(-std::numeric_limits<float>::infinity()), 0u);
}

// wParam carries the upper 32 bits of the time and lParam the lower: 4294967303 is 1 * 2^32 + 7
// and travels as {1, 7}. A negative time keeps its sign in the upper half, so -5000 fills wParam
// with ones.
TEST(PlayerMessages, TimesSplitIntoHighAndLowHalves) {
  struct Case {
    std::int64_t time;
    std::uint32_t wParam, lParam;
  };
  const Case cases[] = {
      {0, 0, 0},
      {5000, 0, 5000},
      {3000000000LL, 0, 3000000000u},
      {4294967296LL, 1, 0},
      {4294967296LL + 7, 1, 7},
      {-1, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {-5000, 0xFFFFFFFFu, 0xFFFFEC78u},
      {std::numeric_limits<std::int64_t>::max(), 0x7FFFFFFFu, 0xFFFFFFFFu},
      {std::numeric_limits<std::int64_t>::min(), 0x80000000u, 0},
  };
  for (const Case& c : cases) {
    const TMessageParams params = EncodeTime(c.time);
    EXPECT_EQ(params, (TMessageParams{c.wParam, c.lParam})) << c.time;
    // The low half must be widened as unsigned. Sign-extending 3000000000, whose top bit is set,
    // would bring the time back negative.
    EXPECT_EQ(DecodeTime(params.wParam, params.lParam), c.time);
  }
}

TEST(PlayerMessages, IntegersAndFlagsKeepTheirSign) {
  EXPECT_EQ(EncodeInteger(-1), 0xFFFFFFFFu);
  EXPECT_EQ(DecodeInteger(0xFFFFFFFFu), -1);
  EXPECT_EQ(DecodeInteger(EncodeInteger(std::numeric_limits<std::int32_t>::min())),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(DecodeInteger(7), 7);
  EXPECT_FALSE(DecodeFlag(0));
  EXPECT_TRUE(DecodeFlag(1));
  // Nonzero in any bit counts as true, so a flag must not be tested by comparing with 1 or by
  // looking at the low bits alone.
  EXPECT_TRUE(DecodeFlag(0x80000000u));
}

// One record per media-player type, with the parameters it is posted with.
TEST(PlayerMessages, EveryTypeIsEncodedFromItsOwnMember) {
  char fileName[] = "/tmp/shot.png";
  // A made-up address that must never be followed. The expected {0, 0} shows that the media
  // pointer does not travel in the parameters; the snapshot's file name is left out likewise.
  auto* media = reinterpret_cast<libvlc_media_t*>(std::uintptr_t{0x1234});
  using Fill = std::function<void(decltype(libvlc_event_t::u)&)>;
  struct Case {
    int type;
    // Null for the types whose event carries no data to encode.
    Fill fill;
    TMessageParams params;
  };
  const Case cases[] = {
      {0x100, [&](auto& u) { u.media_player_media_changed.new_media = media; }, {0, 0}},
      {0x101, nullptr, {0, 0}},
      {0x102, nullptr, {0, 0}},
      {0x103, [](auto& u) { u.media_player_buffering.new_cache = 100.0f; }, {100000, 0}},
      {0x104, nullptr, {0, 0}},
      {0x105, nullptr, {0, 0}},
      {0x106, nullptr, {0, 0}},
      {0x107, nullptr, {0, 0}},
      {0x108, nullptr, {0, 0}},
      {0x109, nullptr, {0, 0}},
      {0x10A, nullptr, {0, 0}},
      {0x10B, [](auto& u) { u.media_player_time_changed.new_time = 5000; }, {0, 5000}},
      {0x10C, [](auto& u) { u.media_player_position_changed.new_position = 0.4567f; }, {457, 0}},
      {0x10D, [](auto& u) { u.media_player_seekable_changed.new_seekable = 1; }, {1, 0}},
      {0x10E, [](auto& u) { u.media_player_pausable_changed.new_pausable = 0; }, {0, 0}},
      {0x10F, [](auto& u) { u.media_player_title_changed.new_title = -2; }, {0xFFFFFFFEu, 0}},
      {0x110, [&](auto& u) { u.media_player_snapshot_taken.psz_filename = fileName; }, {0, 0}},
      {0x111, [](auto& u) { u.media_player_length_changed.new_length = 4294967296LL; }, {1, 0}},
      {0x112, [](auto& u) { u.media_player_vout.new_count = 2; }, {2, 0}},
      {0x113, [](auto& u) { u.media_player_scrambled_changed.new_scrambled = 1; }, {1, 0}},
      {0x114,
       [](auto& u) {
         // The track type goes to wParam and the id to lParam, so video (1) with id 3 gives {1,
         // 3}.
         u.media_player_es_changed = {libvlc_track_video, 3};
       },
       {1, 3}},
      {0x115,
       [](auto& u) {
         u.media_player_es_changed = {libvlc_track_text, -1};
       },
       {2, 0xFFFFFFFFu}},
      {0x116,
       [](auto& u) {
         u.media_player_es_changed = {libvlc_track_audio, 7};
       },
       {0, 7}},
      {0x117, nullptr, {0, 0}},
      {0x118, nullptr, {0, 0}},
      {0x119, nullptr, {0, 0}},
      {0x11A, nullptr, {0, 0}},
      {0x11B, [](auto& u) { u.media_player_audio_volume.volume = 0.0006f; }, {1, 0}},
      {0x11C, [](auto& u) { u.media_player_audio_device.device = "pulse-sink"; }, {0, 0}},
      {0x11D, [](auto& u) { u.media_player_chapter_changed.new_chapter = 4; }, {4, 0}},
  };
  // The types run from 0x100 to 0x11D without a gap, 0x1D + 1 = 30 of them, so a dropped row fails
  // here.
  ASSERT_EQ(std::size(cases), 30u);
  for (const Case& c : cases) {
    // Zeroed for each case, since the members of u share storage and nothing may linger from the
    // case before.
    libvlc_event_t event{};
    event.type = c.type;
    // Calling an empty std::function throws, hence the test before the call.
    if (c.fill) c.fill(event.u);
    EXPECT_EQ(EncodeEvent(event), c.params) << std::hex << c.type;
  }
}

}  // namespace
