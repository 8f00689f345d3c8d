// libvlc's log of one instance, captured, and what it tells of the current media's failure.
#pragma once

#include <cstdarg>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "binding/LibvlcTypes.h"

namespace Mardel {

class PlayerLog {
 public:
  // Called on the thread that logs (any of libvlc's), with a level of libvlc_log_level.
  using Listener =
      std::function<void(int level, const std::string& module, const std::string& text)>;

  PlayerLog() = default;
  PlayerLog(const PlayerLog&) = delete;
  PlayerLog& operator=(const PlayerLog&) = delete;

  // Set before Capture; never changed while libvlc may log.
  void SetListener(Listener listener) { FListener = std::move(listener); }
  // Takes over the instance's log (libvlc 2.1 and later; nothing on older): libvlc prints
  // no more lines on standard error. Once per instance.
  void Capture(libvlc_instance_t* instance);
  // Gives the log back to libvlc, before the instance is released.
  void Release();

  // A new media starts: its MRL, no error lines and no track yet. Any thread.
  void BeginMedia(const std::string& mrl);
  // libvlc's error lines for the current media, one a line; empty when there are none.
  std::string ErrorLines() const;
  // ErrorLines, or with none a sentence naming the MRL; empty when no media started.
  std::string ErrorText() const;
  // The current media got an audio or a video track.
  void TrackAdded();
  // For a media that ended without any audio or video track, the text saying so; empty when
  // a track came or no media started.
  std::string NoTrackText() const;

  // libvlc's callback; data is the log.
  static void Callback(void* data, int level, const libvlc_log_t* context, const char* format,
                       va_list args);

 private:
  void Add(int level, const char* module, const std::string& text);

  Listener FListener;
  libvlc_instance_t* FInstance = nullptr;
  mutable std::mutex FMutex;  // guards what follows
  std::string FMrl;
  std::vector<std::string> FErrors;
  bool FHasTrack = false;
};

// The text of a log line: the format filled with its arguments, which stay usable.
std::string FormatLogLine(const char* format, va_list args);

}  // namespace Mardel
