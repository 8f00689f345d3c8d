// MediaPlayer's members and its requests on the UI thread.
#include "player/multimedia/MediaPlayer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "binding/LibvlcLoader.h"
#include "binding/MardelUnit.h"
#include "player/core/PlayerMessageEvent_p.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/PlayerReleases_p.h"
#include "player/multimedia/VideoOutput_p.h"
#include "player/multimedia/VideoWidget.h"
#include "player/multimedia/VideoWidget_p.h"

namespace Mardel {

namespace {

// libvlc's own limits of the rate.
constexpr qreal kMinRate = 0.01;
constexpr qreal kMaxRate = 10.0;
// Position updates while playing: 25 a second.
constexpr int kTickMs = 40;

}  // namespace

std::string MrlOf(const QUrl& url) {
  QString text;
  if (url.isLocalFile())
    text = url.toLocalFile();
  else if (url.scheme().isEmpty())
    text = url.path(QUrl::FullyDecoded);
  else
    text = url.toString(QUrl::FullyEncoded);
  // As TMardelPlayer converts: an unpaired surrogate becomes U+FFFD.
  return WideToUtf8(text.trimmed().toStdU16String());
}

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent), d(std::make_unique<MediaPlayerPrivate>(*this)) {
  WarnWhenNotInitialized();
}

// Release takes over the private object, which outlives this one until the worker has finished
// with libvlc.
MediaPlayer::~MediaPlayer() { MediaPlayerPrivate::Release(std::move(d)); }

QUrl MediaPlayer::source() const { return d->FSource; }
void MediaPlayer::setSource(const QUrl& source) { d->SetSource(source); }
MediaPlayer::PlaybackState MediaPlayer::playbackState() const { return d->FState; }
MediaPlayer::MediaStatus MediaPlayer::mediaStatus() const { return d->FStatus; }
qint64 MediaPlayer::duration() const { return d->FDuration; }
qint64 MediaPlayer::position() const { return d->FPosition; }
void MediaPlayer::setPosition(qint64 position) { d->Seek(position); }
bool MediaPlayer::isSeekable() const { return d->FSeekable; }
qreal MediaPlayer::playbackRate() const { return d->FRate; }
float MediaPlayer::volume() const { return d->FVolume; }
bool MediaPlayer::isMuted() const { return d->FMuted; }
MediaPlayer::Error MediaPlayer::error() const { return d->FError; }
QString MediaPlayer::errorString() const { return d->FErrorString; }
QObject* MediaPlayer::videoOutput() const { return d->FOutput; }
void MediaPlayer::setVideoOutput(QObject* output) { d->SetVideoOutput(output); }
QAudioOutput* MediaPlayer::audioOutput() const { return d->FAudioOutput; }
void MediaPlayer::setAudioOutput(QAudioOutput* output) { d->SetAudioOutput(output); }
void MediaPlayer::setSourceDevice(QIODevice* device, const QUrl& sourceUrl) {
  d->SetSourceDevice(device, sourceUrl);
}
const QIODevice* MediaPlayer::sourceDevice() const { return d->FDevice; }
void MediaPlayer::addSubtitleFile(const QUrl& file, bool select) { d->AddSubtitle(file, select); }
bool MediaPlayer::hasAudio() const { return d->FHasAudio; }
bool MediaPlayer::hasVideo() const { return d->FHasVideo; }
float MediaPlayer::bufferProgress() const { return d->FBufferProgress; }
QMediaMetaData MediaPlayer::metaData() const { return d->FInfo.meta; }
QList<QMediaMetaData> MediaPlayer::audioTracks() const {
  return d->FInfo.tracks.lists[kAudioTracks];
}
QList<QMediaMetaData> MediaPlayer::videoTracks() const {
  return d->FInfo.tracks.lists[kVideoTracks];
}
QList<QMediaMetaData> MediaPlayer::subtitleTracks() const {
  return d->FInfo.tracks.lists[kSubtitleTracks];
}
int MediaPlayer::activeAudioTrack() const { return d->FActive[kAudioTracks]; }
int MediaPlayer::activeVideoTrack() const { return d->FActive[kVideoTracks]; }
int MediaPlayer::activeSubtitleTrack() const { return d->FActive[kSubtitleTracks]; }
void MediaPlayer::setActiveAudioTrack(int index) { d->SetActiveTrack(kAudioTracks, index); }
void MediaPlayer::setActiveVideoTrack(int index) { d->SetActiveTrack(kVideoTracks, index); }
void MediaPlayer::setActiveSubtitleTrack(int index) { d->SetActiveTrack(kSubtitleTracks, index); }
int MediaPlayer::loops() const { return d->FLoops; }
void MediaPlayer::setLoops(int loops) { d->SetLoops(loops); }
bool MediaPlayer::isPlaying() const { return d->FState == PlayingState; }
bool MediaPlayer::isAvailable() const { return d->Available(); }
void MediaPlayer::play() { d->Play(); }
void MediaPlayer::pause() { d->Pause(); }
void MediaPlayer::stop() { d->Stop(); }

