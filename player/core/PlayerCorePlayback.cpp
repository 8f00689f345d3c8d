// Playback control and queries on the media player.

#include "binding/MardelUnit.h"
#include "platform/Clock.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {

// Drives the media player's state, position and sound; without a player the requests do nothing.
// GetState is the shared query behind Pause, Resume, IsPlaying and StopBeforeWindowChange. Stop
// combines Pause, IsPlaying and RequestStop, and blocks its caller while it polls. The control
// methods first go through Calls, which checks the calling thread.
void PlayerCore::Pause() {
  Calls("PlayerCore::Pause");
  // libvlc_media_player_pause toggles, so without the state check a call on a paused player would
  // resume it.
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
    // True means still playing when the time ran out. The wait goes in steps of 50 ms and ends
    // once elapsed exceeds timeOut: with 100 it gives up after 150 ms.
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
  // Relies on libvlc numbering opening, buffering, playing and paused in a row.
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
  // Tagged only after libvlc has been given the time, so no event raised before the request
  // carries the new seek number.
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
  // A state outside 0 to 7 reads as 0, the same as having no player, so callers compare against
  // known values only.
  return state >= 0 && state <= 7 ? state : 0;
}

}  // namespace Mardel
