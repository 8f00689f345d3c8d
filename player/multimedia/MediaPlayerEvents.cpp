// MediaPlayer's libvlc side: the start on the worker, the events tagged on libvlc's thread,
// and what they change on the UI thread.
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

bool NetworkScheme(const std::string& mrl) {
  const std::size_t end = mrl.find("://");
  if (end == std::string::npos) return false;
  std::string scheme = mrl.substr(0, end);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const char* const kNetwork[] = {"http", "https", "rtsp", "rtp",  "udp", "mms",
                                         "mmsh", "ftp",   "sftp", "smb",  "tcp", "rtmp",
                                         "srt",  "ftps",  "nfs",  "rtmps"};
  return std::find(std::begin(kNetwork), std::end(kNetwork), scheme) != std::end(kNetwork);
}

MediaPlayer::Error ErrorOf(const std::string& mrl, const std::string& text) {
  if (text.find("ermission denied") != std::string::npos) return MediaPlayer::AccessDeniedError;
  return NetworkScheme(mrl) ? MediaPlayer::NetworkError : MediaPlayer::ResourceError;
}

}  // namespace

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
  TMardelMedia media(FCore.GetVlcInstance(), QString::fromStdString(mrl).toStdU16String());
  if (media.FHandle == nullptr) {
    PostFailure(generation, "libvlc cannot make a media of \"" + mrl + "\"");
    return;
  }
  BindMedia(player, media, generation);
  if (libvlc_media_player_play(player) != 0) {
    const std::string text = FCore.Log().ErrorText();
    PostFailure(generation, text);
  }
}

void MediaPlayerPrivate::BindMedia(libvlc_media_player_t* player, TMardelMedia& media,
                                   std::uint64_t generation) {
  std::lock_guard lock(VideoBindMutex());
  SharedVideoTarget* video = FVideo;
  // A window target that came after the check above: this play shows no video.
  if (video != nullptr && video->DrawsIntoWindow() && FFramesUsed) video = nullptr;
  if (video == nullptr) media.AddOption(u":no-video");
  libvlc_media_player_set_media(player, media.FHandle);
  // From here libvlc's events belong to this request; what the stop and the change of media
  // raised belongs to the one before.
  FSeekServed = 0;
  FServed = generation;
  if (video == nullptr) return;
  video->BindVideo(player);
  FBound = video;
  if (!video->DrawsIntoWindow()) FFramesUsed = true;
}

void MediaPlayerPrivate::PostFailure(std::uint64_t generation, const std::string& text) {
  auto* event = new MediaEvent(MediaEvent::Failed, generation);
  event->text = text;
  PostToPlayer(event);
}

// --- libvlc's thread --------------------------------------------------------------------

void MediaPlayerPrivate::RawPlayerEvent(const libvlc_event_t* e) {
  auto event = std::make_unique<MediaEvent>(MediaEvent::Libvlc, FServed.load());
  event->seek = FSeekServed.load();
  event->type = e->type;
  switch (e->type) {
    case libvlc_MediaPlayerOpening:
    case libvlc_MediaPlayerPlaying:
    case libvlc_MediaPlayerPaused:
    case libvlc_MediaPlayerStopped:
      break;
    case libvlc_MediaPlayerEndReached:
      event->text = FCore.Log().NoTrackText();
      break;
    case libvlc_MediaPlayerEncounteredError: {
      event->text = FCore.Log().ErrorLines();
      const char* text = MARDEL_IS_BOUND(libvlc_errmsg) ? libvlc_errmsg() : nullptr;
      if (event->text.empty() && text != nullptr) event->text = text;
      if (event->text.empty()) event->text = FCore.Log().ErrorText();
      break;
    }
    case libvlc_MediaPlayerBuffering:
      event->fraction = e->u.media_player_buffering.new_cache;
      break;
    case libvlc_MediaPlayerTimeChanged:
      event->value = e->u.media_player_time_changed.new_time;
      break;
    case libvlc_MediaPlayerLengthChanged:
      event->value = e->u.media_player_length_changed.new_length;
      break;
    case libvlc_MediaPlayerSeekableChanged:
      event->value = e->u.media_player_seekable_changed.new_seekable;
      break;
    case libvlc_MediaPlayerESAdded:
      event->value = e->u.media_player_es_changed.i_type;
      if (event->value == libvlc_track_audio || event->value == libvlc_track_video)
        FCore.Log().TrackAdded();
      break;
    default:
      return;
  }
  PostToPlayer(event.release());
}

