// The UI thread of a benchmark while it waits: Qt's events run, for a time or until a
// condition holds.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <functional>

namespace MardelBench {

// Runs Qt's events for the seconds: at most 20 ms of them, then a 5 ms sleep, in turn.
inline void Pump(double seconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < seconds * 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

// Runs Qt's events until the condition holds or the milliseconds are up: at most 5 ms of them,
// then the pause (none: the loop spins), in turn. Whether the condition holds at the end.
inline bool RunUntil(const std::function<bool()>& condition, int milliseconds,
                     std::chrono::microseconds pause = std::chrono::microseconds(0)) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (pause.count() > 0) QThread::usleep(static_cast<unsigned long>(pause.count()));
  }
  return condition();
}

}  // namespace MardelBench
