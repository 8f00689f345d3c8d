// The captured log: formatting on libvlc's threads, the error lines of the current media.
#include <algorithm>
#include <cstdio>

#include "binding/LibvlcHandles.h"
#include "binding/MardelUnit.h"
#include "player/core/PlayerLog_p.h"

namespace Mardel {

namespace {

// The error lines kept for one media; the first ones say most.
constexpr std::size_t kKeptErrors = 6;

}  // namespace

std::string FormatLogLine(const char* format, va_list args) {
  if (format == nullptr) return {};
  char small[512];
  va_list copy;
  // vsnprintf uses up the list it reads, so each pass gets its own copy and args stays valid for
  // the second pass and for the caller.
  va_copy(copy, args);
  const int length = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (length < 0) return {};
  // Up to 511 characters fit with the terminator; from 512 on the text was cut and is formatted
  // again below.
  if (static_cast<std::size_t>(length) < sizeof small) return std::string(small, length);
  // The returned length leaves out the terminator: 600 characters need 601 bytes, and the resize
  // afterwards drops the extra one.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  va_copy(copy, args);
  std::vsnprintf(text.data(), text.size(), format, copy);
  va_end(copy);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void PlayerLog::Capture(libvlc_instance_t* instance) {
  if (instance == nullptr || instance == FInstance || !MARDEL_IS_BOUND(libvlc_log_set)) return;
  // libvlc keeps this pointer as the callback's data, so the log must stay alive until Release.
  libvlc_log_set(instance, Callback, this);
  FInstance = instance;
}

void PlayerLog::Release() {
  if (FInstance == nullptr) return;
  // libvlc waits for a callback that runs; none comes afterwards.
  if (MARDEL_IS_BOUND(libvlc_log_unset)) libvlc_log_unset(FInstance);
  // Forgotten so that Capture accepts a later instance, even one allocated at the same address.
  FInstance = nullptr;
}

void PlayerLog::Callback(void* data, int level, const libvlc_log_t* context, const char* format,
                         va_list args) {
  if (data == nullptr) return;
  const char* module = nullptr;
  if (context != nullptr && MARDEL_IS_BOUND(libvlc_log_get_context)) {
    const char* file = nullptr;
    unsigned line = 0;
    libvlc_log_get_context(context, &module, &file, &line);
  }
  // The text is formatted here because the arguments are valid only during the callback, and
  // before Add takes the mutex.
  static_cast<PlayerLog*>(data)->Add(level, module, FormatLogLine(format, args));
}

void PlayerLog::Add(int level, const char* module, const std::string& text) {
  if (level >= LIBVLC_ERROR && !text.empty()) {
    std::lock_guard lock(FMutex);
    // Repeats do not use up a place: the lines A, A, B fill two of the six. Once all are taken,
    // later errors reach only the listener.
    if (FErrors.size() < kKeptErrors &&
        std::find(FErrors.begin(), FErrors.end(), text) == FErrors.end())
      FErrors.push_back(text);
  }
  // Called after the lock is released, so a listener may ask for ErrorLines without a deadlock. It
  // gets every level, with repeats and empty texts too.
  if (FListener) FListener(level, module != nullptr ? module : "", text);
}

void PlayerLog::BeginMedia(const std::string& mrl) {
  std::lock_guard lock(FMutex);
  FMrl = mrl;
  FErrors.clear();
  FHasTrack = false;
}

std::string PlayerLog::ErrorLines() const {
  std::lock_guard lock(FMutex);
  std::string text;
  for (const std::string& line : FErrors) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string PlayerLog::ErrorText() const {
  // ErrorLines locks FMutex itself, and a std::mutex must not be locked twice by one thread, so it
  // has to run before the lock below.
  std::string text = ErrorLines();
  std::lock_guard lock(FMutex);
  if (text.empty() && !FMrl.empty())
    text = "libvlc cannot play \"" + FMrl + "\" and gave no reason";
  return text;
}

void PlayerLog::TrackAdded() {
  std::lock_guard lock(FMutex);
  FHasTrack = true;
}

std::string PlayerLog::NoTrackText() const {
  // Fetched before the lock for the same reason as in ErrorText.
  std::string lines = ErrorLines();
  std::lock_guard lock(FMutex);
  if (FHasTrack || FMrl.empty()) return {};
  std::string text = "\"" + FMrl + "\" has no audio or video track that libvlc can play";
  // Any error lines follow the sentence, each on its own line, as the likely cause.
  if (!lines.empty()) text += "\n" + lines;
  return text;
}

}  // namespace Mardel