// --- UI thread --------------------------------------------------------------------------

void MediaPlayerPrivate::Handle(MediaEvent& event) {
  if (event.kind == MediaEvent::Log) {
    DeliverLog();
    return;
  }
  // Events of an earlier request: its media, its stop, its times.
  if (event.generation != FGeneration) return;
  if (event.kind == MediaEvent::Failed) {
    SetStatus(MediaPlayer::InvalidMedia);
    Fail(MediaPlayer::ResourceError, QString::fromStdString(event.text));
    return;
  }
  HandleLibvlc(event);
}

void MediaPlayerPrivate::HandleLibvlc(const MediaEvent& event) {
  switch (event.type) {
    case libvlc_MediaPlayerOpening:
      SetStatus(MediaPlayer::LoadingMedia);
      break;
    case libvlc_MediaPlayerBuffering:
      if (event.fraction >= 100.0f) {
        FBufferedOnce = true;
        SetStatus(MediaPlayer::BufferedMedia);
      } else {
        SetStatus(FBufferedOnce && FState == MediaPlayer::PlayingState
                      ? MediaPlayer::StalledMedia
                      : MediaPlayer::BufferingMedia);
      }
      break;
    case libvlc_MediaPlayerPlaying:
      if (FStatus == MediaPlayer::LoadingMedia || FStatus == MediaPlayer::LoadedMedia)
        SetStatus(MediaPlayer::BufferedMedia);
      if (!FPlayRequested) break;
      FPlayRequested = false;
      FReported = FPosition;
      FSinceReport.start();
      FHaveReport = false;
      FReportGap = kDefaultReportGap;
      SetState(MediaPlayer::PlayingState);
      ApplyAudio();
      if (FPendingSeek >= 0) {
        const qint64 target = FPendingSeek;
        FPendingSeek = -1;
        Seek(target);
      }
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
      if (event.text.empty()) {
        Ended();
      } else {
        // Not one track: nothing was played.
        SetStatus(MediaPlayer::InvalidMedia);
        Fail(MediaPlayer::FormatError, QString::fromStdString(event.text));
      }
      break;
    case libvlc_MediaPlayerEncounteredError:
      SetStatus(MediaPlayer::InvalidMedia);
      Fail(ErrorOf(MrlOf(FSource), event.text), QString::fromStdString(event.text));
      break;
    case libvlc_MediaPlayerTimeChanged:
      HandleTime(event);
      break;
    case libvlc_MediaPlayerLengthChanged:
      SetDuration(std::max<qint64>(event.value, 0));
      break;
    case libvlc_MediaPlayerSeekableChanged:
      SetSeekable(event.value != 0);
      break;
    case libvlc_MediaPlayerESAdded:
      if (event.value == libvlc_track_audio || event.value == libvlc_track_video) FHasTrack = true;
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

void MediaPlayerPrivate::HandleTime(const MediaEvent& event) {
  // Times of the position before the last seek.
  if (event.seek != FSeekSerial) return;
  if (FSeekTarget >= 0 && FSinceSeek.isValid() && FSinceSeek.elapsed() < kSeekWindowMs &&
      std::abs(event.value - FSeekTarget) > kSeekSlackMs)
    return;
  if (FHaveReport) FReportGap = std::max<qint64>(FSinceReport.elapsed(), kMinReportGap);
  FHaveReport = true;
  // Data flows again.
  if (FStatus == MediaPlayer::StalledMedia) SetStatus(MediaPlayer::BufferedMedia);
  FReported = event.value;
  FSinceReport.start();
  // Never back: a report behind the position holds it until libvlc catches up.
  if (FState != MediaPlayer::PlayingState || event.value > FPosition) SetPosition(event.value);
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
