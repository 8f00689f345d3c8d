// The inside of MediaPlayer: its core, the worker that runs libvlc's waiting calls, and the
// requests and events tagged so that nothing of an earlier media reaches the signals.
#pragma once

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEvent>
#include <QIODevice>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "binding/LibvlcHandles.h"
#include "player/core/DeviceSource_p.h"
#include "player/core/MediaLoad_p.h"
#include "player/core/PlayerCore_p.h"
#include "player/multimedia/MediaInfo_p.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayerWorker_p.h"
#include "player/multimedia/VideoOutput_p.h"

namespace Mardel {

// One of the worker's own reports: a start that failed, or log lines waiting.
class MediaEvent : public QEvent {
 public:
  enum Kind { Failed, Log };
  MediaEvent(Kind kind, std::uint64_t generation);
  MARDEL_PLAYER_API static QEvent::Type EventType();

  Kind kind;
  std::uint64_t generation;  // the start request it belongs to
  std::string text;          // the error text
};

// Work for the UI thread, posted from the worker or libvlc's threads; dropped with the player.
class MediaTask : public QEvent {
 public:
  explicit MediaTask(std::function<void()> run);
  static QEvent::Type EventType();
  std::function<void()> run;
};

struct LogLine {
  int level;
  std::string module;
  std::string text;
};

class MediaPlayerPrivate : public PlayerCoreFace, public MediaLoadListener {
 public:
  explicit MediaPlayerPrivate(MediaPlayer& player);
  ~MediaPlayerPrivate() override;

  // On the UI thread, as the player goes: everything of the UI thread is let go at once, and
  // the private part lives on with the worker, which finishes the task it runs, stops and
  // releases libvlc, and destroys it.
  static void Release(std::unique_ptr<MediaPlayerPrivate> d);

  static MediaPlayerPrivate& Of(MediaPlayer& player) { return *player.d; }
  PlayerCore& Core() { return FCore; }

  // The face of the core.
  QObject& EventReceiver() override { return q; }
  void PlayerMessage(TPlayerMessageEvent& event) override;
  void PlayerError() override {}
  bool ErrorListened() const override { return true; }
  void TimeSet(std::int64_t) override {}

  // The answers of the source's load, on libvlc's thread: read on the worker.
  void LoadParsed(std::uint64_t source, int status) override;
  void LoadMetaChanged(std::uint64_t source) override;

  // UI thread.
  void Handle(MediaEvent& event);
  void SetSource(const QUrl& source);
  void Play();
  void Pause();
  void Stop();
  void Seek(qint64 position);
  void SetVideoOutput(QObject* output);
  void ApplyAudio();
  void SetSourceDevice(QIODevice* device, const QUrl& source);
  void SetAudioOutput(QAudioOutput* output);
  void SetActiveTrack(TrackKind kind, int index);
  void SetLoops(int loops);
  void AddSubtitle(const QUrl& file, bool select);
  bool Available();

  MediaPlayer& q;
  PlayerCore FCore;

  QUrl FSource;
  MediaPlayer::PlaybackState FState = MediaPlayer::StoppedState;
  MediaPlayer::MediaStatus FStatus = MediaPlayer::NoMedia;
  MediaPlayer::Error FError = MediaPlayer::NoError;
  QString FErrorString;
  qint64 FDuration = 0;
  qint64 FPosition = 0;
  bool FSeekable = false;
  qreal FRate = 1.0;
  float FVolume = 1.0f;
  bool FMuted = false;
  QPointer<QObject> FOutput;
  // The output's target; written on the UI thread and read on the worker under
  // VideoBindMutex.
  SharedVideoTarget* FVideo = nullptr;
  QPointer<QAudioOutput> FAudioOutput;
  QPointer<QIODevice> FDevice;
  MediaInfo FInfo;
  int FActive[kTrackKinds] = {-1, -1, -1};
  bool FChosen[kTrackKinds] = {false, false, false};  // set by the user for this source
  bool FHasAudio = false;
  bool FHasVideo = false;
  float FBufferProgress = 0;
  int FLoops = 1;

 private:
  // The load of a source (MediaPlayerLoad.cpp).
  void BeginSource(const QUrl& source, std::shared_ptr<DeviceSource> device);
  void Loaded(std::uint64_t source, int status, MediaInfo info, const std::string& text);
  void ApplyInfo(MediaInfo info);
  void ApplyActiveTracks();
  void PostToUi(std::function<void()> task);
  void Load(std::uint64_t source, const std::string& mrl, std::shared_ptr<DeviceSource> device);
  void ReadLoaded(std::uint64_t source, int status);
  void ReadChanged(std::uint64_t source);
  // Tracks and meta read again while playing.
  void PostReadInfo();
  // libvlc selected the track of the type (libvlc_track_type_t) and id.
  void SelectedTrack(int type, int id);

