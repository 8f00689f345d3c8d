// The one record of a libvlc event: made on libvlc's thread, posted once, read by the face.
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>
#include <string>
#include <utility>

#include "binding/LibvlcTypes.h"
#include "platform/MardelExport.h"
#include "player/core/PlayerMessages_p.h"
#include "player/core/ThreadSanitizer_p.h"

namespace Mardel {

// A message number with its two parameters, plus what does not fit in them: a media with
// one reference of its own, a copy of a text, or a renderer item handle (borrowed); and the
// request of the core that libvlc served when it raised the event. The event gives the media
// reference back when it is destroyed unhandled, so a message that Qt drops (its player gone
// first) leaks nothing.
class TPlayerMessageEvent : public QEvent {
 public:
  TPlayerMessageEvent(std::uint32_t message, TMessageParams params);
  ~TPlayerMessageEvent() override;
  TPlayerMessageEvent(const TPlayerMessageEvent&) = delete;
  TPlayerMessageEvent& operator=(const TPlayerMessageEvent&) = delete;

  // The one event type of every player message.
  static QEvent::Type EventType();

  // Qt's own locks order a post before its delivery, but ThreadSanitizer cannot see them
  // in an uninstrumented Qt: the poster marks the event right before posting it, and the
  // receiver before it reads an event or destroys one.
  static void MarkPosted(QEvent* event);
  static void MarkReceived(QEvent* event);
  // Marks and posts an event of this library's to the receiver, from any thread. Qt guards its
  // list of posted events with a futex lock that ThreadSanitizer cannot see either: in that
  // build every poster of this library also takes one lock of its own, so that two posts from
  // two threads are not taken for a race inside Qt.
  static void Post(QObject& receiver, QEvent* event, int priority = Qt::NormalEventPriority);

  std::uint32_t Message() const { return FMessage; }
  std::uint32_t WParam() const { return FParams.wParam; }
  std::uint32_t LParam() const { return FParams.lParam; }

  // libvlc's event type of a media-player event.
  int Type() const { return static_cast<int>(FMessage - WM_USER); }
  // The parameters decoded by the event's codec.
  std::int64_t Time() const { return DecodeTime(FParams.wParam, FParams.lParam); }
  float Fraction() const { return DecodeFraction(FParams.wParam); }
  std::int32_t Integer() const { return DecodeInteger(FParams.wParam); }
  bool Flag() const { return DecodeFlag(FParams.wParam); }

  // The start request and the seek that libvlc served when it raised the event (0 for none).
  void SetRequest(std::uint64_t request, std::uint64_t seek) {
    FRequest = request;
    FSeek = seek;
  }
  std::uint64_t Request() const { return FRequest; }
  std::uint64_t Seek() const { return FSeek; }

  // Hands over a media reference that the caller has taken; nil carries no media.
  void SetMedia(libvlc_media_t* media) { FMedia = media; }
  // The media, which the caller now has to give back.
  libvlc_media_t* TakeMedia();

  void SetText(const char* text) { FText = text != nullptr ? text : ""; }
  void SetText(std::string text) { FText = std::move(text); }
  const std::string& Text() const { return FText; }

  void SetItem(libvlc_renderer_item_t* item) { FItem = item; }
  libvlc_renderer_item_t* Item() const { return FItem; }

 private:
  std::uint32_t FMessage;
  TMessageParams FParams;
  libvlc_media_t* FMedia = nullptr;
  std::string FText;
  libvlc_renderer_item_t* FItem = nullptr;
  std::uint64_t FRequest = 0;
  std::uint64_t FSeek = 0;
};

// TPlayerMessageEvent::EventType(), exported for the tests of a shared build.
MARDEL_PLAYER_API QEvent::Type PlayerMessageType();

}  // namespace Mardel
