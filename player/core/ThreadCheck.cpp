// Thread checks: on in debug and ThreadSanitizer builds, or with MARDEL_THREAD_CHECK=1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

#include "player/core/ThreadCheck_p.h"
#include "player/core/ThreadSanitizer_p.h"

namespace Mardel {

namespace {

bool EnabledByBuild() {
#if !defined(NDEBUG) || defined(MARDEL_THREAD_SANITIZER)
  return true;
#else
  // Read once, while gEnabled is initialized; changing the variable later has no effect.
  const char* value = std::getenv("MARDEL_THREAD_CHECK");
  return value != nullptr && std::strcmp(value, "1") == 0;
#endif
}

std::atomic<bool> gEnabled{EnabledByBuild()};
std::mutex gHandlerMutex;
ThreadCheck::Handler gHandler;

std::string Name(std::thread::id id) {
  std::ostringstream text;
  text << id;
  return text.str();
}

}  // namespace

// Relaxed order suffices because the flag publishes no other data; the handler is read under its
// own mutex.
bool ThreadCheck::Enabled() { return gEnabled.load(std::memory_order_relaxed); }

void ThreadCheck::SetHandler(Handler handler) {
  std::lock_guard lock(gHandlerMutex);
  gHandler = std::move(handler);
  // Clearing the handler leaves the checks switched on.
  if (gHandler) gEnabled = true;
}

void ThreadCheck::Fail(const char* operation) const {
  const std::string text = std::string("Mardel: ") + operation + " called on thread " +
                           Name(std::this_thread::get_id()) + "; it belongs to thread " +
                           Name(FOwner.load());
  {
    // The handler runs with the mutex held, so it must neither call SetHandler nor fail a check
    // itself. When it returns, the checked operation carries on; without a handler the program
    // aborts.
    std::lock_guard lock(gHandlerMutex);
    if (gHandler) {
      gHandler(text);
      return;
    }
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

}  // namespace Mardel