  void HandleTime(const TPlayerMessageEvent& event);
  void Tick();
  void Fail(MediaPlayer::Error error, const QString& text);
  void Ended();
  void NewRequest();
  // Stops libvlc on the worker, after what was asked before, unless a newer request came.
  void PostStop();
  void SetState(MediaPlayer::PlaybackState state);
  void SetStatus(MediaPlayer::MediaStatus status);
  void SetDuration(qint64 duration);
  // Between 0 and the duration, when it is known.
  qint64 Clamped(qint64 position) const;
  void SetPosition(qint64 position);
  void SetSeekable(bool seekable);
  void ClearError();
  void StopTicking();
  void DeliverLog();
  // Starts the source from the position kept, as a new request.
  void StartPlayback();
  // The worker's side.
  void Start(std::uint64_t generation, const std::string& mrl);
  // The target the next play binds: the output's, or none for a window after memory
  // callbacks (which need a new media player first).
  SharedVideoTarget* TargetToBind();
  SharedVideoTarget* TargetToBindLocked() const;  // under VideoBindMutex
  // Under VideoBindMutex: the media (made again when the output changed since), the
  // target's place to draw and the play; what libvlc_media_player_play returned.
  int BindAndStart(TMediaOwner& media, const std::string& mrl, SharedVideoTarget* chosen,
                   std::uint64_t generation);
  // UI thread: this player stops using the target (it may keep a native one it drew into
  // as a user, so that its going stops libvlc first), or the target goes.
  void LetGo(SharedVideoTarget* target);
  void TargetGone(SharedVideoTarget* target);
  bool Current(std::uint64_t generation) const { return generation == FLatest.load(); }
  void PostFailure(std::uint64_t generation, const std::string& text);

  PlayerWorker FWorker;
  std::uint64_t FGeneration = 0;                    // the UI's current request
  std::atomic<std::uint64_t> FLatest{0};            // the same, for the worker
  std::atomic<std::uint64_t> FGenerationServed{0};  // the last request the worker started
  std::uint64_t FSeekSerial = 0;                    // the UI's last seek
  bool FStarted = false;                            // a start was sent for the current request
  bool FPlayRequested = false;                      // play() waits for libvlc's Playing
  bool FHasTrack = false;
  bool FBufferedOnce = false;
  qint64 FPendingSeek = -1;  // a position set before playing
  qint64 FSeekTarget = -1;
  QElapsedTimer FSinceSeek;
  // Smooth position: libvlc's last time, when it came, and the gap before it.
  qint64 FReported = 0;
  QElapsedTimer FSinceReport;
  qint64 FReportGap = 0;
  bool FHaveReport = false;  // FReported came from libvlc, not from a start or a seek
  QTimer FTicker;

  // Under VideoBindMutex: the media player (set on the worker) and the target it was last
  // given a place to draw in.
  libvlc_media_player_t* FHandle = nullptr;
  SharedVideoTarget* FBound = nullptr;
  std::vector<SharedVideoTarget*> FTargets;  // UI thread: the targets this player is a user of
  bool FFramesUsed = false;                  // worker: the media player was given memory callbacks
  std::uint64_t FSourceSerial = 0;           // the UI's current source
  std::atomic<std::uint64_t> FSourceLatest{0};  // the same, for the worker
  bool FLoadDone = false;                       // the current source's load has answered
  bool FLoadFailed = false;                     // and found it cannot be played
  bool FPauseAtStart = false;                   // pause() from stopped: pause once playing
  int FRoundsDone = 0;                          // rounds of loops played to the end
  std::shared_ptr<DeviceSource> FDeviceSource;
  // Every device source libvlc may still read, kept until libvlc is gone.
  std::vector<std::shared_ptr<DeviceSource>> FDeviceSources;
  // The current source's media on the worker: made and parsed by the load, played by the
  // starts. Worker only.
  MediaLoad FLoad{FCore};
  bool FAvailable = false;

  std::mutex FLogMutex;
  std::vector<LogLine> FLogLines;  // waiting for the UI thread
  // Set under FPostMutex as the player goes; nothing is posted to it afterwards.
  std::mutex FPostMutex;
  bool FClosing = false;
  // Posts to the player unless it is going.
  void PostToPlayer(QEvent* event, int priority = Qt::NormalEventPriority);
};

// What libvlc is given for a source: a local path, a path without a scheme, or the URL as
// it is written; blanks at both ends removed.
std::string MrlOf(const QUrl& url);

// Writes the value and notifies with it when it changes; whether it changed.
template <typename Value, typename Signal>
bool Change(MediaPlayer& player, Value& field, Value value, Signal signal) {
  if (value == field) return false;
  field = value;
  emit(player.*signal)(value);
  return true;
}

// Qt's error for a failure of the MRL with libvlc's text.
MediaPlayer::Error ErrorOf(const std::string& mrl, const std::string& text);

// Whether initialize() ran, and the one warning for a program that did not call it.
void WarnWhenNotInitialized();

// Waits until the libvlc objects of every deleted MediaPlayer are released, up to the limit;
// whether they are. Run at the application's end too.
MARDEL_PLAYER_API bool WaitForReleasedPlayers(int milliseconds = 10000);

}  // namespace Mardel
