// MediaPlayer's load of a source: the media made and parsed on the worker ahead of play(),
// libvlc's answer read there, and what it fills in on the UI thread.
#include <QCoreApplication>

#include "binding/LibvlcLoader.h"
#include "binding/MardelUnit.h"
#include "player/core/PlayerMessageEvent_p.h"
#include "player/multimedia/MediaPlayer_p.h"

namespace Mardel {

namespace {

// The longest a remote media may take to answer the load.
constexpr int kNetworkTimeoutMs = 10000;

}  // namespace

MediaTask::MediaTask(std::function<void()> task) : QEvent(EventType()), run(std::move(task)) {}

QEvent::Type MediaTask::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void MediaPlayerPrivate::PostToUi(std::function<void()> task) {
  PostToPlayer(new MediaTask(std::move(task)));
}

// --- UI thread --------------------------------------------------------------------------

void MediaPlayerPrivate::BeginSource(const QUrl& source, std::shared_ptr<DeviceSource> device) {
  const bool wasStarted = FStarted;
  NewRequest();
  FSourceSerial += 1;
  FSourceLatest = FSourceSerial;
  FLoadDone = false;
  FLoadFailed = false;
  FPauseAtStart = false;
  for (bool& chosen : FChosen) chosen = false;
  FSource = source;
  if (FDeviceSource) FDeviceSource->Cut();
  FDeviceSource = device;
  if (device) FDeviceSources.push_back(device);
  if (wasStarted) PostStop();
  SetState(MediaPlayer::StoppedState);
  ClearError();
  SetDuration(0);
  SetPosition(0);
  SetSeekable(false);
  ApplyInfo({});
  if (FBufferProgress != 0) {
    FBufferProgress = 0;
    emit q.bufferProgressChanged(0);
  }
  const std::string mrl = device ? kDeviceMrl : MrlOf(source);
  if (mrl.empty()) {
    // libvlc keeps nothing of an unloaded source.
    FWorker.Post([this] { DropLoad(); });
    SetStatus(MediaPlayer::NoMedia);
    return;
  }
  // libvlc would read only up to the NUL: another media than the one named.
  if (mrl.find('\0') != std::string::npos) {
    FWorker.Post([this] { DropLoad(); });
    FLoadDone = FLoadFailed = true;
    SetStatus(MediaPlayer::InvalidMedia);
    Fail(MediaPlayer::ResourceError, QString::fromLatin1(kNulInMrlText));
    return;
  }
  SetStatus(MediaPlayer::LoadingMedia);
  FWorker.Post([this, serial = FSourceSerial, mrl, device] { Load(serial, mrl, device); });
}

void MediaPlayerPrivate::Loaded(std::uint64_t source, int status, MediaInfo info,
                                const std::string& text) {
  if (source != FSourceSerial) return;
  const bool first = !FLoadDone;
  FLoadDone = true;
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
  const bool seekable = info.duration > 0 && (FDeviceSource ? !FDeviceSource->Sequential()
                                                            : !NetworkScheme(MrlOf(FSource)));
  ApplyInfo(std::move(info));
  if (seekable) SetSeekable(true);
  if (FStatus == MediaPlayer::LoadingMedia) SetStatus(MediaPlayer::LoadedMedia);
}

void MediaPlayerPrivate::ApplyInfo(MediaInfo info) {
  if (info.duration > 0) SetDuration(info.duration);
  const bool audio = !info.tracks.lists[kAudioTracks].isEmpty();
  const bool video = !info.tracks.lists[kVideoTracks].isEmpty();
  const bool tracksChanged = info.tracks != FInfo.tracks;
  const bool metaChanged = info.meta != FInfo.meta;
  FInfo = std::move(info);
  if (tracksChanged) {
    // Qt's default choice: the first audio and video track, no subtitles; a choice made
    // before stays when its track is still there.
    for (int kind : {kAudioTracks, kVideoTracks}) {
      const int count = int(FInfo.tracks.lists[kind].size());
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

void MediaPlayerPrivate::DropLoad() {
  // libvlc waits here for a listener running on another thread.
  if (FLoad.events != nullptr)
    for (int type : {kMediaParsedChanged, kMediaMetaChanged})
      libvlc_event_detach(FLoad.events, type, &MediaEventCallback, FLoad.listener.get());
  if (FLoad.media && MARDEL_IS_BOUND(libvlc_media_parse_stop) && !FLoad.listener->parsed.load())
    libvlc_media_parse_stop(FLoad.media.get());
  FLoad = LoadedSource{};
}

void MediaPlayerPrivate::Load(std::uint64_t source, const std::string& mrl,
                              std::shared_ptr<DeviceSource> device) {
  if (source != FSourceLatest.load()) return;
  DropLoad();
  // The instance and the media player are made here, ahead of the first play().
  libvlc_media_player_t* player = FCore.Handle();
  if (player == nullptr) player = FCore.GetPlayerHandle();
  TMardel* vlc = FCore.GetVlcInstance();
  if (player == nullptr || vlc == nullptr || vlc->GetHandle() == nullptr) {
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
  FCore.Log().BeginMedia(mrl);
  FLoad.source = source;
  FLoad.mrl = mrl;
  FLoad.device = device;
  if (device) {
    FLoad.media.reset(device->NewMedia(vlc->GetHandle()));
  } else {
    TMardelMedia media(vlc, QString::fromStdString(mrl).toStdU16String());
    FLoad.media.reset(std::exchange(media.FHandle, nullptr));
  }
  if (!FLoad.media) {
    const std::string text = "libvlc cannot make a media of \"" + mrl + "\"";
    PostToUi([this, source, text] { Loaded(source, libvlc_media_parsed_status_failed, {}, text); });
    return;
  }
  // A device that reads in order only is read once, by the play.
  const bool parse = !(device && device->Sequential());
  FLoad.listener = std::make_unique<MediaListener>();
  FLoad.listener->player = this;
  FLoad.listener->source = source;
  if (!parse || !MARDEL_IS_BOUND(libvlc_media_parse_with_options)) {
    // An older libvlc parses while the caller waits.
    if (parse && MARDEL_IS_BOUND(libvlc_media_parse)) libvlc_media_parse(FLoad.media.get());
    FLoad.listener->parsed = true;
    ReadLoaded(source, libvlc_media_parsed_status_done);
    return;
  }
  FLoad.events = libvlc_media_event_manager(FLoad.media.get());
  if (FLoad.events != nullptr)
    for (int type : {kMediaParsedChanged, kMediaMetaChanged})
      libvlc_event_attach(FLoad.events, type, &MediaEventCallback, FLoad.listener.get());
  const bool remote = NetworkScheme(mrl);
  const int flags = libvlc_media_parse_local | libvlc_media_fetch_local |
                    (remote ? libvlc_media_parse_network : 0);
  if (libvlc_media_parse_with_options(FLoad.media.get(),
                                      static_cast<libvlc_media_parse_flag_t>(flags),
                                      remote ? kNetworkTimeoutMs : -1) != 0)
    ReadLoaded(source, libvlc_media_parsed_status_failed);
}

void MediaPlayerPrivate::MediaEventCallback(const libvlc_event_t* e, void* data) {
  const auto* event = reinterpret_cast<const MediaEventRecord*>(e);
  auto* listener = static_cast<MediaListener*>(data);
  MediaPlayerPrivate* self = listener->player;
  const std::uint64_t source = listener->source;
  if (event->type == kMediaParsedChanged) {
    const int status = event->u.parsed_changed.new_status;
    // Only libvlc's answer to the load counts, once.
    if (status < libvlc_media_parsed_status_skipped || listener->parsed.exchange(true)) return;
    self->FWorker.Post([self, source, status] { self->ReadLoaded(source, status); });
  } else if (event->type == kMediaMetaChanged) {
    // Meta that libvlc adds once loaded: read once for a burst of changes.
    if (!listener->parsed.load() || listener->metaPending.exchange(true)) return;
    self->FWorker.Post([self, source] { self->ReadChanged(source); });
  }
}

void MediaPlayerPrivate::ReadLoaded(std::uint64_t source, int status) {
  if (source != FLoad.source || !FLoad.media) return;
  MediaInfo info;
  std::string text;
  if (status == libvlc_media_parsed_status_failed) {
    text = FCore.MediaErrorText(false);
  } else {
    info = ReadMediaInfo(FLoad.media.get());
  }
  PostToUi([this, source, status, info = std::move(info), text]() mutable {
    Loaded(source, status, std::move(info), text);
  });
}

void MediaPlayerPrivate::ReadChanged(std::uint64_t source) {
  if (source != FLoad.source || !FLoad.media) return;
  FLoad.listener->metaPending = false;
  // While playing, the media libvlc plays knows the tracks it found.
  TMediaOwner playing;
  if (Current(FGenerationServed.load())) playing.reset(FCore.PlayingMedia());
  MediaInfo info = ReadMediaInfo(playing ? playing.get() : FLoad.media.get());
  PostToUi([this, source, info = std::move(info)]() mutable {
    if (source == FSourceSerial && FLoadDone && !FLoadFailed) ApplyInfo(std::move(info));
  });
}

void MediaPlayerPrivate::PostReadInfo() {
  FWorker.Post([this, source = FSourceSerial] { ReadChanged(source); });
}

TMediaOwner MediaPlayerPrivate::MediaForStart(const std::string& mrl, bool video) {
  // The loaded media once parsed (libvlc shows no picture of a media it plays while it
  // parses it); a media of its own while parsing, or without video, to carry the option.
  const bool loaded = FLoad.media && FLoad.mrl == mrl;
  if (loaded && video && FLoad.listener->parsed.load()) {
    libvlc_media_retain(FLoad.media.get());
    return TMediaOwner(FLoad.media.get());
  }
  TMediaOwner media;
  if (mrl == kDeviceMrl) {
    if (loaded) media.reset(FLoad.device->NewMedia(FCore.GetVlcInstance()->GetHandle()));
  } else {
    TMardelMedia made(FCore.GetVlcInstance(), QString::fromStdString(mrl).toStdU16String());
    media.reset(std::exchange(made.FHandle, nullptr));
  }
  if (media && !video) libvlc_media_add_option(media.get(), ":no-video");
  return media;
}

}  // namespace Mardel
