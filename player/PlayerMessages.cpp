// Encoding of libvlc's events into message parameters and back.
#include "player/PlayerMessages.h"

#include <cmath>
#include <limits>

namespace Mardel {

namespace {

// Nearest integer, ties to the even one, whatever the floating-point rounding mode.
std::int64_t RoundHalfEven(double value) {
  const double below = std::floor(value);
  // The floor and the next integer are equally near when rest is 0.5, so an odd floor moves up and
  // an even one stays: 2.5 gives 2, 3.5 gives 4, and -1.5 floors to -2 and stays there.
  const double rest = value - below;
  auto result = static_cast<std::int64_t>(below);
  if (rest > 0.5 || (rest == 0.5 && (result & 1) != 0)) ++result;
  return result;
}

}  // namespace

std::uint32_t EncodeFraction(float value) {
  // A float's 24-bit significand times 1000 fits a double exactly, so the rounding below works on
  // the true product.
  const double scaled = static_cast<double>(value) * 1000.0;
  // Not-a-number fails both range comparisons below and would reach the integer cast, whose result
  // would then be undefined.
  if (std::isnan(scaled)) return 0;
  // 2^63 is the first double above the signed 64-bit range.
  constexpr double kLimit = 9223372036854775808.0;
  std::int64_t rounded;
  // Casting a double outside the 64-bit range is undefined, so such values never reach
  // RoundHalfEven. The lower test is a plain less-than because -2^63 itself is representable.
  if (scaled >= kLimit)
    rounded = std::numeric_limits<std::int64_t>::max();
  else if (scaled < -kLimit)
    rounded = std::numeric_limits<std::int64_t>::min();
  else
    rounded = RoundHalfEven(scaled);
  // Going through unsigned keeps the low 32 bits in two's complement: 0.5 gives 500 and -1.0 gives
  // 0xFFFFFC18.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(rounded));
}

float DecodeFraction(std::uint32_t wParam) {
  // The signed cast brings negative values back: 0xFFFFFC18 is read as -1000 and gives -1.0.
  return static_cast<float>(static_cast<std::int32_t>(wParam) / 1000.0);
}

TMessageParams EncodeTime(std::int64_t milliseconds) {
  const auto bits = static_cast<std::uint64_t>(milliseconds);
  // 5000000000 ms is 0x12A05F200, which splits into wParam 1 and lParam 0x2A05F200.
  return {static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits)};
}

std::int64_t DecodeTime(std::uint32_t wParam, std::uint32_t lParam) {
  // wParam is widened before the shift, since shifting a 32-bit value by 32 is undefined. lParam
  // is unsigned, so its top bit does not spread into the high half.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(wParam) << 32) | lParam);
}

std::uint32_t EncodeInteger(std::int32_t value) { return static_cast<std::uint32_t>(value); }

std::int32_t DecodeInteger(std::uint32_t wParam) { return static_cast<std::int32_t>(wParam); }

bool DecodeFlag(std::uint32_t wParam) { return wParam != 0; }

TMessageParams EncodeEvent(const libvlc_event_t& event) {
  const auto& u = event.u;
  // u is a union, so each case may read only the member that belongs to its event type.
  switch (event.type) {
    case libvlc_MediaPlayerBuffering:
      return {EncodeFraction(u.media_player_buffering.new_cache), 0};
    case libvlc_MediaPlayerPositionChanged:
      return {EncodeFraction(u.media_player_position_changed.new_position), 0};
    case libvlc_MediaPlayerAudioVolume:
      return {EncodeFraction(u.media_player_audio_volume.volume), 0};
    case libvlc_MediaPlayerTimeChanged:
      return EncodeTime(u.media_player_time_changed.new_time);
    case libvlc_MediaPlayerLengthChanged:
      return EncodeTime(u.media_player_length_changed.new_length);
    case libvlc_MediaPlayerSeekableChanged:
      return {EncodeInteger(u.media_player_seekable_changed.new_seekable), 0};
    case libvlc_MediaPlayerPausableChanged:
      return {EncodeInteger(u.media_player_pausable_changed.new_pausable), 0};
    case libvlc_MediaPlayerTitleChanged:
      return {EncodeInteger(u.media_player_title_changed.new_title), 0};
    case libvlc_MediaPlayerVout:
      return {EncodeInteger(u.media_player_vout.new_count), 0};
    case libvlc_MediaPlayerScrambledChanged:
      return {EncodeInteger(u.media_player_scrambled_changed.new_scrambled), 0};
    case libvlc_MediaPlayerChapterChanged:
      return {EncodeInteger(u.media_player_chapter_changed.new_chapter), 0};
    // The three track events share one union member and fill the two parameters with separate
    // values: the track type in wParam and the track id in lParam.
    case libvlc_MediaPlayerESAdded:
    case libvlc_MediaPlayerESDeleted:
    case libvlc_MediaPlayerESSelected:
      return {static_cast<std::uint32_t>(u.media_player_es_changed.i_type),
              EncodeInteger(u.media_player_es_changed.i_id)};
    default:
      return {};
  }
}

}  // namespace Mardel