void MediaPlayer::setPlaybackRate(qreal rate) {
  // std::clamp would let not-a-number through, since its comparisons all come out false.
  if (std::isnan(rate)) return;
  rate = std::clamp(rate, kMinRate, kMaxRate);
  // The rate shares ApplyAudio with volume and mute, and nothing is applied when the clamped value
  // equals the present one.
  if (Change(*this, d->FRate, rate, &MediaPlayer::playbackRateChanged)) d->ApplyAudio();
}

void MediaPlayer::setVolume(float volume) {
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0f, 2.0f);
  if (Change(*this, d->FVolume, volume, &MediaPlayer::volumeChanged)) d->ApplyAudio();
}

void MediaPlayer::setMuted(bool muted) {
  if (Change(*this, d->FMuted, muted, &MediaPlayer::mutedChanged)) d->ApplyAudio();
}

bool MediaPlayer::event(QEvent* e) {
  // The core gets the first look at every event; only what it declines is tested against the two
  // types posted by this layer.
  if (d->Core().HandleEvent(e)) return true;
  if (e->type() == MediaEvent::EventType()) {
    d->Handle(static_cast<MediaEvent&>(*e));
    return true;
  }
  if (e->type() == MediaTask::EventType()) {
    TPlayerMessageEvent::MarkReceived(e);
    static_cast<MediaTask&>(*e).run();
    return true;
  }
  return QObject::event(e);
}

MediaPlayerPrivate::MediaPlayerPrivate(MediaPlayer& player)
    : q(player), FCore(*this, false, nullptr) {
  // libvlc's waiting calls run on the worker; the core checks that they do.
  FCore.BindCallThread(FWorker.Id());
  FTicker.setInterval(kTickMs);
  QObject::connect(&FTicker, &QTimer::timeout, &q, [this] { Tick(); });
  // Lines are gathered under FLogMutex and delivered in batches. Only the line that finds the list
  // empty posts an event, so fifty lines logged before the UI thread gets round to them cost one
  // event. A list that isn't empty therefore means that its event has been posted already.
  FCore.Log().SetListener([this](int level, const std::string& module, const std::string& text) {
    bool first = false;
    {
      std::lock_guard lock(FLogMutex);
      first = FLogLines.empty();
      FLogLines.push_back({level, module, text});
    }
    if (first) PostToPlayer(new MediaEvent(MediaEvent::Log, 0), Qt::LowEventPriority);
  });
}

MediaPlayerPrivate::~MediaPlayerPrivate() = default;

void MediaPlayerPrivate::PostToPlayer(QEvent* event, int priority) {
  // The lock spans both the test and the post. Release sets FClosing under the same mutex, so no
  // event can slip into the queue after its removePostedEvents. The event is owned from the call
  // on: it is either posted or deleted here.
  std::lock_guard lock(FPostMutex);
  if (FClosing) {
    delete event;
    return;
  }
  TPlayerMessageEvent::Post(q, event, priority);
}

