/*
 * Receives decoded pictures from libvlc's video callbacks and hands copies to a Qt video sink.
 * Attach registers a FrameAttachment with the player; Format turns it into a FrameStream with its
 * own buffer pool, which Lock, Unlock and Display then use until Cleanup deletes it. A stream can
 * outlive Detach, so it shares ownership of the attachment, and the attachment that of the
 * counters. The sink is changed and used under sinkLock, while gAttached tells Format whether an
 * attachment is still current.
 */
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcHandles.h"
#include "player/video/FramePool_p.h"
#include "player/video/FrameSize_p.h"
#include "player/video/VideoFrameOutput_p.h"

namespace Mardel {

namespace {

constexpr int kPictures = 3;                     // buffers agreed with libvlc for each video output
constexpr qint64 kMaxInterpolationUs = 1000000;  // beyond the media's last reported time
constexpr int kLatencyWindow = 8192;
constexpr std::chrono::milliseconds kTrackWait(250);  // for the picture's size, once per format

using std::chrono::milliseconds;

// The chromas of pictures that stay in a hardware decoder's memory.
bool IsHardwareChroma(const char* chroma) {
  static const char* const kHardware[] = {"VAOP", "VDV0", "VDV2", "VDV4", "VDVY", "VDVN",
                                          "DXA9", "DX11", "D3D9", "ANOP", "CVPY", "MMAL"};
  for (const char* hardware : kHardware)
    if (std::strncmp(chroma, hardware, 4) == 0) return true;
  return false;
}

// The steady clock does not follow changes of the system time, so differences between two calls
// are never negative.
qint64 NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// What every attachment of one output adds to.
struct FrameCounters {
  std::atomic<quint64> delivered{0};
  std::atomic<quint64> dropped{0};
  std::atomic<quint64> formats{0};
  std::atomic<int> openOutputs{0};
  std::atomic<quint64> latencyCount{0};
  std::array<std::atomic<quint32>, kLatencyWindow> latencyUs{};

  void AddLatency(qint64 us) {
    // The running count picks the slot, so once the window is full the newest sample overwrites
    // the oldest: sample 8192 goes to slot 0.
    const quint64 n = latencyCount.fetch_add(1, std::memory_order_relaxed);
    latencyUs[n % kLatencyWindow].store(static_cast<quint32>(std::min<qint64>(us, UINT32_MAX)),
                                        std::memory_order_relaxed);
  }
};

// One Attach: the opaque pointer that libvlc hands back to the format callback.
struct FrameAttachment : std::enable_shared_from_this<FrameAttachment> {
  std::shared_ptr<FrameCounters> counters;
  libvlc_media_player_t* player = nullptr;
  std::mutex sinkLock;  // held while a frame goes to the sink
  // Atomic so that Display can test it early without the lock; it is read again under sinkLock
  // before use.
  std::atomic<QVideoSink*> sink{nullptr};
  std::atomic<bool> rgb{false};         // the pictures asked for are 32-bit RGB
  std::atomic<qint64> mediaTimeMs{-1};  // from libvlc's time events
  std::atomic<qint64> mediaTimeAtUs{0};

