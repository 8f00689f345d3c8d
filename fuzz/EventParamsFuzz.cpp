// libvlc events with any field values, encoded into message parameters and decoded again.
#include <cmath>
#include <cstring>

#include "fuzz/FuzzInput.h"
#include "player/core/PlayerMessages_p.h"

using MardelFuzz::Require;
using namespace Mardel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MardelFuzz::Input input(data, size);
  libvlc_event_t event;
  // Input may run out before the union is filled, and the bytes it does not reach must read as
  // zero.
  std::memset(&event, 0, sizeof event);
  event.type = input.Take<int>();
  const std::string bytes = input.Bytes(sizeof event.u);
  std::memcpy(&event.u, bytes.data(), bytes.size());
  // libvlc's track types are -1 to 3; other bytes are no value of the enumeration.
  if (event.type >= libvlc_MediaPlayerESAdded && event.type <= libvlc_MediaPlayerESSelected)
    event.u.media_player_es_changed.i_type = static_cast<libvlc_track_type_t>(
        (bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0])) % 5 - 1);

  // From here on, each case decodes the parameters and compares the result with the field that was
  // put into the event.
  const TMessageParams params = EncodeEvent(event);
  const auto& u = event.u;
  switch (event.type) {
    case libvlc_MediaPlayerTimeChanged:
      // DecodeTime takes the high half first, so wParam carries the upper 32 bits here and lParam
      // the lower ones.
      Require(DecodeTime(params.wParam, params.lParam) == u.media_player_time_changed.new_time,
              "a time comes back whole");
      break;
    case libvlc_MediaPlayerLengthChanged:
      Require(DecodeTime(params.wParam, params.lParam) == u.media_player_length_changed.new_length,
              "a length comes back whole");
      break;
    case libvlc_MediaPlayerVout:
      Require(DecodeInteger(params.wParam) == u.media_player_vout.new_count,
              "a count comes back whole");
      break;
    case libvlc_MediaPlayerSeekableChanged:
      // The field may hold any integer, so it is reduced to zero or non-zero before it is compared
      // with the decoded flag.
      Require(DecodeFlag(params.wParam) == (u.media_player_seekable_changed.new_seekable != 0),
              "a flag comes back");
      break;
    case libvlc_MediaPlayerPositionChanged: {
      const float value = u.media_player_position_changed.new_position;
      const float back = DecodeFraction(params.wParam);
      Require(!std::isnan(back), "a fraction decodes to a number");
      // Not-a-number also fails the magnitude comparison that follows, so the tolerance check is
      // not applied to it.
      if (std::isnan(value)) Require(params.wParam == 0, "not-a-number travels as 0");
      // Within the range of a signed count of thousandths it keeps three decimals.
      if (std::fabs(value) < 2000000.0f)
        Require(std::fabs(back - value) <= 0.0006f + std::fabs(value) * 1e-6f,
                "a fraction keeps three decimals");
      break;
    }
    case libvlc_MediaPlayerESAdded:
      // The stream id is read from lParam, unlike the count above, which is in wParam.
      Require(DecodeInteger(params.lParam) == u.media_player_es_changed.i_id,
              "a stream id comes back whole");
      break;
    default:
      // Types inside the player range that have no case of their own pass without a check.
      if (event.type < kFirstPlayerEvent || event.type > kLastPlayerEvent)
        Require(params == TMessageParams{}, "other types carry nothing");
      break;
  }
  // The decoders take any parameters.
  const float fraction = DecodeFraction(params.wParam ^ params.lParam);
  // The limit lies just above 2^31 thousandths, which is 2147483.648.
  Require(std::fabs(fraction) <= 2147484.0f, "a decoded fraction stays in range");
  // The halves are deliberately swapped against the time cases, which gives the decoder a second
  // pair: lParam 1 and wParam 2 must give 4294967298.
  Require(DecodeTime(params.lParam, params.wParam) ==
              static_cast<std::int64_t>((std::uint64_t{params.lParam} << 32) | params.wParam),
          "a time joins its halves");
  return 0;
}
