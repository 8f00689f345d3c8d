// Encoding of libvlc's events into message parameters and back.
#include <cmath>
#include <limits>

#include "player/core/PlayerMessages_p.h"

namespace Mardel {

namespace {

// Nearest integer, ties to the even one, whatever the floating-point rounding mode.
std::int64_t RoundHalfEven(double value) {
  // Flooring keeps rest in [0, 1) for negatives too: -2.5 gives below -3 and rest 0.5, and since
  // -3 is odd the result goes up to -2.
  const double below = std::floor(value);
  const double rest = value - below;
  // The cast is defined only for values within the 64-bit range, so callers clamp first.
  auto result = static_cast<std::int64_t>(below);
  if (rest > 0.5 || (rest == 0.5 && (result & 1) != 0)) ++result;
  return result;
}

}  // namespace

std::uint32_t EncodeFraction(float value) {
  // A float's 24-bit mantissa times 1000 fits a double's 53 bits, so the product is exact and ties
  // are real ones: 0.0625 gives 62.5, then 62.
  const double scaled = static_cast<double>(value) * 1000.0;
  // Not-a-number fails both range comparisons below and would reach the integer cast.
  if (std::isnan(scaled)) return 0;
  // 2^63 is the first double above the signed 64-bit range.
  constexpr double kLimit = 9223372036854775808.0;
  std::int64_t rounded;
  if (scaled >= kLimit)
    rounded = std::numeric_limits<std::int64_t>::max();
  else if (scaled < -kLimit)
    rounded = std::numeric_limits<std::int64_t>::min();
  else
    rounded = RoundHalfEven(scaled);
  // Unsigned conversion wraps, so -0.25 becomes -250 and travels as 0xFFFFFF06; DecodeFraction's
  // signed cast restores -250 before dividing.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(rounded));
}

float DecodeFraction(std::uint32_t wParam) {
  return static_cast<float>(static_cast<std::int32_t>(wParam) / 1000.0);
}

TMessageParams EncodeTime(std::int64_t milliseconds) {
  const auto bits = static_cast<std::uint64_t>(milliseconds);
  return {static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits)};
}

std::int64_t DecodeTime(std::uint32_t wParam, std::uint32_t lParam) {
  // wParam is widened before the shift, because shifting a 32-bit value by 32 is undefined. lParam
  // is unsigned, so its top bit never spreads into the high half.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(wParam) << 32) | lParam);
}

std::uint32_t EncodeInteger(std::int32_t value) { return static_cast<std::uint32_t>(value); }

std::int32_t DecodeInteger(std::uint32_t wParam) { return static_cast<std::int32_t>(wParam); }

bool DecodeFlag(std::uint32_t wParam) { return wParam != 0; }

namespace {

// The parameters of each codec, from the event record's field.
template <typename Field>
TMessageParams EncodeFractionField(const Field& value) {
  return {EncodeFraction(value), 0};
}
template <typename Field>
TMessageParams EncodeIntegerField(const Field& value) {
  return {EncodeInteger(value), 0};
}
TMessageParams EncodeStreamField(const decltype(libvlc_event_t::u.media_player_es_changed)& es) {
  return {static_cast<std::uint32_t>(es.i_type), EncodeInteger(es.i_id)};
}

}  // namespace

// After return, the braces value-initialize TMessageParams to zeros; the field argument goes
// unused.
#define MARDEL_ENCODE_Notify(field) \
  {}
#define MARDEL_ENCODE_Error(field) \
  {}
#define MARDEL_ENCODE_Media(field) \
  {}
#define MARDEL_ENCODE_Text(field) \
  {}
#define MARDEL_ENCODE_Item(field) \
  {}
#define MARDEL_ENCODE_Fraction(field) EncodeFractionField(event.u.field)
#define MARDEL_ENCODE_Time(field) EncodeTime(event.u.field)
#define MARDEL_ENCODE_Integer(field) EncodeIntegerField(event.u.field)
#define MARDEL_ENCODE_Flag(field) EncodeIntegerField(event.u.field)
#define MARDEL_ENCODE_Stream(field) EncodeStreamField(event.u.field)

TMessageParams EncodeEvent(const libvlc_event_t& event) {
  switch (event.type) {
// Each player row becomes one case, its codec name pasted onto MARDEL_ENCODE_, so a new codec
// needs a macro above.
#define MARDEL_PLAYER_EVENT(type, message, codec, field, property, signal) \
  case type:                                                               \
    return MARDEL_ENCODE_##codec(field);
// Renderer rows expand to nothing here.
#define MARDEL_RENDERER_EVENT(...)
#include "player/core/PlayerEvents.def"
#undef MARDEL_PLAYER_EVENT
#undef MARDEL_RENDERER_EVENT
    default:
      return {};
  }
}

}  // namespace Mardel
