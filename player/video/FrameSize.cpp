/*
 * Finds the picture's own size behind the buffer size that libvlc offers. One overload is a pure
 * choice over a list of tracks; the other reads that list from a player and repeats the choice
 * until a track fits, no video track is listed or the time is up. It can therefore block its
 * caller for about the given wait.
 */
#include <thread>
#include <vector>

#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcHandles.h"
#include "player/core/MediaFacts_p.h"
#include "player/video/FrameSize_p.h"

namespace Mardel {
namespace {

// Decoders pad their buffers by less than this on each side.
constexpr unsigned kMaxPadding = 64;

// The sizes of the media's video tracks.
std::vector<TrackSize> VideoTrackSizes(libvlc_media_t* media) {
  std::vector<TrackSize> sizes;
  for (const MediaTrackFacts& track : MediaTrackList(media))
    if (track.type == libvlc_track_video && track.width > 0)
      sizes.push_back({track.width, track.height, track.sarNum, track.sarDen});
  return sizes;
}

}  // namespace

FrameSize ChooseFrameSize(const TrackSize* tracks, int count, unsigned width, unsigned height) {
  const TrackSize* best = nullptr;
  for (int i = 0; i < count; ++i) {
    const TrackSize& t = tracks[i];
    // The size comparisons come first so that the unsigned subtractions cannot wrap. Against 320
    // by 258, a track of 320 by 240 fits with 18 lines to spare; one of 320 by 194 is 64 short and
    // is passed over.
    if (t.width == 0 || t.height == 0 || t.width > width || t.height > height ||
        width - t.width >= kMaxPadding || height - t.height >= kMaxPadding)
      continue;
    if (best == nullptr || t.width * t.height > best->width * best->height) best = &t;
  }
  if (best == nullptr) return {width, height, false};
  FrameSize size{best->width, best->height, true};
  if (best->sarNum > 0 && best->sarDen > 0 && best->sarNum != best->sarDen) {
    const unsigned long long wide =
        (static_cast<unsigned long long>(best->width) * best->sarNum + best->sarDen / 2) /
        best->sarDen;
    // Only the width changes, rounded to the nearest pixel and then up to even: 720 at 32:27 gives
    // 853, then 854. A result outside the range leaves the track's width.
    if (wide > 0 && wide <= 16384) size.width = static_cast<unsigned>((wide + 1) & ~1ull);
  }
  return size;
}

FrameSize ChooseFrameSize(libvlc_media_player_t* player, unsigned width, unsigned height,
                          std::chrono::milliseconds wait) {
  const FrameSize offered{width, height, false};
  if (player == nullptr || !MARDEL_IS_BOUND(libvlc_media_tracks_get) ||
      !MARDEL_IS_BOUND(libvlc_media_tracks_release))
    return offered;
  libvlc_media_t* media = libvlc_media_player_get_media(player);
  if (media == nullptr) return offered;
  // Even with a wait of 0 the tracks are read once.
  const auto end = std::chrono::steady_clock::now() + wait;
  FrameSize size = offered;
  while (true) {
    const std::vector<TrackSize> sizes = VideoTrackSizes(media);
    size = ChooseFrameSize(sizes.data(), static_cast<int>(sizes.size()), width, height);
    // No video track yet: libvlc is starting the media and reports none before this returns.
    if (size.fromTrack || sizes.empty() || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  libvlc_media_release(media);
  return size;
}

}  // namespace Mardel