  // The media time now, in microseconds, from the last reported time; -1 when none is known.
  qint64 MediaTimeUs() const {
    const qint64 ms = mediaTimeMs.load();
    if (ms < 0) return -1;
    // libvlc reports the time only now and then, so the time since is added. A report of 2000 ms
    // made 40 ms ago gives 2040000; without further reports the result stops at 3000000, for
    // instance while paused.
    const qint64 since = std::clamp<qint64>(NowUs() - mediaTimeAtUs.load(), 0, kMaxInterpolationUs);
    return ms * 1000 + since;
  }
};

namespace {

// The attachments not detached yet. A video output that libvlc opens as the output detaches
// may call the format callback with an attachment already gone: it finds none here.
std::mutex gAttachedLock;
std::set<const FrameAttachment*> gAttached;

// The attachment of libvlc's opaque pointer while it is attached; nullptr after.
std::shared_ptr<FrameAttachment> Attached(void* opaque) {
  std::lock_guard lock(gAttachedLock);
  auto* attachment = static_cast<FrameAttachment*>(opaque);
  // The pointer is looked up before it is dereferenced, as it may be stale. Detach erases it under
  // this lock before dropping its own reference, so an attachment found here is still alive for
  // shared_from_this.
  if (attachment == nullptr || gAttached.count(attachment) == 0) return nullptr;
  return attachment->shared_from_this();
}

// One video output of libvlc, from its format callback to its cleanup callback; counted as
// open while it lives.
struct FrameStream {
  FrameStream(std::shared_ptr<FrameAttachment> owner, const FrameLayout& layout)
      : attachment(std::move(owner)), pool(layout, kPictures) {
    format = QVideoFrameFormat(
        QSize(static_cast<int>(layout.width), static_cast<int>(layout.height)), layout.pixelFormat);
    ++attachment->counters->openOutputs;
  }
  ~FrameStream() { --attachment->counters->openOutputs; }
  FrameStream(const FrameStream&) = delete;
  FrameStream& operator=(const FrameStream&) = delete;
  // Keeps the attachment alive for Display after Detach has dropped its own reference, until
  // libvlc calls Cleanup.
  std::shared_ptr<FrameAttachment> attachment;
  FramePool pool;
  QVideoFrameFormat format;
  qint64 firstDisplayUs = -1;
};

void CopyPicture(const FrameLayout& layout, const unsigned char* pixels, QVideoFrame& frame) {
  for (int plane = 0; plane < layout.planes && plane < frame.planeCount(); ++plane) {
    const unsigned char* from = pixels + layout.offsets[plane];
    unsigned char* to = frame.bits(plane);
    const std::size_t fromPitch = layout.pitches[plane];
    const std::size_t toPitch = static_cast<std::size_t>(frame.bytesPerLine(plane));
    if (to == nullptr || toPitch == 0) continue;
    // Never more rows than the mapped plane can hold.
    const std::size_t rows =
        std::min<std::size_t>(layout.rowCount[plane], frame.mappedBytes(plane) / toPitch);
    // With equal pitches one copy takes the rows together, padding included.
    if (fromPitch == toPitch) {
      std::memcpy(to, from, fromPitch * rows);
      continue;
    }
    // With different pitches only the picture's bytes are copied: for a luma row 1918 wide in a
    // pitch of 1920, at most 1918, so that neither row is overrun.
    const std::size_t bytes = std::min<std::size_t>(layout.rowBytes[plane], toPitch);
    for (std::size_t row = 0; row < rows; ++row)
      std::memcpy(to + row * toPitch, from + row * fromPitch, bytes);
  }
}

unsigned Format(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                unsigned* lines) {
  // On entry *opaque is the attachment. On success it is replaced by the stream, the type to which
  // the other callbacks cast it.
  const std::shared_ptr<FrameAttachment> attachment = Attached(*opaque);
  if (attachment == nullptr) return 0;
  // A decoder's opaque hardware pictures come at their coded size; no track waits on them.
  const FrameSize size = ChooseFrameSize(attachment->player, *width, *height,
                                         IsHardwareChroma(chroma) ? milliseconds(0) : kTrackWait);
  const FrameLayout layout =
      ChooseFrameLayout(chroma, size.width, size.height, attachment->rgb.load());
  // Returning 0 refuses the format. The caller's values are written only after the last check, so
  // a refusal leaves them as they were.
  if (!layout.Valid()) return 0;
  auto* stream = new (std::nothrow) FrameStream(attachment, layout);
  if (stream == nullptr) return 0;
  if (!stream->pool.Allocated()) {
    delete stream;
    return 0;
  }
  std::memcpy(chroma, layout.chroma, 4);
  *width = layout.width;
  *height = layout.height;
  // libvlc writes by these pitches and line counts, so they must be the ones that the pool's
  // buffers were sized with.
  for (int plane = 0; plane < layout.planes; ++plane) {
    pitches[plane] = layout.pitches[plane];
    lines[plane] = layout.lines[plane];
  }
  ++attachment->counters->formats;
  *opaque = stream;
  // Tells libvlc how many buffers it may use, the same number that the pool was built with.
  return kPictures;
}

void Cleanup(void* opaque) {
  // May drop the last reference to an attachment that was detached earlier.
  auto* stream = static_cast<FrameStream*>(opaque);
  delete stream;
}

void* Lock(void* opaque, void** planes) {
  return static_cast<FrameStream*>(opaque)->pool.Lock(planes);
}

void Unlock(void* opaque, void* picture, void* const*) {
  static_cast<FrameStream*>(opaque)->pool.Unlock(picture);
}

void Display(void* opaque, void* picture) {
  const qint64 start = NowUs();
  auto* stream = static_cast<FrameStream*>(opaque);
  FrameAttachment& attachment = *stream->attachment;
  FrameCounters& counters = *attachment.counters;
  const unsigned char* pixels = stream->pool.Pixels(picture);
  // Pixels is null for the spare buffer. Without a sink the copy is saved, but the buffer must
  // still be given back through Displayed.
  if (pixels == nullptr || attachment.sink.load() == nullptr) {
    stream->pool.Displayed(picture);
    ++counters.dropped;
    return;
  }
  // A new frame for each picture, since the sink may hold on to it while libvlc refills the pool's
  // buffer.
  QVideoFrame frame(stream->format);
  const bool mapped = frame.map(QVideoFrame::WriteOnly);
  if (mapped) {
    CopyPicture(stream->pool.Layout(), pixels, frame);
    frame.unmap();
  }
  // The pixels are copied by now, so the buffer goes back before the sink is called and is not
  // held up by it.
  stream->pool.Displayed(picture);
  if (stream->firstDisplayUs < 0) stream->firstDisplayUs = start;
  const qint64 mediaTime = attachment.MediaTimeUs();
  // Without a known media time the frame is stamped with the time since this stream's first
  // picture, which starts at 0.
  frame.setStartTime(mediaTime >= 0 ? mediaTime : start - stream->firstDisplayUs);
  bool delivered = false;
  if (mapped) {
    std::lock_guard lock(attachment.sinkLock);
    // SetSink or Detach may have changed the sink since the first test.
    if (QVideoSink* sink = attachment.sink.load()) {
      sink->setVideoFrame(frame);
      delivered = true;
    }
  }
  if (!delivered) {
    ++counters.dropped;
    return;
  }
  ++counters.delivered;
  // Measures from the entry of Display to the sink's return, copy included; dropped pictures add
  // no sample.
  counters.AddLatency(NowUs() - start);
}

// What a detached media player calls: it refuses every video format.
unsigned RefuseFormat(void**, char*, unsigned*, unsigned*, unsigned*, unsigned*) { return 0; }
void* RefuseLock(void*, void**) { return nullptr; }

void MediaPlayerEvent(const libvlc_event_t* event, void* data) {
  auto* attachment = static_cast<FrameAttachment*>(data);
  if (event->type == libvlc_MediaPlayerTimeChanged) {
    attachment->mediaTimeAtUs.store(NowUs());
    attachment->mediaTimeMs.store(event->u.media_player_time_changed.new_time);
  } else {
    // The only other event attached is Stopped, after which no media time is known until the next
    // report.
    attachment->mediaTimeMs.store(-1);
  }
}

constexpr libvlc_event_type_t kEvents[] = {libvlc_MediaPlayerTimeChanged,
                                           libvlc_MediaPlayerStopped};

}  // namespace

VideoFrameOutput::VideoFrameOutput() : FCounters(std::make_shared<FrameCounters>()) {}

VideoFrameOutput::~VideoFrameOutput() {
  // Detach comes first, so that the player no longer calls in. The connection must go as well,
  // because its lambda holds this.
  Detach();
  QObject::disconnect(FSinkGone);
}

void VideoFrameOutput::SetSink(QVideoSink* sink) {
  if (sink == FSink) return;
  // Otherwise the destruction of a former sink would clear the one set after it.
  QObject::disconnect(FSinkGone);
  FSink = sink;
  if (sink != nullptr)
    FSinkGone = QObject::connect(sink, &QObject::destroyed, [this] { SetSink(nullptr); });
  if (FAttachment == nullptr) return;
  // Waits for a frame being delivered, so the former sink gets none once this returns.
  std::lock_guard lock(FAttachment->sinkLock);
  FAttachment->sink.store(sink);
}

void VideoFrameOutput::SetPixels(Pixels pixels) {
  FPixels = pixels;
  // Format reads this when libvlc next opens an output; a stream already open keeps its layout.
  if (FAttachment != nullptr) FAttachment->rgb.store(pixels == Pixels::Rgb);
}

bool VideoFrameOutput::Attach(libvlc_media_player_t* player) {
  // Runs before the checks, so a failed Attach also leaves the output detached.
  Detach();
  if (player == nullptr || !MARDEL_IS_BOUND(libvlc_video_set_format_callbacks) ||
      !MARDEL_IS_BOUND(libvlc_video_set_callbacks))
    return false;
  FAttachment = std::make_shared<FrameAttachment>();
  FAttachment->counters = FCounters;
  FAttachment->player = player;
  FAttachment->sink.store(FSink);
  {
    std::lock_guard lock(gAttachedLock);
    // Must precede the callbacks, as Format refuses an attachment that is not in the set.
    gAttached.insert(FAttachment.get());
  }
  FAttachment->rgb.store(FPixels == Pixels::Rgb);
  if (libvlc_event_manager_t* events = libvlc_media_player_event_manager(player))
    for (libvlc_event_type_t type : kEvents)
      libvlc_event_attach(events, type, MediaPlayerEvent, FAttachment.get());
  libvlc_video_set_callbacks(player, Lock, Unlock, Display, FAttachment.get());
  libvlc_video_set_format_callbacks(player, Format, Cleanup);
  FPlayer = player;
  return true;
}

void VideoFrameOutput::Detach() {
  if (FPlayer == nullptr) return;
  // New outputs are refused from here on, while streams already open keep running until their
  // Cleanup.
  libvlc_video_set_callbacks(FPlayer, RefuseLock, nullptr, nullptr, nullptr);
  libvlc_video_set_format_callbacks(FPlayer, RefuseFormat, nullptr);
  // The events carry a bare pointer to the attachment, so they are detached before it is let go.
  if (libvlc_event_manager_t* events = libvlc_media_player_event_manager(FPlayer))
    for (libvlc_event_type_t type : kEvents)
      libvlc_event_detach(events, type, MediaPlayerEvent, FAttachment.get());
  {
    std::lock_guard lock(FAttachment->sinkLock);
    // Streams still open find no sink and count their pictures as dropped.
    FAttachment->sink.store(nullptr);
  }
  {
    std::lock_guard lock(gAttachedLock);
    gAttached.erase(FAttachment.get());
  }
  FAttachment.reset();
  FPlayer = nullptr;
}

VideoFrameOutput::Stats VideoFrameOutput::Statistics() const {
  Stats stats;
  stats.delivered = FCounters->delivered.load();
  stats.dropped = FCounters->dropped.load();
  stats.formats = FCounters->formats.load();
  stats.openOutputs = FCounters->openOutputs.load();
  // Until the window has filled, only the first count slots hold samples.
  const quint64 count = std::min<quint64>(FCounters->latencyCount.load(), kLatencyWindow);
  std::vector<quint32> samples(count);
  for (quint64 i = 0; i < count; ++i) samples[i] = FCounters->latencyUs[i].load();
  stats.latencySamples = count;
  // Leaves before samples.back(), which needs at least one sample.
  if (count == 0) return stats;
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double share) {
    // The share becomes an index into the sorted samples: of 150, 0.50 takes index 75 and 0.99
    // takes 148. The minimum keeps it within the last one.
    return static_cast<qint64>(
        samples[std::min<quint64>(count - 1, static_cast<quint64>(share * count))]);
  };
  stats.latencyP50Us = at(0.50);
  stats.latencyP99Us = at(0.99);
  stats.latencyMaxUs = samples.back();
  return stats;
}

}  // namespace Mardel
