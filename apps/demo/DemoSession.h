// The libvlc side of MardelDemo: one instance and one media player, used directly.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/WindowStyle.h>

#include <cstdint>
#include <functional>
#include <string>

namespace MardelDemo {

// How the session sleeps and reads the time; tests count the sleeps.
struct Timing {
  std::function<void(std::uint32_t milliseconds)> sleep;
  std::function<std::uint32_t()> tickCount;
};
Timing SystemTiming();

class DemoSession {
 public:
  static constexpr std::uint32_t kPollInterval = 50;
  // The longest wait for playback to end after the stop request.
  static constexpr std::uint32_t kStopWaitLimit = 3000;

  explicit DemoSession(Timing timing = SystemTiming());
  ~DemoSession();
  DemoSession(const DemoSession&) = delete;
  DemoSession& operator=(const DemoSession&) = delete;

  // Loads libvlc if needed, then creates the instance with the five options and the media
  // player; false when loading failed (LibvlcLoadError tells why) and nothing is created.
  bool InitLibvlc();
  // Plays the local file into the window; does nothing without an instance.
  void PlayFile(const std::u16string& path, Mardel::Platform::WindowHandle window);
  // Stops playback, waits (bounded) for it to end and releases the media player.
  void StopAndReleasePlayer();
  // Releases player and instance, then unloads libvlc.
  void ReleaseLibvlc();

  Mardel::libvlc_instance_t* Instance() const { return FInstance; }
  Mardel::libvlc_media_player_t* MediaPlayer() const { return FMediaPlayer; }

 private:
  void RequestStop();

  Timing FTiming;
  Mardel::libvlc_instance_t* FInstance = nullptr;
  Mardel::libvlc_media_player_t* FMediaPlayer = nullptr;
};

// The window caption once libvlc is loaded: "libvlc demo, libvlc: " and the version text.
std::string LoadedCaption(const std::string& caption);

}  // namespace MardelDemo
