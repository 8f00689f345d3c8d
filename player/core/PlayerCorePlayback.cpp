// Playback control and queries on the media player.
#include <algorithm>
#include <cmath>

#include "binding/MardelUnit.h"
#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {

void PlayerCore::Pause() {
  Calls("PlayerCore::Pause");
  if (FPlayer != nullptr && GetState() == libvlc_Playing) libvlc_media_player_pause(FPlayer);
}

void PlayerCore::Resume() {
  Calls("PlayerCore::Resume");
  if (FPlayer != nullptr && GetState() == libvlc_Paused) libvlc_media_player_play(FPlayer);
}

bool PlayerCore::IsPlaying() { return GetState() == libvlc_Playing; }

bool PlayerCore::Stop(std::uint32_t timeOut) {
  Calls("PlayerCore::Stop");
  Pause();
  if (!IsPlaying()) return false;
  RequestStop();
  Platform::SleepMilliseconds(50);
  std::uint32_t elapsed = 50;
  while (IsPlaying()) {
    if (timeOut < elapsed) return true;
    Platform::SleepMilliseconds(50);
    elapsed += 50;
  }
  return false;
}

void PlayerCore::RequestStop() {
  Calls("PlayerCore::RequestStop");
  if (FPlayer == nullptr) return;
  if (LibvlcVersionNumber >= kLibvlc4)
    libvlc_media_player_stop_async(FPlayer);
  else
    libvlc_media_player_stop(FPlayer);
}

void PlayerCore::StopBeforeWindowChange() {
  Calls("PlayerCore::StopBeforeWindowChange");
  const int state = GetState();
  if (state >= libvlc_Opening && state <= libvlc_Paused) RequestStop();
}

void PlayerCore::SetPaused(bool paused) {
  Calls("PlayerCore::SetPaused");
  if (FPlayer != nullptr) libvlc_media_player_set_pause(FPlayer, paused ? 1 : 0);
}

void PlayerCore::SeekTo(std::int64_t time, std::uint64_t seek) {
  Calls("PlayerCore::SeekTo");
  if (FPlayer == nullptr) return;
  libvlc_media_player_set_time(FPlayer, time);
  ServeSeek(seek);
}

void PlayerCore::SetAudio(int volume, bool muted, float rate) {
  Calls("PlayerCore::SetAudio");
  if (FPlayer == nullptr) return;
  libvlc_audio_set_volume(FPlayer, volume);
  libvlc_audio_set_mute(FPlayer, muted ? 1 : 0);
  libvlc_media_player_set_rate(FPlayer, rate);
}

int PlayerCore::GetState() {
  if (FPlayer == nullptr) return 0;
  const int state = libvlc_media_player_get_state(FPlayer);
  return state >= 0 && state <= 7 ? state : 0;
}

std::uint32_t PlayerCore::GetVideoWidth() {
  if (FPlayer == nullptr) return 0;
  unsigned width = 0, height = 0;
  return libvlc_video_get_size(FPlayer, 0, &width, &height) == 0 ? width : 0;
}

std::uint32_t PlayerCore::GetVideoHeight() {
  if (FPlayer == nullptr) return 0;
  unsigned width = 0, height = 0;
  return libvlc_video_get_size(FPlayer, 0, &width, &height) == 0 ? height : 0;
}

float PlayerCore::GetVideoScale() {
  if (FPlayer == nullptr) return -1.0f;
  return libvlc_video_get_scale(FPlayer) * 100.0f;
}

void PlayerCore::SetVideoScale(float percent) {
  if (FPlayer != nullptr && std::isfinite(percent))
    libvlc_video_set_scale(FPlayer, percent / 100.0f);
}

std::string PlayerCore::GetAspectRatio() {
  if (FPlayer == nullptr) return {};
  return Platform::Utf8ToSystem(TakeLibvlcText(libvlc_video_get_aspect_ratio(FPlayer)));
}

void PlayerCore::SetAspectRatio(const std::string& ratio) {
  if (FPlayer != nullptr) libvlc_video_set_aspect_ratio(FPlayer, ratio.c_str());
}

std::int64_t PlayerCore::GetLength() {
  return FPlayer == nullptr ? 0 : libvlc_media_player_get_length(FPlayer);
}

std::int64_t PlayerCore::GetTime() {
  return FPlayer == nullptr ? 0 : libvlc_media_player_get_time(FPlayer);
}

void PlayerCore::SetTime(std::int64_t time) {
  Calls("PlayerCore::SetTime");
  if (FPlayer == nullptr) return;
  // A time before the start is the start; past the known length, the end.
  time = std::max<std::int64_t>(time, 0);
  if (time > 0)
    if (const std::int64_t length = GetLength(); length > 0) time = std::min(time, length);
  libvlc_media_player_set_time(FPlayer, time);
  if (GetState() != libvlc_Playing) FFace.TimeSet(time);
}

bool PlayerCore::IsSeekable() {
  return FPlayer != nullptr && libvlc_media_player_is_seekable(FPlayer) > 0;
}

bool PlayerCore::TakeSnapshot(const QString& fileName) {
  // A NUL inside would name another file than the one asked for.
  if (FPlayer == nullptr || fileName.contains(QChar(u'\0'))) return false;
  unsigned width = 0, height = 0;
  if (libvlc_video_get_size(FPlayer, 0, &width, &height) != 0) return false;
  const std::string path = WideToUtf8(fileName.toStdU16String());
  return libvlc_video_take_snapshot(FPlayer, 0, path.c_str(), width, height) == 0;
}

void PlayerCore::NextFrame() {
  if (FPlayer != nullptr) libvlc_media_player_next_frame(FPlayer);
}

int PlayerCore::GetVolume() { return FPlayer == nullptr ? -1 : libvlc_audio_get_volume(FPlayer); }

void PlayerCore::SetVolume(int volume) {
  if (FPlayer != nullptr && volume >= 0 && volume <= 200) libvlc_audio_set_volume(FPlayer, volume);
}

void PlayerCore::SetPlayRate(int rate) {
  if (FPlayer != nullptr && rate >= 1 && rate <= 1000)
    libvlc_media_player_set_rate(FPlayer, static_cast<float>(rate) / 100.0f);
}

int PlayerCore::GetPlayRate() {
  if (FPlayer == nullptr) return -1;
  // Rounds halves to even, as the default floating-point rounding mode does.
  return static_cast<int>(std::nearbyint(libvlc_media_player_get_rate(FPlayer) * 100.0f));
}

}  // namespace Mardel
