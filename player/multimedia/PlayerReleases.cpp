// The releases of deleted MediaPlayers and the wait for them at the application's end.
#include <QCoreApplication>

#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/PlayerReleases_p.h"

namespace Mardel {

namespace {

constexpr std::chrono::seconds kWindowWait(10);

struct Releases {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  bool routineAdded = false;
  // Statics go while the process ends: what still releases finishes first.
  ~Releases() { WaitForReleasedPlayers(); }
};

Releases& AllReleases() {
  static Releases releases;
  return releases;
}

void WaitAtTheEnd() { WaitForReleasedPlayers(); }

}  // namespace

void ReleaseWait::Finish() {
  {
    std::lock_guard lock(FMutex);
    FDone = true;
  }
  FFinished.notify_all();
}

bool ReleaseWait::Done() {
  std::lock_guard lock(FMutex);
  return FDone;
}

void ReleaseWait::Wait() {
  std::unique_lock lock(FMutex);
  FFinished.wait_for(lock, kWindowWait, [this] { return FDone; });
}

void BeginRelease() {
  Releases& releases = AllReleases();
  bool addRoutine = false;
  {
    std::lock_guard lock(releases.mutex);
    ++releases.running;
    addRoutine = !releases.routineAdded && QCoreApplication::instance() != nullptr;
    releases.routineAdded = releases.routineAdded || addRoutine;
  }
  if (addRoutine) qAddPostRoutine(WaitAtTheEnd);
}

void EndRelease() {
  Releases& releases = AllReleases();
  // Woken under the lock: a waiter at the process's end may destroy the count right after.
  std::lock_guard lock(releases.mutex);
  --releases.running;
  releases.changed.notify_all();
}

bool WaitForReleasedPlayers(int milliseconds) {
  Releases& releases = AllReleases();
  std::unique_lock lock(releases.mutex);
  return releases.changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [&] { return releases.running == 0; });
}

}  // namespace Mardel
