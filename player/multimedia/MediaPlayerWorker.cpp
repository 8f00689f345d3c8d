#include <future>

#include "player/multimedia/MediaPlayerWorker_p.h"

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

void PlayerWorker::PostAndWait(std::function<void()> task) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  // The promise is kept when the task ran, and broken when the task is dropped.
  Post([task = std::move(task), done] {
    task();
    done->set_value();
  });
  {
    std::lock_guard lock(FMutex);
    if (FClosing) return;
  }
  try {
    ran.get();
  } catch (const std::future_error&) {
  }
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

void PlayerWorker::CloseDetached(std::function<void()> last) {
  // Woken under the lock: once it is let go, the last task may destroy this worker.
  std::lock_guard lock(FMutex);
  FTasks.clear();
  FTasks.push_back(std::move(last));
  FClosing = true;
  FThread.detach();
  FWake.notify_one();
}

void PlayerWorker::Run() {
  for (;;) {
    std::function<void()> task;
    bool final = false;
    {
      std::unique_lock lock(FMutex);
      FWake.wait(lock, [this] { return FClosing || !FTasks.empty(); });
      if (FTasks.empty()) return;
      task = std::move(FTasks.front());
      FTasks.pop_front();
      final = FClosing && FTasks.empty();
    }
    // After the last task this worker may be gone.
    if (final) {
      auto last = std::move(task);
      last();
      return;
    }
    task();
  }
}

}  // namespace Mardel
