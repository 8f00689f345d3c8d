// The player's message numbers and the encoding of libvlc's events into two 32-bit
// message parameters and back.
#pragma once

#include <cstdint>

#include "binding/LibvlcTypes.h"
#include "platform/MardelExport.h"

namespace Mardel {

// Message number of a libvlc event type: WM_USER + the type.
constexpr std::uint32_t WM_USER = 0x0400;

constexpr std::uint32_t WM_MEDIA_PLAYER_MEDIA_CHANGED = WM_USER + libvlc_MediaPlayerMediaChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_NOTHING_SPECIAL =
    WM_USER + libvlc_MediaPlayerNothingSpecial;
constexpr std::uint32_t WM_MEDIA_PLAYER_OPENING = WM_USER + libvlc_MediaPlayerOpening;
constexpr std::uint32_t WM_MEDIA_PLAYER_BUFFERING = WM_USER + libvlc_MediaPlayerBuffering;
constexpr std::uint32_t WM_MEDIA_PLAYER_PLAYING = WM_USER + libvlc_MediaPlayerPlaying;
constexpr std::uint32_t WM_MEDIA_PLAYER_PAUSED = WM_USER + libvlc_MediaPlayerPaused;
constexpr std::uint32_t WM_MEDIA_PLAYER_STOPPED = WM_USER + libvlc_MediaPlayerStopped;
constexpr std::uint32_t WM_MEDIA_PLAYER_FORWARD = WM_USER + libvlc_MediaPlayerForward;
constexpr std::uint32_t WM_MEDIA_PLAYER_BACKWARD = WM_USER + libvlc_MediaPlayerBackward;
constexpr std::uint32_t WM_MEDIA_PLAYER_END_REACHED = WM_USER + libvlc_MediaPlayerEndReached;
constexpr std::uint32_t WM_MEDIA_PLAYER_ENCOUNTERED_ERROR =
    WM_USER + libvlc_MediaPlayerEncounteredError;
constexpr std::uint32_t WM_MEDIA_PLAYER_TIME_CHANGED = WM_USER + libvlc_MediaPlayerTimeChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_POSITION_CHANGED =
    WM_USER + libvlc_MediaPlayerPositionChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_SEEKABLE_CHANGED =
    WM_USER + libvlc_MediaPlayerSeekableChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_PAUSABLE_CHANGED =
    WM_USER + libvlc_MediaPlayerPausableChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_TITLE_CHANGED = WM_USER + libvlc_MediaPlayerTitleChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_SNAPSHOT_TAKEN = WM_USER + libvlc_MediaPlayerSnapshotTaken;
constexpr std::uint32_t WM_MEDIA_PLAYER_LENGTH_CHANGED = WM_USER + libvlc_MediaPlayerLengthChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_VOUT = WM_USER + libvlc_MediaPlayerVout;
constexpr std::uint32_t WM_MEDIA_PLAYER_SCRAMBLED_CHANGED =
    WM_USER + libvlc_MediaPlayerScrambledChanged;
constexpr std::uint32_t WM_MEDIA_PLAYER_ES_ADDED = WM_USER + libvlc_MediaPlayerESAdded;
constexpr std::uint32_t WM_MEDIA_PLAYER_ES_DELETED = WM_USER + libvlc_MediaPlayerESDeleted;
constexpr std::uint32_t WM_MEDIA_PLAYER_ES_SELECTED = WM_USER + libvlc_MediaPlayerESSelected;
constexpr std::uint32_t WM_MEDIA_PLAYER_CORKED = WM_USER + libvlc_MediaPlayerCorked;
constexpr std::uint32_t WM_MEDIA_PLAYER_UNCORKED = WM_USER + libvlc_MediaPlayerUncorked;
constexpr std::uint32_t WM_MEDIA_PLAYER_MUTED = WM_USER + libvlc_MediaPlayerMuted;
constexpr std::uint32_t WM_MEDIA_PLAYER_UNMUTED = WM_USER + libvlc_MediaPlayerUnmuted;
constexpr std::uint32_t WM_MEDIA_PLAYER_AUDIO_VOLUME = WM_USER + libvlc_MediaPlayerAudioVolume;
constexpr std::uint32_t WM_MEDIA_PLAYER_AUDIO_DEVICE = WM_USER + libvlc_MediaPlayerAudioDevice;
constexpr std::uint32_t WM_MEDIA_PLAYER_CHAPTER_CHANGED =
    WM_USER + libvlc_MediaPlayerChapterChanged;
constexpr std::uint32_t WM_RENDERER_DISCOVERER_ITEM_ADDED =
    WM_USER + libvlc_RendererDiscovererItemAdded;
constexpr std::uint32_t WM_RENDERER_DISCOVERER_ITEM_DELETED =
    WM_USER + libvlc_RendererDiscovererItemDeleted;

// The media-player event types the bridge subscribes to and posts.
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