// Teardown has two halves. The UI thread first cuts every tie to the dying MediaPlayer, then the
// worker makes the libvlc calls that may wait and deletes the private object. Nothing in the
// worker's half may touch q.
void MediaPlayerPrivate::Release(std::unique_ptr<MediaPlayerPrivate> d) {
  {
    std::lock_guard lock(d->FPostMutex);
    d->FClosing = true;
  }
  d->FTicker.stop();
  if (d->FDeviceSource) d->FDeviceSource->Cut();
  d->FCore.CloseEvents();
  QCoreApplication::removePostedEvents(&d->q);
  // The targets let go now: the frames targets detach, a window gives back its reference to
  // the media player (the core's own keeps it until the worker's release). A window libvlc
  // may draw into has to outlive the drawing: its going waits for that release to have
  // stopped libvlc.
  auto stopped = std::make_shared<ReleaseWait>();
  {
    // FVideo, FHandle and the targets' release are handled under this mutex, so that a target
    // isn't being bound while it is let go.
    std::lock_guard lock(VideoBindMutex());
    d->FVideo = nullptr;
    if (d->FHandle != nullptr)
      for (SharedVideoTarget* target : d->FTargets) target->ReleaseVideo(d->FHandle);
  }
  for (SharedVideoTarget* target : d->FTargets) {
    // The player leaves as a user, and for a window the ReleaseWait takes its place. The callbacks
    // hold it by shared pointer, so it lasts until both the worker and the window have finished
    // with it.
    target->RemoveUser(d.get());
    if (target->DrawsIntoWindow())
      target->AddUser(
          stopped.get(), [stopped] { stopped->Wait(); }, [stopped] { return stopped->Done(); });
  }
  d->FTargets.clear();
  // What the UI thread's objects share (guards, implicitly shared values) is let go here.
  d->FOutput = nullptr;
  d->FAudioOutput = nullptr;
  d->FDevice = nullptr;
  d->FSource = QUrl();
  d->FErrorString = QString();
  d->FInfo = MediaInfo{};
  BeginRelease();
  // Ownership passes to the closure as a raw pointer. FWorker is a member of the very object that
  // the closure deletes, so nothing may use remains after that.
  MediaPlayerPrivate* remains = d.release();
  remains->FWorker.CloseDetached([remains, stopped] {
    // The loaded media's listener goes first.
    remains->FLoad.Drop();
    remains->FCore.ReleasePlayer(false);
    // libvlc logs no more into the listener, whose waiting lines go before the rest.
    remains->FCore.Log().Release();
    {
      std::lock_guard lock(remains->FLogMutex);
      remains->FLogLines.clear();
    }
    // Finish comes only after ReleasePlayer, because a window waiting on it may go as soon as it
    // returns.
    stopped->Finish();
    delete remains;
    EndRelease();
  });
}

// Starts a new generation. Worker jobs capture the number current when they were posted and ask
// Current before touching the core, which keeps an overtaken request from acting. It also clears
// the start flags and pending seeks, so callers must set theirs afterwards.
void MediaPlayerPrivate::NewRequest() {
  ++FGeneration;
  FLatest = FGeneration;
  FPlayRequested = false;
  FStarted = false;
  FPendingSeek = -1;
  FSeekTarget = -1;
  FSeekSerial = 0;
  StopTicking();
}

void MediaPlayerPrivate::PostStop() {
  // The generation is captured by value on the UI thread; Stop raises it before posting, so this
  // job belongs to the stop and not to the playback it ends.
  FWorker.Post([this, g = FGeneration] {
    if (Current(g)) FCore.StopBeforeWindowChange();
  });
}

void MediaPlayerPrivate::SetSource(const QUrl& source) {
  // With a device as the source, the same URL still means a change, since the device has to go.
  if (source == FSource && !FDeviceSource) return;
  FDevice = nullptr;
  BeginSource(source, nullptr);
  emit q.sourceChanged(source);
}

