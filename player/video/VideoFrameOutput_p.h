// Video through libvlc's memory callbacks into a Qt video sink, for platforms and views where
// libvlc has no native window to draw into.
#pragma once

#include <QMetaObject>
#include <QtGlobal>
#include <memory>

#include "binding/LibvlcTypes.h"
#include "platform/MardelExport.h"

class QVideoSink;

namespace Mardel {

struct FrameAttachment;
struct FrameCounters;

// Each picture that libvlc displays is copied out of a small pool of buffers into a
// QVideoFrame and handed to the sink on libvlc's video thread; nothing there waits on the
// user-interface thread. The frame's start time is the media's time in microseconds.
//
// A media player keeps libvlc's memory output once attached: to show its video in a native
// window again, make a new media player.
class MARDEL_PLAYER_API VideoFrameOutput {
 public:
  struct Stats {
    quint64 delivered = 0;  // frames handed to a sink
    quint64 dropped = 0;    // frames libvlc displayed that no sink received
    quint64 formats = 0;    // formats agreed with libvlc (one per video output it opened)
    int openOutputs = 0;    // video outputs of libvlc that still hold this output's buffers
    // From the start of the display callback until the sink has the frame, over the last
    // latencySamples frames.
    quint64 latencySamples = 0;
    qint64 latencyP50Us = 0;
    qint64 latencyP99Us = 0;
    qint64 latencyMaxUs = 0;
  };

  VideoFrameOutput();
  ~VideoFrameOutput();  // detaches
  VideoFrameOutput(const VideoFrameOutput&) = delete;
  VideoFrameOutput& operator=(const VideoFrameOutput&) = delete;

  // On the user-interface thread, at any time; nil drops the frames. Once it returns, the
  // sink it replaced receives no further frame. Set another sink (or nil) before destroying
  // the sink.
  void SetSink(QVideoSink* sink);
  QVideoSink* Sink() const { return FSink; }

  // The pictures libvlc is asked for: planar YUV 4:2:0 (RGB sources excepted), which Qt's
  // video sinks convert on their own, or 32-bit RGB, which a widget paints as it is. On the
  // user-interface thread, at any time; from the next video output libvlc opens.
  enum class Pixels { Yuv, Rgb };
  void SetPixels(Pixels pixels);
  Pixels PixelsAsked() const { return FPixels; }

  // Routes the media player's video here; call before playing. False, with nothing set,
  // when libvlc lacks the video callbacks (before 2.0.0). Detaches from an earlier player.
  bool Attach(libvlc_media_player_t* player);
  // Call before releasing the media player, playing or not: its callbacks are replaced by
  // ones that refuse any video, so no callback reaches this output afterwards; a video output
  // libvlc opens meanwhile gets no format. A video output libvlc still runs keeps its buffers
  // until libvlc closes it, its frames dropped.
  void Detach();
  libvlc_media_player_t* Player() const { return FPlayer; }

  // Safe on any thread.
  Stats Statistics() const;

 private:
  std::shared_ptr<FrameCounters> FCounters;
  std::shared_ptr<FrameAttachment> FAttachment;  // while attached
  libvlc_media_player_t* FPlayer = nullptr;
  QVideoSink* FSink = nullptr;
  QMetaObject::Connection FSinkGone;
  Pixels FPixels = Pixels::Yuv;
};

}  // namespace Mardel
