// The player's message numbers and the encoding of libvlc's events into two 32-bit
// message parameters and back.
#pragma once

#include <cstdint>

#include "binding/LibvlcTypes.h"
#include "platform/MardelExport.h"

namespace Mardel {

// Message number of a libvlc event type: WM_USER + the type.
constexpr std::uint32_t WM_USER = 0x0400;

#define MARDEL_PLAYER_EVENT(type, message, codec, field, property, signal) \
  constexpr std::uint32_t message = WM_USER + type;
#define MARDEL_RENDERER_EVENT MARDEL_PLAYER_EVENT
#include "player/core/PlayerEvents.def"
#undef MARDEL_PLAYER_EVENT
#undef MARDEL_RENDERER_EVENT

// The media-player event types the bridge subscribes to, in the order of subscription.
constexpr int kPlayerEventTypes[] = {
#define MARDEL_PLAYER_EVENT(type, message, codec, field, property, signal) type,
#define MARDEL_RENDERER_EVENT(...)
#include "player/core/PlayerEvents.def"
#undef MARDEL_PLAYER_EVENT
#undef MARDEL_RENDERER_EVENT
};

// The range of the media-player event types the bridge posts.
constexpr int kFirstPlayerEvent = libvlc_MediaPlayerMediaChanged;
constexpr int kLastPlayerEvent = libvlc_MediaPlayerChapterChanged;

// The two parameters of a message. A handle or a text travels beside them in the posted
// event, because a 32-bit lParam cannot hold a pointer of a 64-bit program.
struct TMessageParams {
  std::uint32_t wParam = 0;
  std::uint32_t lParam = 0;
  bool operator==(const TMessageParams&) const = default;
};

// Value × 1000 rounded to the nearest integer (ties to even), low 32 bits; not-a-number gives 0 and
// values beyond the 64-bit range are clamped first.
MARDEL_PLAYER_API std::uint32_t EncodeFraction(float value);
// wParam read as a signed 32-bit count of thousandths.
MARDEL_PLAYER_API float DecodeFraction(std::uint32_t wParam);

// High 32 bits in wParam, low 32 bits in lParam.
MARDEL_PLAYER_API TMessageParams EncodeTime(std::int64_t milliseconds);
MARDEL_PLAYER_API std::int64_t DecodeTime(std::uint32_t wParam, std::uint32_t lParam);

MARDEL_PLAYER_API std::uint32_t EncodeInteger(std::int32_t value);
MARDEL_PLAYER_API std::int32_t DecodeInteger(std::uint32_t wParam);
MARDEL_PLAYER_API bool DecodeFlag(std::uint32_t wParam);

// The parameters of a media-player event as the bridge posts them; zeros for types that
// carry nothing in them (including those whose handle or text travels beside them).
MARDEL_PLAYER_API TMessageParams EncodeEvent(const libvlc_event_t& event);

}  // namespace Mardel