void MediaPlayerPrivate::SetSourceDevice(QIODevice* device, const QUrl& source) {
  if (device == nullptr) {
    SetSource(source);
    return;
  }
  // Only an unchanged pair is ignored: a new URL on the same device begins the source again.
  if (device == FDevice && source == FSource) return;
  FDevice = device;
  BeginSource(source, DeviceSource::Make(device));
  emit q.sourceChanged(source);
}

void MediaPlayerPrivate::Play() {
  // Cleared before any return: after pause() from stopped, FStarted and FPlayRequested are both
  // true, so play() only withdraws the pause and leaves the start under way.
  FPauseAtStart = false;
  if (FState == MediaPlayer::PlayingState || (FStarted && FPlayRequested)) return;
  // Resuming keeps the generation and position; only the core's pause is lifted.
  if (FState == MediaPlayer::PausedState && FStarted) {
    FPlayRequested = true;
    FWorker.Post([this, g = FGeneration] {
      if (Current(g)) FCore.SetPaused(false);
    });
    return;
  }
  // The load found nothing to play, and said so.
  if (FLoadFailed) return;
  // libvlc 3.0 crashes on its own thread when it plays an empty location.
  if (!FDeviceSource && MrlOf(FSource).empty()) {
    SetStatus(MediaPlayer::NoMedia);
    Fail(MediaPlayer::ResourceError, QString::fromLatin1(kEmptyMrlText));
    return;
  }
  // A requested start counts its rounds from zero; StartPlayback leaves the count alone.
  FRoundsDone = 0;
  StartPlayback();
}

void MediaPlayerPrivate::StartPlayback() {
  // Taken before the resets below. A position of 90000 chosen while stopped is where playback
  // starts; position 0, or any position at the end of the media, gives -1, which means no seek,
  // and playback starts from the beginning.
  const qint64 from = FPosition > 0 && FStatus != MediaPlayer::EndOfMedia ? FPosition : -1;
  NewRequest();
  ClearError();
  std::string reason;
  // Checked before FStarted is set, so a target that can't show video ends in an error without any
  // job for the worker.
  if (FVideo != nullptr && !FVideo->CanShowVideo(reason)) {
    Fail(MediaPlayer::ResourceError, QString::fromStdString(reason));
    return;
  }
  FStarted = true;
  FPlayRequested = true;
  FHasTrack = false;
  FBufferedOnce = false;
  // Must follow NewRequest, which sets the pending seek to -1.
  FPendingSeek = from;
  SetPosition(std::max<qint64>(from, 0));
  const std::string mrl = FDeviceSource ? kDeviceMrl : MrlOf(FSource);
  // The location is copied into the job, so the worker never reads FSource, which the UI thread
  // may change.
  FWorker.Post([this, g = FGeneration, mrl] { Start(g, mrl); });
}

void MediaPlayerPrivate::Pause() {
  if (FState == MediaPlayer::PausedState) return;
  if (!FStarted) {
    // From stopped: the media starts and pauses on its first picture.
    if (FLoadFailed || (!FDeviceSource && MrlOf(FSource).empty())) return;
    FRoundsDone = 0;
    StartPlayback();
    // StartPlayback has reported its failure already; no pause may be left waiting for a start
    // that didn't happen.
    if (!FStarted) return;
    FPauseAtStart = true;
    SetState(MediaPlayer::PausedState);
    return;
  }
  // With the flag down, a later Play gets past its first return, and Seek goes straight to the
  // core. FState isn't changed here.
  FPlayRequested = false;
  FWorker.Post([this, g = FGeneration] {
    if (Current(g)) FCore.SetPaused(true);
  });
}

