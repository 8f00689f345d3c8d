/*
 * Runs posted tasks one at a time, in order, on a thread of its own; Close drops those still
 * waiting, runs an optional last one and joins the thread.
 */
#include "player/PlayerWorker_p.h"

namespace Mardel {

PlayerWorker::PlayerWorker() : FThread([this] { Run(); }) {}

PlayerWorker::~PlayerWorker() { Close(); }

void PlayerWorker::Post(std::function<void()> task) {
  {
    std::lock_guard lock(FMutex);
    if (FClosing) return;
    FTasks.push_back(std::move(task));
  }
  FWake.notify_one();
}

void PlayerWorker::Close(std::function<void()> last) {
  {
    std::lock_guard lock(FMutex);
    if (FClosing && !FThread.joinable()) return;
    FTasks.clear();
    if (last) FTasks.push_back(std::move(last));
    FClosing = true;
  }
  FWake.notify_one();
  if (FThread.joinable()) FThread.join();
}

void PlayerWorker::Run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(FMutex);
      FWake.wait(lock, [this] { return FClosing || !FTasks.empty(); });
      // Testing the queue, not FClosing, lets the last task from Close run before the thread ends.
      if (FTasks.empty()) return;
      task = std::move(FTasks.front());
      FTasks.pop_front();
    }
    // Runs without the lock, so a task may itself call Post.
    task();
  }
}

}  // namespace Mardel
