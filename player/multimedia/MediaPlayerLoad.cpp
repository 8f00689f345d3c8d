// MediaPlayer's load of a source: the media made and parsed on the worker ahead of play(),
// libvlc's answer read there, and what it fills in on the UI thread.
#include <QCoreApplication>

#include "binding/LibvlcLoader.h"
#include "binding/MardelUnit.h"
#include "player/core/PlayerMessageEvent_p.h"
#include "player/multimedia/MediaPlayer_p.h"

namespace Mardel {

// Takes a source from the UI thread to the worker and back. BeginSource() resets the player's
// state and gives the source a serial; Load() makes the media on the worker and may start a parse;
// the answer returns as a posted task that runs Loaded() on the UI thread. The serial goes along
// and is checked before the media is made, before it is read and before the result is applied, so
// an answer for a replaced source is dropped. Failures come back through Loaded() too, with
// libvlc's failed status.
MediaTask::MediaTask(std::function<void()> task) : QEvent(EventType()), run(std::move(task)) {}

// Registered on the first call and kept, so every task has the same type. The static's
// initialisation is thread-safe, which matters because tasks are made off the UI thread too.
QEvent::Type MediaTask::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void MediaPlayerPrivate::PostToUi(std::function<void()> task) {
  PostToPlayer(new MediaTask(std::move(task)));
}

// --- UI thread --------------------------------------------------------------------------

void MediaPlayerPrivate::BeginSource(const QUrl& source, std::shared_ptr<DeviceSource> device) {
  // Read before NewRequest(), because FStarted belongs to the request being replaced.
  const bool wasStarted = FStarted;
  NewRequest();
  FSourceSerial += 1;
  // The worker's copy of the serial. If sources 4 and 5 are set in quick succession, a Load() for
  // 4 still queued finds 5 here and returns without making a media.
  FSourceLatest = FSourceSerial;
  FLoadDone = false;
  FLoadFailed = false;
  FPauseAtStart = false;
  for (bool& chosen : FChosen) chosen = false;
  FSource = source;
  if (FDeviceSource) FDeviceSource->Cut();
  FDeviceSource = device;
  if (device) FDeviceSources.push_back(device);
  // Queued before the load or drop posted below; the worker keeps posting order, so the old play
  // is stopped before its media is dropped.
  if (wasStarted) PostStop();
  SetState(MediaPlayer::StoppedState);
  ClearError();
  SetDuration(0);
  SetPosition(0);
  SetSeekable(false);
  // Empty info clears tracks and metadata and sets the active tracks to -1. It ignores a duration
  // of 0, hence the separate SetDuration(0) above.
  ApplyInfo({});
  if (FBufferProgress != 0) {
    FBufferProgress = 0;
    emit q.bufferProgressChanged(0);
  }
  const std::string mrl = device ? kDeviceMrl : MrlOf(source);
  if (mrl.empty()) {
    // libvlc keeps nothing of an unloaded source.
    FWorker.Post([this] { FLoad.Drop(); });
    SetStatus(MediaPlayer::NoMedia);
    return;
  }
  // libvlc would read only up to the NUL: another media than the one named.
  if (mrl.find('\0') != std::string::npos) {
    FWorker.Post([this] { FLoad.Drop(); });
    FLoadDone = FLoadFailed = true;
    SetStatus(MediaPlayer::InvalidMedia);
    Fail(MediaPlayer::ResourceError, QString::fromLatin1(kNulInMrlText));
    return;
  }
  SetStatus(MediaPlayer::LoadingMedia);
  // The serial is captured by value: FSourceSerial may have moved on by the time the worker gets
  // here.
  FWorker.Post([this, serial = FSourceSerial, mrl, device] { Load(serial, mrl, device); });
}

void MediaPlayerPrivate::Loaded(std::uint64_t source, int status, MediaInfo info,
                                const std::string& text) {
  if (source != FSourceSerial) return;
  const bool first = !FLoadDone;
  FLoadDone = true;
  // A failure counts only as the first answer and with no error reported yet; later ones leave the
  // player as it is.
  if (status == libvlc_media_parsed_status_failed) {
    // A play of the same media plays, or failed first and said so.
    if (!first || FError != MediaPlayer::NoError) return;
    FLoadFailed = true;
    // A start already sent has nothing to play.
    const bool wasStarted = FStarted;
    NewRequest();
    if (wasStarted) PostStop();
    SetStatus(MediaPlayer::InvalidMedia);
    Fail(ErrorOf(MrlOf(FSource), text), QString::fromStdString(text));
    return;
  }
  // An estimate ahead of playing, made before info is moved away. It can only turn seeking on;
  // BeginSource() turned it off.
  const bool seekable = info.duration > 0 && (FDeviceSource ? !FDeviceSource->Sequential()
                                                            : !NetworkScheme(MrlOf(FSource)));
  ApplyInfo(std::move(info));
  if (seekable) SetSeekable(true);
  // A play may already have moved the status past loading, and it must not be pulled back.
  if (FStatus == MediaPlayer::LoadingMedia) SetStatus(MediaPlayer::LoadedMedia);
}

void MediaPlayerPrivate::ApplyInfo(MediaInfo info) {
  if (info.duration > 0) SetDuration(info.duration);
  const bool audio = !info.tracks.lists[kAudioTracks].isEmpty();
  const bool video = !info.tracks.lists[kVideoTracks].isEmpty();
  // Compared before FInfo is overwritten; the signals wait until the new state is stored, so slots
  // read it.
  const bool tracksChanged = info.tracks != FInfo.tracks;
  const bool metaChanged = info.meta != FInfo.meta;
  FInfo = std::move(info);
  if (tracksChanged) {
    // Qt's default choice: the first audio and video track, no subtitles; a choice made
    // before stays when its track is still there.
    for (int kind : {kAudioTracks, kVideoTracks}) {
      const int count = int(FInfo.tracks.lists[kind].size());
      // With index 2 and only two tracks left, 2 >= 2 gives -1, and the next line then picks track
      // 0. With no tracks it stays -1.
      if (FActive[kind] >= count) FActive[kind] = -1;
      if (FActive[kind] < 0 && count > 0) FActive[kind] = 0;
    }
    if (FActive[kSubtitleTracks] >= int(FInfo.tracks.lists[kSubtitleTracks].size()))
      FActive[kSubtitleTracks] = -1;
    emit q.tracksChanged();
    emit q.activeTracksChanged();
  }
  if (metaChanged) emit q.metaDataChanged();
  Change(q, FHasAudio, audio, &MediaPlayer::hasAudioChanged);
  Change(q, FHasVideo, video, &MediaPlayer::hasVideoChanged);
}

// --- Worker -----------------------------------------------------------------------------

void MediaPlayerPrivate::Load(std::uint64_t source, const std::string& mrl,
                              std::shared_ptr<DeviceSource> device) {
  if (source != FSourceLatest.load()) return;
  FLoad.Drop();
  // The instance and the media player are made here, ahead of the first play().
  libvlc_media_player_t* player = FCore.Handle();
  if (player == nullptr) player = FCore.GetPlayerHandle();
  TMardel* vlc = FCore.GetVlcInstance();
  if (player == nullptr || vlc == nullptr || vlc->GetHandle() == nullptr) {
    // The first text that is not empty wins: the core's, the loader's, then a fixed one.
    std::string text = FCore.LastError();
    if (text.empty()) text = LibvlcLoadError;
    if (text.empty()) text = "libvlc cannot make a media player";
    PostToUi([this, source, text] { Loaded(source, libvlc_media_parsed_status_failed, {}, text); });
    return;
  }
  if (device && !MARDEL_IS_BOUND(libvlc_media_new_callbacks)) {
    PostToUi([this, source] {
      Loaded(source, libvlc_media_parsed_status_failed, {},
             "libvlc " + LibvlcVersionText + " cannot read a QIODevice: it needs libvlc 3.0");
    });
    return;
  }
  MediaMaker make;
  // The lambda shares ownership of the device source, so it lives as long as the maker does.
  if (device) make = [device](libvlc_instance_t* instance) { return device->NewMedia(instance); };
  // A device that reads in order only is read once, by the play.
  const bool parse = !(device && device->Sequential());
  switch (FLoad.Begin(source, mrl, std::move(make), parse, *this)) {
    case MediaLoad::Begun::NoMedia: {
      const std::string text = "libvlc cannot make a media of \"" + mrl + "\"";
      PostToUi(
          [this, source, text] { Loaded(source, libvlc_media_parsed_status_failed, {}, text); });
      break;
    }
    // The outcome is already known and this is the worker, so the media is read directly.
    case MediaLoad::Begun::Parsed:
      ReadLoaded(source, libvlc_media_parsed_status_done);
      break;
    case MediaLoad::Begun::ParseFailed:
      ReadLoaded(source, libvlc_media_parsed_status_failed);
      break;
    // Nothing is posted here; the answer arrives later through LoadParsed().
    case MediaLoad::Begun::Parsing:
      break;
  }
}

void MediaPlayerPrivate::LoadParsed(std::uint64_t source, int status) {
  FWorker.Post([this, source, status] { ReadLoaded(source, status); });
}

void MediaPlayerPrivate::LoadMetaChanged(std::uint64_t source) {
  FWorker.Post([this, source] { ReadChanged(source); });
}

void MediaPlayerPrivate::ReadLoaded(std::uint64_t source, int status) {
  // The load may have been dropped or begun for another source while this task was queued.
  if (source != FLoad.Source() || FLoad.Media() == nullptr) return;
  MediaInfo info;
  std::string text;
  if (status == libvlc_media_parsed_status_failed) {
    text = FCore.MediaErrorText(false);
  } else {
    info = ReadMediaInfo(FLoad.Media());
  }
  PostToUi([this, source, status, info = std::move(info), text]() mutable {
    Loaded(source, status, std::move(info), text);
  });
}

void MediaPlayerPrivate::ReadChanged(std::uint64_t source) {
  if (source != FLoad.Source() || FLoad.Media() == nullptr) return;
  FLoad.MetaRead();
  // While playing, the media libvlc plays knows the tracks it found.
  TMediaOwner playing;
  // True while the last request the worker started is still the UI's latest. Otherwise, or when no
  // playing media is returned, the loaded media is read.
  if (Current(FGenerationServed.load())) playing.reset(FCore.PlayingMedia());
  MediaInfo info = ReadMediaInfo(playing ? playing.get() : FLoad.Media());
  PostToUi([this, source, info = std::move(info)]() mutable {
    // Checked when the task runs, not when posted: the source may have changed since, and a failed
    // load takes no info.
    if (source == FSourceSerial && FLoadDone && !FLoadFailed) ApplyInfo(std::move(info));
  });
}

void MediaPlayerPrivate::PostReadInfo() {
  FWorker.Post([this, source = FSourceSerial] { ReadChanged(source); });
}

}  // namespace Mardel