void MediaPlayerPrivate::Stop() {
  // Saved first because NewRequest clears FStarted; without it the worker would never be told to
  // stop.
  const bool wasStarted = FStarted;
  NewRequest();
  FPauseAtStart = false;
  if (wasStarted) PostStop();
  SetState(MediaPlayer::StoppedState);
  SetPosition(0);
  // A load still running keeps its LoadingMedia status, as stopping playback doesn't end it.
  const bool loading = FStatus == MediaPlayer::LoadingMedia && !FLoadDone;
  if (FStatus != MediaPlayer::NoMedia && FStatus != MediaPlayer::InvalidMedia && !loading)
    SetStatus(MediaPlayer::LoadedMedia);
}

void MediaPlayerPrivate::Seek(qint64 position) {
  // With a duration of 60000, a request for 75000 becomes 60000, and a negative one becomes 0.
  position = Clamped(position);
  SetPosition(position);
  // Before a start, or while a start or resume is still being asked for, the position only waits
  // in FPendingSeek. The position property shows it at once either way.
  if (!FStarted || FPlayRequested) {
    FPendingSeek = position;
    // A position after the end plays from there, as a loaded media.
    if (!FStarted && FStatus == MediaPlayer::EndOfMedia) SetStatus(MediaPlayer::LoadedMedia);
    return;
  }
  FSeekTarget = position;
  FSinceSeek.start();
  FReported = position;
  FSinceReport.start();
  FHaveReport = false;
  // Each seek has its own number, copied into the job, so a later seek doesn't alter the one
  // already posted.
  const std::uint64_t serial = ++FSeekSerial;
  FWorker.Post([this, g = FGeneration, serial, position] {
    if (Current(g)) FCore.SeekTo(position, serial);
  });
}

void MediaPlayerPrivate::SetVideoOutput(QObject* output) {
  SharedVideoTarget* target = VideoTargetOf(output);
  // An unsupported output is remembered with a null target, so setting it again returns here
  // without a second warning.
  if (output == FOutput && target == FVideo) return;
  if (FVideo != nullptr && FVideo != target) LetGo(FVideo);
  FOutput = output;
  // A window that LetGo had to keep is still in the list; choosing it again must not add the
  // player as its user twice.
  if (target != nullptr && std::find(FTargets.begin(), FTargets.end(), target) == FTargets.end()) {
    FTargets.push_back(target);
    target->AddUser(this, [this, target] { TargetGone(target); });
  }
  {
    std::lock_guard lock(VideoBindMutex());
    FVideo = target;
  }
  if (output != nullptr && target == nullptr)
    qWarning(
        "Mardel::MediaPlayer: %s is not a video output this version supports; the video "
        "is not shown",
        output->metaObject()->className());
  FCore.SetVideoTarget(target);
  emit q.videoOutputChanged();
}

// Gives up a target that is no longer wanted. A frame target is detached and forgotten at once; a
// window that is still bound stays in FTargets with its user entry, to be handled by TargetGone or
// Release.
void MediaPlayerPrivate::LetGo(SharedVideoTarget* target) {
  const bool native = target->DrawsIntoWindow();
  bool drawnInto = false;
  {
    std::lock_guard lock(VideoBindMutex());
    if (FVideo == target) FVideo = nullptr;
    drawnInto = native && FBound == target;
    // Frames go to a target only while it is attached: detached, it gets none.
    if (!native && FHandle != nullptr) target->ReleaseVideo(FHandle);
    if (FBound == target && !drawnInto) FBound = nullptr;
  }
  // libvlc may still draw into its window: the player stays a user, so that the window's
  // going stops libvlc first.
  if (drawnInto) return;
  target->RemoveUser(this);
  std::erase(FTargets, target);
}

