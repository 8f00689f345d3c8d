// PlayerCore: the libvlc instance, the media player, the event bridge and every playback,
// audio and video-effect operation of a player, without any window. Its faces
// (TMardelPlayer, Mardel::MediaPlayer) own one core each and give it a video target.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "binding/LibvlcTypes.h"
#include "classes/MardelClassUnit.h"
#include "platform/MardelExport.h"
#include "player/core/PlayerLog_p.h"
#include "player/core/PlayerTypes.h"
#include "player/core/ThreadCheck_p.h"

namespace Mardel {

class TPlayerMessageEvent;

// The error text of a play request without media (an empty or blank MRL or source).
inline constexpr char kEmptyMrlText[] = "No media: the MRL is empty";
// The error text of a play request whose MRL or path holds a NUL character: libvlc would read
// it only up to there, and open another media than the one named.
inline constexpr char kNulInMrlText[] =
    "The MRL has a NUL character inside: libvlc would open only the part before it";

// Where the video goes: a native window that libvlc draws into, or frames handed to a sink.
class MARDEL_PLAYER_API PlayerVideoTarget {
 public:
  virtual ~PlayerVideoTarget() = default;
  // False, with the reason, when the video cannot be shown; nothing plays then.
  virtual bool CanShowVideo(std::string& reason) = 0;
  // Gives the media player the place to draw, right before each play.
  virtual void BindVideo(libvlc_media_player_t* player) = 0;
  // The media player has stopped and is about to be released.
  virtual void ReleaseVideo(libvlc_media_player_t* player) = 0;
  // The media player stopped or reached the end: the picture area shows no stale frame.
  virtual void ClearVideo() {}
};

// What a core tells the face that owns it.
class PlayerCoreFace {
 public:
  virtual ~PlayerCoreFace() = default;
  // On libvlc's thread, for every event libvlc delivers, before its record is posted.
  virtual void RawPlayerEvent(const libvlc_event_t*) {}
  // The object the bridge posts to, on the face's thread; its event() passes them to the
  // core's HandleEvent. Posted events that it did not get die with it.
  virtual QObject& EventReceiver() = 0;
  // On the face's thread, for each posted record in posting order: the one event path.
  virtual void PlayerMessage(TPlayerMessageEvent& message) = 0;
  // Whether an error event asks a libvlc without libvlc_errmsg for it, so that its
  // placeholder tells the user.
  virtual bool ReportsMissingErrorMessage() const { return false; }
  // An error of the core's own, with LastError set: the error event is raised.
  virtual void PlayerError() = 0;
  // Whether anybody listens for the error event (a callable or a connected slot).
  virtual bool ErrorListened() const = 0;
  // SetTime while not playing: the time event is raised at once.
  virtual void TimeSet(std::int64_t time) = 0;
};

class PlayerCore : public QObject {
  Q_OBJECT

 public:
  // A designing core touches no libvlc.
  PlayerCore(PlayerCoreFace& face, bool designing, QObject* parent = nullptr);
  ~PlayerCore() override;

  bool IsDesigning() const { return FDesigning; }
  // The thread that calls libvlc through the core: the constructing one (the classic player's
  // UI thread) until given to another (MediaPlayer's worker). Checked at each entry point.
  void BindCallThread(std::thread::id thread) { FCalls.Bind(thread); }
  void SetVideoTarget(PlayerVideoTarget* target) { FVideo = target; }
  PlayerVideoTarget* VideoTarget() const { return FVideo; }

  // Detaches the events, stops (1000 ms), releases the media player and waits 50 ms. Tells
  // the video target first unless the face lets its targets go itself.
  void ReleasePlayer(bool releaseVideo = true);

