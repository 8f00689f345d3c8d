// A media made and parsed ahead of its play, with libvlc's answers about it: the load of
// MediaPlayer's source, on the thread that calls libvlc through the core.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "binding/LibvlcHandles.h"
#include "binding/LibvlcTypes.h"

namespace Mardel {

class PlayerCore;

// libvlc's media events (libvlc_media.h), which the binding's event record leaves out.
enum MediaEventType {
  kMediaMetaChanged = 0,
  kMediaDurationChanged = 2,
  kMediaParsedChanged = 3,
};

// The start of libvlc's event record for the media events.
struct MediaEventRecord {
  int type;
  void* p_obj;
  union {
    struct {
      libvlc_meta_t meta_type;
    } meta_changed;
    struct {
      std::int64_t new_duration;
    } duration_changed;
    struct {
      int new_status;
    } parsed_changed;
  } u;
};

// The MRL that stands for a media made by a MediaMaker.
inline constexpr char kDeviceMrl[] = "imem://";

// Whether the MRL names a network protocol.
bool NetworkScheme(const std::string& mrl);

// What libvlc says of a loaded media, on libvlc's thread; nothing there may wait.
class MediaLoadListener {
 public:
  virtual ~MediaLoadListener() = default;
  // The parse ended with libvlc's status (libvlc_media_parsed_status_t); once a load.
  virtual void LoadParsed(std::uint64_t source, int status) = 0;
  // The meta changed once parsed; once for a burst of changes, until MetaRead().
  virtual void LoadMetaChanged(std::uint64_t source) = 0;
};

// Makes a media of the instance for a source that is not an MRL (libvlc_media_new_callbacks);
// nil when it cannot.
using MediaMaker = std::function<libvlc_media_t*(libvlc_instance_t*)>;

class MediaLoad {
 public:
  explicit MediaLoad(PlayerCore& core) : FCore(core) {}
  ~MediaLoad() { Drop(); }
  MediaLoad(const MediaLoad&) = delete;
  MediaLoad& operator=(const MediaLoad&) = delete;

  enum class Begun {
    NoMedia,      // libvlc made no media
    Parsing,      // libvlc's answer comes to the listener
    Parsed,       // read it now: parsed while waiting, or not to be parsed
    ParseFailed,  // libvlc refused to parse
  };
  // Drops the media loaded before, begins the log of the new one, makes it (with make when
  // set) and, when parse is true, has libvlc parse it: local, and remote with a time-out for a
  // network MRL. A libvlc without the asynchronous parse parses while the caller waits.
  Begun Begin(std::uint64_t source, const std::string& mrl, MediaMaker make, bool parse,
              MediaLoadListener& listener);
  // Stops libvlc's parse and gives the media back; waits for a listener call that runs.
  void Drop();

  std::uint64_t Source() const { return FSource; }
  libvlc_media_t* Media() const { return FMedia.get(); }
  // libvlc's answer to the parse came, or none is awaited.
  bool Parsed() const { return FAnswers && FAnswers->parsed.load(); }
  // The meta changes after the reading that this call starts are reported again.
  void MetaRead() {
    if (FAnswers) FAnswers->metaPending = false;
  }

  // The media to start for the MRL: the loaded one, once parsed, for video (libvlc shows no
  // picture of a media it plays while it parses it); otherwise a media of its own, made with
  // ":no-video" when video is false. Nil when libvlc makes none.
  TMediaOwner MediaForStart(const std::string& mrl, bool video);
  // A subtitle file or URL that every later start of the loaded media takes (libvlc 3.0).
  void AddSubtitle(const std::string& uri);

 private:
  // The data of the media's event callback: what one load's answers go to.
  struct Answers {
    MediaLoadListener* listener;
    std::uint64_t source;
    std::atomic<bool> parsed{false};
    std::atomic<bool> metaPending{false};
  };
  static void MediaEventCallback(const libvlc_event_t* event, void* data);
  // A media of the MRL from the core's instance; nil when libvlc makes none.
  TMediaOwner MediaOfMrl(const std::string& mrl);

  PlayerCore& FCore;
  std::uint64_t FSource = 0;
  std::string FMrl;
  MediaMaker FMake;
  TMediaOwner FMedia;
  std::unique_ptr<Answers> FAnswers;
  libvlc_event_manager_t* FEvents = nullptr;
};

}  // namespace Mardel
