// Frames a video sink missed, from the media times of the frames it got: a gap of k frame
// durations between two frames is k - 1 frames lost. Frames without a time only count.
#pragma once

#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>

namespace MardelBench {

class FrameGaps {
 public:
  FrameGaps(QVideoSink* sink, int fps) : fps_(fps) {
    QObject::connect(sink, &QVideoSink::videoFrameChanged,
                     [this](const QVideoFrame& frame) { Add(frame.startTime()); });
  }
  // Starts counting again (after the start of playback).
  void Reset() {
    frames_ = 0;
    lost_ = 0;
  }
  int Frames() const { return frames_; }
  int Lost() const { return lost_; }

 private:
  void Add(qint64 time) {
    ++frames_;
    if (time >= 0 && last_ >= 0 && time > last_) {
      const long steps = std::lround(static_cast<double>(time - last_) * fps_ / 1e6);
      if (steps > 1) lost_ += static_cast<int>(steps - 1);
    }
    if (time >= 0) last_ = time;
  }

  int fps_;
  int frames_ = 0, lost_ = 0;
  qint64 last_ = -1;
};

}  // namespace MardelBench