  // --- Instance options (count when the instance is made) ---------------------------------
  bool FSpuShow = true;
  bool FOsdShow = true;
  bool FTitleShow = false;
  TMardelTitlePosition FTitleShowPos = mdlPosCenter;
  std::uint32_t FTitleShowTimeOut = 2000;
  TVideoOutput FVideoOutput = voDefault;
  TAudioOutput FAudioOutput = aoDefault;
  bool FVideoOnTop = false;
  bool FUseOverlay = false;
  std::string FSnapShotFmt = "png";
  bool FSnapshotPrv = false;
  TDeinterlaceFilter FDeinterlaceFilter = deOFF;
  TDeinterlaceMode FDeinterlaceMode = dmDISCARD;
  std::unique_ptr<TStringList> FStartOptions;
  bool FUseEvents = true;
  TMardelPlayerMouseEventsHandler FMouseEventsHandler = mehComponent;
  QString FSiteDomain;
  QString FSiteWebHost;

  // Setters that also reach the live media player.
  void SetTitleShow(bool value);
  void SetTitleShowPos(TMardelTitlePosition value);
  void SetTitleShowTimeOut(std::uint32_t value);
  void SetDeinterlaceFilter(TDeinterlaceFilter value);
  void SetDeinterlaceMode(TDeinterlaceMode value);
  void SetMouseEventsHandler(TMardelPlayerMouseEventsHandler value);
  void SetSnapShotFmt(const std::string& value);
  void SetSiteHosts(const QString& domain, const QString& webHost);

  // --- State ------------------------------------------------------------------------------
  const std::string& LastError() const { return FLastError; }
  void SetLastError(const std::string& value);
  const QString& LastAudioOutput() const { return FLastAudioOutput; }
  const QString& LastAudioOutputDeviceId() const { return FLastAudioOutputDeviceId; }

  // --- Instance and media player ----------------------------------------------------------
  TMardel* GetVlcInstance();
  MARDEL_PLAYER_API libvlc_media_player_t* GetPlayerHandle();
  libvlc_media_player_t* Handle() const { return FPlayer; }
  // libvlc's log of the instance, captured once the instance is made.
  PlayerLog& Log() { return FLog; }

  // --- The start of a media, for both faces ----------------------------------------------
  // Begins the media's log and makes the media (its handle nil when libvlc cannot).
  std::unique_ptr<TMardelMedia> OpenMedia(const QString& mrl);
  // Hands the media to the media player (made before), tags libvlc's events from here with the
  // request, binds the video target (none for sound only), shows the title when asked and
  // plays: libvlc's result.
  int StartMedia(TMardelMedia& media, std::uint64_t request, PlayerVideoTarget* video,
                 bool titleDisplay);
  int StartMedia(libvlc_media_t* media, std::uint64_t request, PlayerVideoTarget* video,
                 bool titleDisplay);

  // --- Playback ---------------------------------------------------------------------------
  void Play(const QString& mrl, const QString& audioOutput, const QString& audioOutputDeviceId,
            std::uint32_t playWait);
  void Pause();
  void Resume();
  bool IsPlaying();
  bool Stop(std::uint32_t timeOut);
  // Asks libvlc to stop, by the call the loaded version has, and returns at once.
  void RequestStop();
  // Pauses or resumes whatever the state; nothing without a media player.
  MARDEL_PLAYER_API void SetPaused(bool paused);
  // Seeks to the time, and tags libvlc's events from here with the seek.
  void SeekTo(std::int64_t time, std::uint64_t seek);
  // Volume in libvlc's percent, mute and rate at once.
  void SetAudio(int volume, bool muted, float rate);
  // The track of the type (libvlc_track_type_t) with libvlc's id, -1 none, once libvlc offers
  // it; nothing when it is the one playing or not there yet.
  void SelectTrack(int type, int id);
  // A subtitle file or URL for the media playing (libvlc 3.0), shown when select is true.
  void AddSubtitle(const std::string& uri, bool select);
  // libvlc's output device of that id, when its output offers one.
  void UseOutputDevice(const std::string& device);
  // The media playing, with a reference of the caller's; nil without one.
  libvlc_media_t* PlayingMedia();
  int GetState();
  // Stops a media player that is opening, buffering, playing or paused, before its window
  // may be replaced.
  MARDEL_PLAYER_API void StopBeforeWindowChange();

  // The audio output and device for the media player, recorded as the last chosen.
  void SetAudioOutputDevice(const QString& output, const QString& device);

