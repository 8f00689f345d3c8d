// A thread that runs a player's libvlc calls that wait, one after another in posting order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Mardel {

class PlayerWorker {
 public:
  PlayerWorker();
  // Runs Close with no last task.
  ~PlayerWorker();
  PlayerWorker(const PlayerWorker&) = delete;
  PlayerWorker& operator=(const PlayerWorker&) = delete;

  // Queues the task; it runs after every task posted before it. Any thread.
  void Post(std::function<void()> task);
  // Queues the task and waits until it ran (or was dropped by Close).
  void PostAndWait(std::function<void()> task);
  // Drops the tasks not started, runs the last task after the one running, and joins.
  void Close(std::function<void()> last = {});
  // The same without waiting: the thread runs the task running and then the last task, which
  // may destroy this worker, and ends.
  void CloseDetached(std::function<void()> last);
  // The worker's thread.
  std::thread::id Id() const { return FThread.get_id(); }

 private:
  void Run();

  std::mutex FMutex;
  std::condition_variable FWake;
  std::deque<std::function<void()>> FTasks;
  std::atomic<bool> FClosing{false};  // written under FMutex
  std::thread FThread;
};

}  // namespace Mardel
