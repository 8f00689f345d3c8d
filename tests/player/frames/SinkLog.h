// What a QVideoSink received, kept on whichever thread the frames arrive.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace MardelFramesTest {

// Keeps what `see` makes of each frame the sink receives.
template <typename Seen>
class SinkLog {
 public:
  SinkLog(QVideoSink* sink, std::function<Seen(const QVideoFrame&)> see) : see_(std::move(see)) {
    QObject::connect(sink, &QVideoSink::videoFrameChanged, [this](const QVideoFrame& frame) {
      Seen seen = see_(frame);
      QMutexLocker lock(&mutex_);
      frames_.push_back(std::move(seen));
    });
  }
  SinkLog(const SinkLog&) = delete;
  SinkLog& operator=(const SinkLog&) = delete;

  std::vector<Seen> Frames() {
    QMutexLocker lock(&mutex_);
    return frames_;
  }
  std::size_t Count() {
    QMutexLocker lock(&mutex_);
    return frames_.size();
  }

 private:
  std::function<Seen(const QVideoFrame&)> see_;
  QMutex mutex_;
  std::vector<Seen> frames_;
};

}  // namespace MardelFramesTest
