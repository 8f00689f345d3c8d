// MediaPlayer's libvlc side: the start on the worker, and what libvlc's events, tagged by the
// core with the request they belong to, change on the UI thread.
#include <QCoreApplication>
#include <algorithm>

#include "binding/MardelUnit.h"
#include "binding/VersionNumbers.h"
#include "player/core/PlayerMessageEvent_p.h"
#include "player/multimedia/MediaPlayer_p.h"

namespace Mardel {

namespace {

constexpr qint64 kDefaultReportGap = 500;
constexpr qint64 kMinReportGap = 40;
// How far the position runs past libvlc's last time beyond the gap between its reports.
constexpr qint64 kLead = 50;
// libvlc reports the time a few times a second while it plays and raises nothing when a
// network stream stalls: no report for this long while playing is a stall.
constexpr qint64 kStallAfterMs = 2500;
// After a seek, libvlc's times far from the target are the old position's, for a while.
constexpr qint64 kSeekWindowMs = 1500;
constexpr qint64 kSeekSlackMs = 1500;

}  // namespace

MediaPlayer::Error ErrorOf(const std::string& mrl, const std::string& text) {
  if (text.find("ermission denied") != std::string::npos) return MediaPlayer::AccessDeniedError;
  return NetworkScheme(mrl) ? MediaPlayer::NetworkError : MediaPlayer::ResourceError;
}

MediaEvent::MediaEvent(Kind kind, std::uint64_t generation)
    : QEvent(EventType()), kind(kind), generation(generation) {}

QEvent::Type MediaEvent::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// --- Worker -----------------------------------------------------------------------------

void MediaPlayerPrivate::Start(std::uint64_t generation, const std::string& mrl) {
  if (!Current(generation)) return;
  bool native = false;
  {
    std::lock_guard lock(VideoBindMutex());
    native = FVideo != nullptr && FVideo->DrawsIntoWindow();
  }
  // A media player that took libvlc's memory callbacks does not draw into a window again:
  // a new one does.
  if (native && FFramesUsed) {
    {
      std::lock_guard lock(VideoBindMutex());
      FHandle = nullptr;
      FBound = nullptr;
    }
    FCore.ReleasePlayer(false);
    FFramesUsed = false;
  }
  // Made once: making it again would subscribe the events again.
  libvlc_media_player_t* player = FCore.Handle();
  if (player == nullptr) player = FCore.GetPlayerHandle();
  if (player == nullptr) {
    std::string text = FCore.LastError();
    if (text.empty()) text = LibvlcLoadError;
    if (text.empty()) text = "libvlc cannot make a media player";
    PostFailure(generation, text);
    return;
  }
  {
    std::lock_guard lock(VideoBindMutex());
    FHandle = player;
  }
  FCore.StopBeforeWindowChange();
  FCore.Log().BeginMedia(mrl);
  SharedVideoTarget* video = TargetToBind();
  TMediaOwner media = FLoad.MediaForStart(mrl, video != nullptr);
  if (!media) {
    PostFailure(generation, "libvlc cannot make a media of \"" + mrl + "\"");
    return;
  }
  FGenerationServed = generation;
  if (BindAndStart(media, mrl, video, generation) != 0)
    PostFailure(generation, FCore.Log().ErrorText());
}

SharedVideoTarget* MediaPlayerPrivate::TargetToBind() {
  std::lock_guard lock(VideoBindMutex());
  return TargetToBindLocked();
}

SharedVideoTarget* MediaPlayerPrivate::TargetToBindLocked() const {
  // A window target for a media player that took memory callbacks, come after the check
  // above: this play shows no video.
  if (FVideo != nullptr && FVideo->DrawsIntoWindow() && FFramesUsed) return nullptr;
  return FVideo;
}

int MediaPlayerPrivate::BindAndStart(TMediaOwner& media, const std::string& mrl,
                                     SharedVideoTarget* chosen, std::uint64_t generation) {
  std::lock_guard lock(VideoBindMutex());
  SharedVideoTarget* video = TargetToBindLocked();
  // The output changed since the media was made for it.
  if (video != chosen) {
    media = FLoad.MediaForStart(mrl, video != nullptr);
    if (!media) return -1;
  }
  const int result = FCore.StartMedia(media.get(), generation, video, false);
  if (video == nullptr) return result;
  FBound = video;
  if (!video->DrawsIntoWindow()) FFramesUsed = true;
  return result;
}

void MediaPlayerPrivate::PostFailure(std::uint64_t generation, const std::string& text) {
  auto* event = new MediaEvent(MediaEvent::Failed, generation);
  event->text = text;
  PostToPlayer(event);
}

// --- UI thread --------------------------------------------------------------------------

void MediaPlayerPrivate::Handle(MediaEvent& event) {
  if (event.kind == MediaEvent::Log) {
    DeliverLog();
    return;
  }
  if (event.generation != FGeneration) return;
  SetStatus(MediaPlayer::InvalidMedia);
  Fail(MediaPlayer::ResourceError, QString::fromStdString(event.text));
}

void MediaPlayerPrivate::PlayerMessage(TPlayerMessageEvent& event) {
  // Events of an earlier request: its media, its stop, its times.
  if (event.Request() != FGeneration) return;
  switch (event.Type()) {
    case libvlc_MediaPlayerOpening:
      // A loaded media stays loaded; one still loading shows it.
      if (FStatus == MediaPlayer::NoMedia) SetStatus(MediaPlayer::LoadingMedia);
      break;
    case libvlc_MediaPlayerBuffering: {
      const float progress = std::clamp(event.Fraction() / 100.0f, 0.0f, 1.0f);
      Change(q, FBufferProgress, progress, &MediaPlayer::bufferProgressChanged);
      // The status says LoadingMedia until the load or the play knows the media.
      if (!FLoadDone) break;
      if (event.Fraction() >= 100.0f) {
        FBufferedOnce = true;
        SetStatus(MediaPlayer::BufferedMedia);
      } else {
        SetStatus(FBufferedOnce && FState == MediaPlayer::PlayingState
                      ? MediaPlayer::StalledMedia
                      : MediaPlayer::BufferingMedia);
      }
      break;
    }
    case libvlc_MediaPlayerPlaying:
      if (!FLoadDone) {
        // The play knows the media before the load: what it found is read from it.
        FLoadDone = true;
        SetStatus(MediaPlayer::LoadedMedia);
        PostReadInfo();
      }
      if (FStatus == MediaPlayer::LoadingMedia || FStatus == MediaPlayer::LoadedMedia)
        SetStatus(MediaPlayer::BufferedMedia);
      if (!FPlayRequested) break;
      FPlayRequested = false;
      FReported = FPosition;
      FSinceReport.start();
      FHaveReport = false;
      FReportGap = kDefaultReportGap;
      ApplyAudio();
      ApplyActiveTracks();
      if (FPendingSeek >= 0) {
        const qint64 target = FPendingSeek;
        FPendingSeek = -1;
        Seek(target);
      }
      if (FPauseAtStart) {
        // pause() from stopped: libvlc shows the first picture and holds it.
        FPauseAtStart = false;
        FWorker.Post([this, g = FGeneration] {
          if (Current(g)) FCore.SetPaused(true);
        });
        break;
      }
      SetState(MediaPlayer::PlayingState);
      FTicker.start();
      break;
    case libvlc_MediaPlayerPaused:
      StopTicking();
      SetState(MediaPlayer::PausedState);
      break;
    case libvlc_MediaPlayerStopped:
      // A stop that libvlc made of its own.
      FStarted = false;
      FPlayRequested = false;
      StopTicking();
      SetState(MediaPlayer::StoppedState);
      break;
    case libvlc_MediaPlayerEndReached:
      if (event.Text().empty()) {
        ++FRoundsDone;
        if (FLoops == MediaPlayer::Infinite || FRoundsDone < FLoops) {
          // The next round, from the start, still playing.
          SetPosition(0);
          StartPlayback();
        } else {
          Ended();
        }
      } else {
        // Not one track: nothing was played.
        SetStatus(MediaPlayer::InvalidMedia);
        Fail(MediaPlayer::FormatError, QString::fromStdString(event.Text()));
      }
      break;
    case libvlc_MediaPlayerEncounteredError:
      SetStatus(MediaPlayer::InvalidMedia);
      Fail(ErrorOf(MrlOf(FSource), event.Text()), QString::fromStdString(event.Text()));
      break;
    case libvlc_MediaPlayerTimeChanged:
      HandleTime(event);
      break;
    case libvlc_MediaPlayerLengthChanged:
      SetDuration(std::max<qint64>(event.Time(), 0));
      break;
    case libvlc_MediaPlayerSeekableChanged:
      SetSeekable(event.Flag());
      break;
    case libvlc_MediaPlayerESAdded:
      if (event.Integer() == libvlc_track_audio || event.Integer() == libvlc_track_video)
        FHasTrack = true;
      PostReadInfo();
      // A track chosen before playing exists from here.
      ApplyActiveTracks();
      break;
    case libvlc_MediaPlayerESDeleted:
      PostReadInfo();
      break;
    case libvlc_MediaPlayerESSelected:
      SelectedTrack(event.Integer(), DecodeInteger(event.LParam()));
      break;
    default:
      break;
  }
}

void MediaPlayerPrivate::Ended() {
  FStarted = false;
  FPlayRequested = false;
  StopTicking();
  if (FDuration > 0) SetPosition(FDuration);
  SetState(MediaPlayer::StoppedState);
  SetStatus(MediaPlayer::EndOfMedia);
}

void MediaPlayerPrivate::HandleTime(const TPlayerMessageEvent& event) {
  // Times of the position before the last seek.
  if (event.Seek() != FSeekSerial) return;
  const qint64 time = event.Time();
  if (FSeekTarget >= 0 && FSinceSeek.isValid() && FSinceSeek.elapsed() < kSeekWindowMs &&
      std::abs(time - FSeekTarget) > kSeekSlackMs)
    return;
  if (FHaveReport) FReportGap = std::max<qint64>(FSinceReport.elapsed(), kMinReportGap);
  FHaveReport = true;
  // Data flows again.
  if (FStatus == MediaPlayer::StalledMedia) SetStatus(MediaPlayer::BufferedMedia);
  FReported = time;
  FSinceReport.start();
  // Never back: a report behind the position holds it until libvlc catches up.
  if (FState != MediaPlayer::PlayingState || time > FPosition) SetPosition(time);
}

void MediaPlayerPrivate::Tick() {
  if (FState == MediaPlayer::PlayingState && FHaveReport && FStatus == MediaPlayer::BufferedMedia &&
      FSinceReport.elapsed() > kStallAfterMs)
    SetStatus(MediaPlayer::StalledMedia);
  // Only from a time of libvlc's: before its first one after a start or a seek the picture
  // may not move yet.
  if (FState != MediaPlayer::PlayingState || FStatus == MediaPlayer::StalledMedia || !FHaveReport)
    return;
  const qint64 elapsed = std::min(FSinceReport.elapsed(), FReportGap + kLead);
  qint64 estimate = FReported + static_cast<qint64>(static_cast<qreal>(elapsed) * FRate);
  if (FDuration > 0) estimate = std::min(estimate, FDuration);
  if (estimate > FPosition) SetPosition(estimate);
}

}  // namespace Mardel
