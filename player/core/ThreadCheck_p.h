// The check that an object's operations run on the thread that owns them: loud in debug and
// ThreadSanitizer builds (the program stops with the operation and both threads named), or
// wherever MARDEL_THREAD_CHECK=1 is set; nothing elsewhere.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/MardelExport.h"

namespace Mardel {

class ThreadCheck {
 public:
  // Owned by the constructing thread until Bind gives it to another.
  ThreadCheck() : FOwner(std::this_thread::get_id()) {}
  void Bind(std::thread::id owner) { FOwner.store(owner); }
  std::thread::id Owner() const { return FOwner.load(); }
  // Reports the operation when the calling thread is not the owner.
  void Check(const char* operation) const {
    if (Enabled() && std::this_thread::get_id() != FOwner.load()) Fail(operation);
  }

  // Whether checks run at all in this process.
  MARDEL_PLAYER_API static bool Enabled();
  // What a failed check does, for tests (on from then on); nil gives the default back: stop
  // the program with the text.
  using Handler = std::function<void(const std::string& text)>;
  MARDEL_PLAYER_API static void SetHandler(Handler handler);

 private:
  MARDEL_PLAYER_API void Fail(const char* operation) const;

  std::atomic<std::thread::id> FOwner;
};

}  // namespace Mardel
