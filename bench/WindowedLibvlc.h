// libvlc called directly into an X11 window of its own: the plain side of the benchmarks that
// run each side as a process. Include it after Qt's headers, which X11's macros break.
#pragma once

#include <X11/Xlib.h>
#include <mardel/MardelUnit.h>

#include <cstdint>
#include <vector>

namespace MardelBench {

// libvlc 3.0's libvlc_media_stats_t.
struct MediaStats {
  int i_read_bytes;
  float f_input_bitrate;
  int i_demux_read_bytes;
  float f_demux_bitrate;
  int i_demux_corrupted;
  int i_demux_discontinuity;
  int i_decoded_video;
  int i_decoded_audio;
  int i_displayed_pictures;
  int i_lost_pictures;
  int i_played_abuffers;
  int i_lost_abuffers;
  int i_sent_packets;
  int i_sent_bytes;
  float f_send_bitrate;
};

// A player of the clip, from libvlc_new with the options, set to a mapped width x height
// window at (0, 0) of the display; Started() is false when the display or libvlc does not
// open. The destructor stops the player and releases it, its media and libvlc.
class WindowedLibvlc {
 public:
  WindowedLibvlc(const char* clip, const std::vector<const char*>& options, int width, int height) {
    ::XInitThreads();
    display_ = ::XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    Mardel::LoadLibvlcFromInstallDir();
    if (!Mardel::LibvlcLoadError.empty()) return;
    vlc_ = Mardel::libvlc_new(static_cast<int>(options.size()), options.data());
    media_ = Mardel::libvlc_media_new_path(vlc_, clip);
    player_ = Mardel::libvlc_media_player_new_from_media(media_);
    const Window window = ::XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, width,
                                                height, 0, 0, BlackPixel(display_, 0));
    ::XMapWindow(display_, window);
    ::XSync(display_, False);
    Mardel::libvlc_media_player_set_xwindow(player_, static_cast<std::uint32_t>(window));
  }
  ~WindowedLibvlc() {
    if (player_ != nullptr) {
      Mardel::libvlc_media_player_stop(player_);
      Mardel::libvlc_media_player_release(player_);
    }
    if (media_ != nullptr) Mardel::libvlc_media_release(media_);
    if (vlc_ != nullptr) Mardel::libvlc_release(vlc_);
    if (display_ != nullptr) ::XCloseDisplay(display_);
  }
  WindowedLibvlc(const WindowedLibvlc&) = delete;
  WindowedLibvlc& operator=(const WindowedLibvlc&) = delete;

  bool Started() const { return player_ != nullptr; }
  void Play() { Mardel::libvlc_media_player_play(player_); }
  // The media's statistics so far.
  MediaStats Stats() const {
    MediaStats stats{};
    Mardel::libvlc_media_get_stats(media_, reinterpret_cast<Mardel::libvlc_media_stats_t*>(&stats));
    return stats;
  }

 private:
  Display* display_ = nullptr;
  Mardel::libvlc_instance_t* vlc_ = nullptr;
  Mardel::libvlc_media_t* media_ = nullptr;
  Mardel::libvlc_media_player_t* player_ = nullptr;
};

}  // namespace MardelBench
