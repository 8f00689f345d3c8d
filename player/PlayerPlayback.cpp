// Playback control and queries on the media player.
#include <cmath>

#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "player/MardelPlayerUnit.h"

namespace Mardel {

void TMardelPlayer::Pause() {
  // libvlc's pause call is a toggle: without the state check, a second Pause would resume a paused
  // player.
  if (FPlayer != nullptr && GetState() == libvlc_Playing) libvlc_media_player_pause(FPlayer);
}

void TMardelPlayer::Resume() {
  if (FPlayer != nullptr && GetState() == libvlc_Paused) libvlc_media_player_play(FPlayer);
}

bool TMardelPlayer::IsPlaying() { return GetState() == libvlc_Playing; }

bool TMardelPlayer::Stop(std::uint32_t timeOut) {
  Pause();
  if (!IsPlaying()) return false;
  if (LibvlcVersionNumber >= 0x00040000)
    libvlc_media_player_stop_async(FPlayer);
  else
    libvlc_media_player_stop(FPlayer);
  Platform::SleepMilliseconds(50);
  std::uint32_t elapsed = 50;
  // Blocks the calling thread in 50 ms steps, counting the sleeps and not real time. With a
  // timeOut of 100 it gives up after the third sleep, when elapsed is 150. True means the player
  // was still playing when time ran out.
  while (IsPlaying()) {
    if (timeOut < elapsed) return true;
    Platform::SleepMilliseconds(50);
    elapsed += 50;
  }
  return false;
}

int TMardelPlayer::GetState() {
  if (FPlayer == nullptr) return 0;
  const int state = libvlc_media_player_get_state(FPlayer);
  // A state outside 0 to 7 is reported as 0, libvlc_NothingSpecial, the same answer as without a
  // player.
  return state >= 0 && state <= 7 ? state : 0;
}

std::uint32_t TMardelPlayer::GetVideoWidth() {
  if (FPlayer == nullptr) return 0;
  unsigned width = 0, height = 0;
  // libvlc returns 0 on success; on failure the result is 0, whatever the call left in width.
  return libvlc_video_get_size(FPlayer, 0, &width, &height) == 0 ? width : 0;
}

std::uint32_t TMardelPlayer::GetVideoHeight() {
  if (FPlayer == nullptr) return 0;
  unsigned width = 0, height = 0;
  return libvlc_video_get_size(FPlayer, 0, &width, &height) == 0 ? height : 0;
}

float TMardelPlayer::GetVideoScale() {
  // Negative, to stand apart from 0, which libvlc uses for a picture fitted to the window.
  if (FPlayer == nullptr) return -1.0f;
  return libvlc_video_get_scale(FPlayer) * 100.0f;
}

void TMardelPlayer::SetVideoScale(float percent) {
  // Percent to factor: 150 becomes 1.5, and 0 stays 0, which makes libvlc fit the picture to the
  // window.
  if (FPlayer != nullptr) libvlc_video_set_scale(FPlayer, percent / 100.0f);
}

std::string TMardelPlayer::GetAspectRatio() {
  if (FPlayer == nullptr) return {};
  std::string result;
  // libvlc returns null when no ratio is set, which leaves the result empty. Otherwise the caller
  // owns the string and must release it with libvlc_free, after the conversion has read it.
  if (char* ratio = libvlc_video_get_aspect_ratio(FPlayer)) {
    result = Platform::Utf8ToSystem(ratio);
    libvlc_free(ratio);
  }
  return result;
}

void TMardelPlayer::SetAspectRatio(const std::string& ratio) {
  if (FPlayer != nullptr) libvlc_video_set_aspect_ratio(FPlayer, ratio.c_str());
}

std::int64_t TMardelPlayer::GetLength() {
  return FPlayer == nullptr ? 0 : libvlc_media_player_get_length(FPlayer);
}

std::int64_t TMardelPlayer::GetTime() {
  return FPlayer == nullptr ? 0 : libvlc_media_player_get_time(FPlayer);
}

void TMardelPlayer::SetTime(std::int64_t time) {
  if (FPlayer == nullptr) return;
  libvlc_media_player_set_time(FPlayer, time);
  // Outside playback the new time is raised here, so listeners also follow a seek made while
  // paused. During playback this method raises nothing itself.
  if (GetState() != libvlc_Playing) {
    if (OnMediaPlayerTimeChanged) OnMediaPlayerTimeChanged(this, time);
    emit mediaPlayerTimeChanged(time);
  }
}

bool TMardelPlayer::IsSeekable() {
  // Compared with zero because libvlc answers with an int, which becomes a plain yes or no here.
  return FPlayer != nullptr && libvlc_media_player_is_seekable(FPlayer) > 0;
}

bool TMardelPlayer::TakeSnapshot(const QString& fileName) {
  if (FPlayer == nullptr) return false;
  unsigned width = 0, height = 0;
  // This query also serves as the test for a picture: without a video size no snapshot is tried.
  // The snapshot is then requested in the video's own size.
  if (libvlc_video_get_size(FPlayer, 0, &width, &height) != 0) return false;
  const std::string path = WideToUtf8(fileName.toStdU16String());
  return libvlc_video_take_snapshot(FPlayer, 0, path.c_str(), width, height) == 0;
}

void TMardelPlayer::NextFrame() {
  if (FPlayer != nullptr) libvlc_media_player_next_frame(FPlayer);
}

int TMardelPlayer::GetVolume() {
  // -1 lies outside the 0 to 200 that SetVolume accepts, so it cannot be mistaken for a volume
  // that was set there.
  return FPlayer == nullptr ? -1 : libvlc_audio_get_volume(FPlayer);
}

void TMardelPlayer::SetVolume(int volume) {
  // Values out of range are ignored, not clamped: 250 leaves the volume as it was.
  if (FPlayer != nullptr && volume >= 0 && volume <= 200) libvlc_audio_set_volume(FPlayer, volume);
}

void TMardelPlayer::SetPlayRate(int rate) {
  // Percent to factor, from 0.01 to 10 times normal speed; 150 gives 1.5. Other values leave the
  // rate unchanged.
  if (FPlayer != nullptr && rate >= 1 && rate <= 1000)
    libvlc_media_player_set_rate(FPlayer, static_cast<float>(rate) / 100.0f);
}

int TMardelPlayer::GetPlayRate() {
  if (FPlayer == nullptr) return -1;
  // Rounds halves to even, as the default floating-point rounding mode does.
  return static_cast<int>(std::nearbyint(libvlc_media_player_get_rate(FPlayer) * 100.0f));
}

}  // namespace Mardel
