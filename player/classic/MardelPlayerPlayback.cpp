// TMardelPlayer's queries and settings of the playing media player: video size, scale and
// aspect, time, snapshot, volume and rate in percent.
#include <algorithm>
#include <cmath>

#include "binding/MardelUnit.h"
#include "platform/TextEncoding.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"

namespace Mardel {

// Like the other methods here it reads Handle() and so never creates a media player.
// libvlc_video_get_size returns 0 for success, and only then is the width meaningful.
std::uint32_t TMardelPlayer::GetVideoWidth() {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player == nullptr) return 0;
  unsigned width = 0, height = 0;
  return libvlc_video_get_size(player, 0, &width, &height) == 0 ? width : 0;
}

// Asks libvlc separately from GetVideoWidth, so a size change between the two calls can mix old
// and new values. TakeSnapshot takes both from one call.
std::uint32_t TMardelPlayer::GetVideoHeight() {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player == nullptr) return 0;
  unsigned width = 0, height = 0;
  return libvlc_video_get_size(player, 0, &width, &height) == 0 ? height : 0;
}

float TMardelPlayer::GetVideoScale() {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player == nullptr) return -1.0f;
  // libvlc works in factors: 0.5 becomes 50, and 0, which fits the window, stays 0.
  return libvlc_video_get_scale(player) * 100.0f;
}

void TMardelPlayer::SetVideoScale(float percent) {
  libvlc_media_player_t* player = d->FCore.Handle();
  // NaN and infinities are dropped here; 150 is passed on as 1.5.
  if (player != nullptr && std::isfinite(percent)) libvlc_video_set_scale(player, percent / 100.0f);
}

std::string TMardelPlayer::GetAspectRatio() {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player == nullptr) return {};
  // The string libvlc returns has to be freed by its receiver, so it goes through TakeLibvlcText
  // instead of being read in place.
  return Platform::Utf8ToSystem(TakeLibvlcText(libvlc_video_get_aspect_ratio(player)));
}

void TMardelPlayer::SetAspectRatio(const std::string& ratio) {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player != nullptr) libvlc_video_set_aspect_ratio(player, ratio.c_str());
}

std::int64_t TMardelPlayer::GetLength() {
  libvlc_media_player_t* player = d->FCore.Handle();
  return player == nullptr ? 0 : libvlc_media_player_get_length(player);
}

std::int64_t TMardelPlayer::GetTime() {
  libvlc_media_player_t* player = d->FCore.Handle();
  return player == nullptr ? 0 : libvlc_media_player_get_time(player);
}

// With a length of 60000, 75000 becomes 60000 and -500 becomes 0. A length of 0 or -1 means it is
// not known, and 75000 is then passed on unchanged.
void TMardelPlayer::SetTime(std::int64_t time) {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player == nullptr) return;
  // A time before the start is the start; past the known length, the end.
  time = std::max<std::int64_t>(time, 0);
  if (time > 0)
    if (const std::int64_t length = GetLength(); length > 0) time = std::min(time, length);
  libvlc_media_player_set_time(player, time);
  // While playing, libvlc's own time events report the new position. Otherwise TimeSet raises the
  // event and the signal from inside this call, with the limited time.
  if (GetState() != libvlc_Playing) d->TimeSet(time);
}

bool TMardelPlayer::IsSeekable() {
  libvlc_media_player_t* player = d->FCore.Handle();
  return player != nullptr && libvlc_media_player_is_seekable(player) > 0;
}

bool TMardelPlayer::TakeSnapshot(const QString& fileName) {
  libvlc_media_player_t* player = d->FCore.Handle();
  // A NUL inside would name another file than the one asked for.
  if (player == nullptr || fileName.contains(QChar(u'\0'))) return false;
  unsigned width = 0, height = 0;
  // Fails while there is no video, so no snapshot is attempted without a picture size.
  if (libvlc_video_get_size(player, 0, &width, &height) != 0) return false;
  const std::string path = WideToUtf8(fileName.toStdU16String());
  return libvlc_video_take_snapshot(player, 0, path.c_str(), width, height) == 0;
}

void TMardelPlayer::NextFrame() {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player != nullptr) libvlc_media_player_next_frame(player);
}

int TMardelPlayer::GetVolume() {
  libvlc_media_player_t* player = d->FCore.Handle();
  return player == nullptr ? -1 : libvlc_audio_get_volume(player);
}

void TMardelPlayer::SetVolume(int volume) {
  libvlc_media_player_t* player = d->FCore.Handle();
  // Out-of-range values are not limited as in SetTime: 250 leaves the volume as it was.
  if (player != nullptr && volume >= 0 && volume <= 200) libvlc_audio_set_volume(player, volume);
}

void TMardelPlayer::SetPlayRate(int rate) {
  libvlc_media_player_t* player = d->FCore.Handle();
  // 150 becomes the factor 1.5; the lower bound of 1 keeps zero and negative rates from libvlc.
  if (player != nullptr && rate >= 1 && rate <= 1000)
    libvlc_media_player_set_rate(player, static_cast<float>(rate) / 100.0f);
}

// Reverses SetPlayRate's division. A plain cast would cut a product such as 28.99999 down to 28,
// so it is rounded first.
int TMardelPlayer::GetPlayRate() {
  libvlc_media_player_t* player = d->FCore.Handle();
  if (player == nullptr) return -1;
  // Rounds halves to even, as the default floating-point rounding mode does.
  return static_cast<int>(std::nearbyint(libvlc_media_player_get_rate(player) * 100.0f));
}

}  // namespace Mardel