void MediaPlayerPrivate::TargetGone(SharedVideoTarget* target) {
  std::erase(FTargets, target);
  const bool current = FVideo == target;
  bool drawnInto = false;
  {
    std::lock_guard lock(VideoBindMutex());
    drawnInto = target->DrawsIntoWindow() && FBound == target;
  }
  if (drawnInto) {
    // The window goes while libvlc may draw into it: libvlc stops, then the window goes.
    if (current) Stop();
    // Blocks the UI thread until the worker has stopped libvlc, since the window is destroyed once
    // this callback returns. There is no generation test: the stop is needed whatever request is
    // the latest.
    FWorker.PostAndWait([this] { FCore.StopBeforeWindowChange(); });
  }
  {
    std::lock_guard lock(VideoBindMutex());
    if (FVideo == target) FVideo = nullptr;
    if (FBound == target) FBound = nullptr;
    if (!target->DrawsIntoWindow() && FHandle != nullptr) target->ReleaseVideo(FHandle);
  }
  // A window kept only because libvlc was bound to it isn't the current output, so its going
  // changes no property.
  if (!current) return;
  FOutput = nullptr;
  FCore.SetVideoTarget(nullptr);
  emit q.videoOutputChanged();
}

// Flags and ticker are settled before the first signal, so slots find a player that is no longer
// started. Both error fields are set before errorChanged, which gives its slots a matching pair. A
// repeated error is announced again.
void MediaPlayerPrivate::Fail(MediaPlayer::Error error, const QString& text) {
  FStarted = false;
  FPlayRequested = false;
  StopTicking();
  SetState(MediaPlayer::StoppedState);
  FError = error;
  FErrorString = text;
  emit q.errorChanged();
  emit q.errorOccurred(error, text);
}

void MediaPlayerPrivate::ClearError() {
  if (FError == MediaPlayer::NoError && FErrorString.isEmpty()) return;
  FError = MediaPlayer::NoError;
  FErrorString.clear();
  emit q.errorChanged();
}

void MediaPlayerPrivate::SetState(MediaPlayer::PlaybackState state) {
  // playingChanged follows only a step into or out of playing: from playing to paused sends both
  // signals, from paused to stopped just playbackStateChanged.
  const bool wasPlaying = FState == MediaPlayer::PlayingState;
  if (!Change(q, FState, state, &MediaPlayer::playbackStateChanged)) return;
  if (wasPlaying != (state == MediaPlayer::PlayingState))
    emit q.playingChanged(state == MediaPlayer::PlayingState);
}

void MediaPlayerPrivate::SetStatus(MediaPlayer::MediaStatus status) {
  Change(q, FStatus, status, &MediaPlayer::mediaStatusChanged);
}

void MediaPlayerPrivate::SetDuration(qint64 duration) {
  if (!Change(q, FDuration, duration, &MediaPlayer::durationChanged)) return;
  // A position set before the length was known holds no further than the end.
  if (FPendingSeek > 0) FPendingSeek = Clamped(FPendingSeek);
  if (FSeekTarget > 0) FSeekTarget = Clamped(FSeekTarget);
  SetPosition(FPosition);
}

qint64 MediaPlayerPrivate::Clamped(qint64 position) const {
  position = std::max<qint64>(position, 0);
  // While the duration is unknown (0) there is no upper limit; SetDuration clamps again later.
  return FDuration > 0 ? std::min(position, FDuration) : position;
}

void MediaPlayerPrivate::SetPosition(qint64 position) {
  Change(q, FPosition, Clamped(position), &MediaPlayer::positionChanged);
}

void MediaPlayerPrivate::SetSeekable(bool seekable) {
  Change(q, FSeekable, seekable, &MediaPlayer::seekableChanged);
}

void MediaPlayerPrivate::StopTicking() { FTicker.stop(); }

void MediaPlayerPrivate::DeliverLog() {
  std::vector<LogLine> lines;
  {
    // Swapping under the lock and emitting outside it lets a slot log without deadlock. It also
    // empties the list, so the next line posts a new event.
    std::lock_guard lock(FLogMutex);
    lines.swap(FLogLines);
  }
  for (const LogLine& line : lines)
    emit q.logMessage(line.level, QString::fromStdString(line.module),
                      QString::fromStdString(line.text));
}

}  // namespace Mardel
