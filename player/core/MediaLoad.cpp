// The load of a media ahead of its play: made, subscribed to and parsed on the core's thread,
// answered on libvlc's.
#include <QString>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "binding/MardelUnit.h"
#include "player/core/MediaLoad_p.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {

namespace {

// The longest a remote media may take to answer the load.
constexpr int kNetworkTimeoutMs = 10000;

constexpr int kLoadEvents[] = {kMediaParsedChanged, kMediaMetaChanged};

}  // namespace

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

MediaLoad::Begun MediaLoad::Begin(std::uint64_t source, const std::string& mrl, MediaMaker make,
                                  bool parse, MediaLoadListener& listener) {
  FCore.Calls("MediaLoad::Begin");
  // Comes before any field is set: it ends the former load's callbacks, whose data is the Answers
  // object replaced below.
  Drop();
  FCore.Log().BeginMedia(mrl);
  FSource = source;
  FMrl = mrl;
  FMake = std::move(make);
  FMedia = FMake ? TMediaOwner(FMake(FCore.GetVlcInstance()->GetHandle())) : MediaOfMrl(mrl);
  if (!FMedia) return Begun::NoMedia;
  FAnswers = std::make_unique<Answers>();
  // Filled in before the events are attached, as libvlc may call back on its own thread from then
  // on.
  FAnswers->listener = &listener;
  FAnswers->source = source;
  if (!parse || !MARDEL_IS_BOUND(libvlc_media_parse_with_options)) {
    // An older libvlc parses while the caller waits.
    if (parse && MARDEL_IS_BOUND(libvlc_media_parse)) libvlc_media_parse(FMedia.get());
    // No event is attached on this path, so the listener hears nothing of this load; the caller
    // goes on from the returned value.
    FAnswers->parsed = true;
    return Begun::Parsed;
  }
  FEvents = libvlc_media_event_manager(FMedia.get());
  if (FEvents != nullptr)
    for (int type : kLoadEvents)
      libvlc_event_attach(FEvents, type, &MediaEventCallback, FAnswers.get());
  const bool remote = NetworkScheme(mrl);
  const int flags = libvlc_media_parse_local | libvlc_media_fetch_local |
                    (remote ? libvlc_media_parse_network : 0);
  // On a refusal the media and its subscription stay until Drop(), and Parsed() stays false, so
  // MediaForStart makes a media of its own.
  if (libvlc_media_parse_with_options(FMedia.get(), static_cast<libvlc_media_parse_flag_t>(flags),
                                      remote ? kNetworkTimeoutMs : -1) != 0)
    return Begun::ParseFailed;
  return Begun::Parsing;
}

void MediaLoad::Drop() {
  if (FSource == 0 && !FMedia) return;
  FCore.Calls("MediaLoad::Drop");
  // libvlc waits here for a listener running on another thread.
  if (FEvents != nullptr)
    for (int type : kLoadEvents)
      libvlc_event_detach(FEvents, type, &MediaEventCallback, FAnswers.get());
  // The events are detached first, so the end of a parse stopped here reaches no listener.
  // Parsed() reads FAnswers, which must therefore still exist; it is freed only below, when no
  // callback can use it.
  if (FMedia && MARDEL_IS_BOUND(libvlc_media_parse_stop) && !Parsed())
    libvlc_media_parse_stop(FMedia.get());
  FEvents = nullptr;
  FMedia.reset();
  FAnswers.reset();
  FMake = nullptr;
  FMrl.clear();
  FSource = 0;
}

void MediaLoad::MediaEventCallback(const libvlc_event_t* e, void* data) {
  const auto* event = reinterpret_cast<const MediaEventRecord*>(e);
  auto* answers = static_cast<Answers*>(data);
  if (event->type == kMediaParsedChanged) {
    // The exchange lets the first final status through alone. The flag is set before the listener
    // is called, so the listener already sees Parsed() as true.
    const int status = event->u.parsed_changed.new_status;
    // Only libvlc's answer to the load counts, once.
    if (status < libvlc_media_parsed_status_skipped || answers->parsed.exchange(true)) return;
    answers->listener->LoadParsed(answers->source, status);
  } else if (event->type == kMediaMetaChanged) {
    // Meta that libvlc adds once loaded: reported once for a burst of changes.
    if (!answers->parsed.load() || answers->metaPending.exchange(true)) return;
    answers->listener->LoadMetaChanged(answers->source);
  }
}

TMediaOwner MediaLoad::MediaOfMrl(const std::string& mrl) {
  TMardelMedia media(FCore.GetVlcInstance(), QString::fromStdString(mrl).toStdU16String());
  // Takes the handle out of the wrapper and leaves null there, so that the reference has one
  // owner, the returned one.
  return TMediaOwner(std::exchange(media.FHandle, nullptr));
}

TMediaOwner MediaLoad::MediaForStart(const std::string& mrl, bool video) {
  FCore.Calls("MediaLoad::MediaForStart");
  const bool loaded = FMedia && FMrl == mrl;
  // The loaded media is shared, so it is retained once more: the caller's owner and FMedia each
  // give back a reference of their own.
  if (loaded && video && Parsed()) {
    libvlc_media_retain(FMedia.get());
    return TMediaOwner(FMedia.get());
  }
  TMediaOwner media;
  // A device media cannot be made from its MRL. It is made anew by the load's maker, and the
  // result is nil when no such load is held.
  if (mrl != kDeviceMrl)
    media = MediaOfMrl(mrl);
  else if (loaded)
    media.reset(FMake(FCore.GetVlcInstance()->GetHandle()));
  if (media && !video) libvlc_media_add_option(media.get(), ":no-video");
  return media;
}

void MediaLoad::AddSubtitle(const std::string& uri) {
  FCore.Calls("MediaLoad::AddSubtitle");
  // The subtitle goes to the media held now; without one the call does nothing and keeps nothing
  // for a later Begin.
  if (FMedia && MARDEL_IS_BOUND(libvlc_media_slaves_add))
    libvlc_media_slaves_add(FMedia.get(), libvlc_media_slave_type_subtitle, 4, uri.c_str());
}

}  // namespace Mardel