  // --- Event bridge (exported for the tests of a shared build) -----------------------------
  MARDEL_PLAYER_API void AttachEvents();
  MARDEL_PLAYER_API void DetachEvents();
  // On the core's thread, for a face that goes while its core lives on: detaches the events
  // (waiting only for a callback that runs), attaches none afterwards, and drops the events
  // still queued to the face. The face may be destroyed once it returns.
  void CloseEvents();
  // libvlc's callback; data is the core.
  MARDEL_PLAYER_API static void PlayerEventCallback(const libvlc_event_t* p_event, void* data);
  // Posts a renderer message from any thread; false for any other message number.
  MARDEL_PLAYER_API bool PostPlayerMessage(std::uint32_t message, std::uint32_t wParam,
                                           std::intptr_t lParam);
  // Delivers, in order, the events still queued for this core.
  void DeliverQueuedEvents();
  // Handles a posted bridge event; false for any other event.
  bool HandleEvent(QEvent* e);
  // The error text of the current media: libvlc's log lines for it, else libvlc's message of
  // the calling thread, else a sentence naming the MRL.
  std::string MediaErrorText(bool reportMissing) const;
  // From here libvlc's events belong to this start request, and to no seek yet. Any thread.
  void ServeRequest(std::uint64_t request);
  // From here libvlc's events come after this seek. Any thread.
  void ServeSeek(std::uint64_t seek) { FSeekServed = seek; }
  // Records the audio output and device last chosen, notifying each that changes.
  void SetLastAudioOutput(const QString& output, const QString& device);

 signals:
  void lastErrorChanged();
  void lastAudioOutputChanged();
  void lastAudioOutputDeviceIdChanged();

 private:
  friend class MediaLoad;  // checks its calls as the core's own

  // Under FEventsMutex: detaches every type; whether a subscription was there.
  bool Unsubscribe();
  void ApplyTitleDisplay();
  void ApplyDeinterlace();
  void ApplyMouseInput();
  void ReportError(const std::string& text);
  bool CanShowVideo();
  void KeepChosenDevice(const std::string& reported);
  void CheckChosenDevice();

  void PlayMrl(const QString& mrl, const QStringList& options, const QString& audioOutput,
               const QString& audioOutputDeviceId, std::uint32_t playWait);
  void PlaySitePage(const QString& mrl, const QStringList& options, const QString& audioOutput,
                    const QString& audioOutputDeviceId, std::uint32_t playWait,
                    std::uint32_t siteWait);
  void PlayFirstSubItem(const QStringList& options, const QString& audioOutput,
                        const QString& audioOutputDeviceId, std::uint32_t playWait);
  void PlayMedia(const QString& mrl, const QStringList& options, const QString& audioOutput,
                 const QString& audioOutputDeviceId, std::uint32_t playWait);
  // After a play, the audio output and device asked for (or the last ones chosen) once libvlc
  // plays, waiting at most playWait ms.
  void KeepAudioDevice(const QString& audioOutput, const QString& audioOutputDeviceId,
                       std::uint32_t playWait);

  void Calls(const char* operation) const { FCalls.Check(operation); }

  PlayerCoreFace& FFace;
  ThreadCheck FCalls;
  PlayerVideoTarget* FVideo = nullptr;
  bool FDesigning = false;
  PlayerLog FLog;  // outlives the instance, which may log while it is released
  std::unique_ptr<TMardel> FVlc;
  libvlc_media_player_t* FPlayer = nullptr;
  std::mutex FEventsMutex;  // guards the subscription: AttachEvents may run on a worker
  libvlc_event_manager_t* FEventManager = nullptr;
  bool FEventsClosed = false;
  std::atomic<std::uint64_t> FServed{0};      // the request libvlc works on
  std::atomic<std::uint64_t> FSeekServed{0};  // the last seek libvlc was given
  bool FDeviceToKeep = false;  // the device chosen by the last play request is still kept
  QTimer FDeviceCheck;         // until libvlc has opened its audio output
  int FDeviceChecksLeft = 0;
  std::string FLastError;
  QString FLastAudioOutput;
  QString FLastAudioOutputDeviceId;
};

}  // namespace Mardel
