// The releases of deleted MediaPlayers, which finish on their workers after the players
// are gone: a wait for one of them, and the count of those still running.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Mardel {

// One release, waited for by a window that libvlc may still draw into.
class ReleaseWait {
 public:
  // The media player has stopped (or is released).
  void Finish();
  bool Done();
  // Until Finish, or ten seconds at most.
  void Wait();

 private:
  std::mutex FMutex;
  std::condition_variable FFinished;
  bool FDone = false;
};

// Counted while a deleted player's libvlc objects are being released.
void BeginRelease();
void EndRelease();

}  // namespace Mardel
