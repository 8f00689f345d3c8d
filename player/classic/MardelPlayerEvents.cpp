// TMardelPlayer's side of the event bridge: each posted event raises the event property of
// its line in the events table, then the signal of the same name.
#include <QMetaMethod>

#include "binding/MardelUnit.h"
#include "platform/TextEncoding.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/core/PlayerMessageEvent_p.h"

namespace Mardel {

namespace {

using P = TMardelPlayer;
using Handler = void (*)(TMardelPlayer& player, TPlayerMessageEvent& message);

// Each handler calls a copy of the event property, so a handler may clear or replace its own
// property while it runs.
template <auto Event, typename... Values>
void CallProperty(TMardelPlayer& player, Values... values) {
  if (auto handler = player.*Event) handler(&player, values...);
}

// Raises the event property, then the signal, with the same values.
template <auto Event, auto Signal, typename... Values>
void RaiseBoth(TMardelPlayer& player, Values... values) {
  CallProperty<Event>(player, values...);
  emit(player.*Signal)(values...);
}

// One codec per kind of parameters: how a message's parameters become the event's values.
// clang-format off
template <auto E, auto S> struct Notify {
  static void Raise(P& p, TPlayerMessageEvent&) { RaiseBoth<E, S>(p); }
};
template <auto E, auto S> struct Fraction {
  static void Raise(P& p, TPlayerMessageEvent& m) { RaiseBoth<E, S>(p, DecodeFraction(m.WParam())); }
};
template <auto E, auto S> struct Time {
  static void Raise(P& p, TPlayerMessageEvent& m) { RaiseBoth<E, S>(p, DecodeTime(m.WParam(), m.LParam())); }
};
template <auto E, auto S> struct Flag {
  static void Raise(P& p, TPlayerMessageEvent& m) { RaiseBoth<E, S>(p, DecodeFlag(m.WParam())); }
};
template <auto E, auto S> struct Integer {
  static void Raise(P& p, TPlayerMessageEvent& m) { RaiseBoth<E, S>(p, DecodeInteger(m.WParam())); }
};
template <auto E, auto S> struct Stream {
  static void Raise(P& p, TPlayerMessageEvent& m) {
    RaiseBoth<E, S>(p, static_cast<libvlc_track_type_t>(m.WParam()), static_cast<std::int32_t>(m.LParam()));
  }
};
template <auto E, auto S> struct Item {
  static void Raise(P& p, TPlayerMessageEvent& m) { RaiseBoth<E, S>(p, m.Item()); }
};
// clang-format on

// Texts are 8-bit text for the property and decoded UTF-8 for the signal.
template <auto Event, auto Signal>
struct Text {
  static void Raise(TMardelPlayer& player, TPlayerMessageEvent& message) {
    CallProperty<Event>(player, Platform::Utf8ToSystem(message.Text()));
    emit(player.*Signal)(QString::fromStdString(message.Text()));
  }
};

// Whether a slot listens to a signal of the player (QObject asks only from inside).
struct SignalProbe : TMardelPlayer {
  using QObject::isSignalConnected;
};

bool Connected(const TMardelPlayer& player, const QMetaMethod& signal) {
  constexpr bool (QObject::*probe)(const QMetaMethod&) const = &SignalProbe::isSignalConnected;
  return (player.*probe)(signal);
}

template <auto Event, auto Signal>
struct Media {
  static void Raise(TMardelPlayer& player, TPlayerMessageEvent& message) {
    // Gives the media reference back however the handler ends.
    const TMediaOwner media{message.TakeMedia()};
    if (!(player.*Event) && !Connected(player, QMetaMethod::fromSignal(Signal))) return;
    std::string mrl;
    if (media) mrl = TakeLibvlcText(libvlc_media_get_mrl(media.get()));
    CallProperty<Event>(player, Platform::Utf8ToSystem(mrl));
    emit(player.*Signal)(QString::fromStdString(mrl));
  }
};

template <auto Event, auto Signal>
struct Error {
  static void Raise(TMardelPlayer& player, TPlayerMessageEvent& message) {
    // The core worked the text out when the record reached this thread.
    player.SetLastError(Platform::Utf8ToSystem(message.Text()));
    CallProperty<Event>(player);
    emit(player.*Signal)();
  }
};

Handler FindHandler(std::uint32_t message) {
  switch (message) {
#define MARDEL_PLAYER_EVENT(type, constant, codec, field, property, signal) \
  case constant:                                                            \
    return codec<&P::property, &P::signal>::Raise;
#define MARDEL_RENDERER_EVENT MARDEL_PLAYER_EVENT
#include "player/core/PlayerEvents.def"
#undef MARDEL_PLAYER_EVENT
#undef MARDEL_RENDERER_EVENT
    default:
      return nullptr;
  }
}

}  // namespace

void TMardelPlayerPrivate::RawPlayerEvent(const libvlc_event_t* event) {
  q.OnMediaPlayerEvent(event, &q);
}

void TMardelPlayerPrivate::PlayerMessage(TPlayerMessageEvent& message) {
  // An end without any audio or video track: LastError says so before the end event.
  if (message.Message() == WM_MEDIA_PLAYER_END_REACHED && !message.Text().empty())
    FCore.SetLastError(Platform::Utf8ToSystem(message.Text()));
  if (Handler handler = FindHandler(message.Message())) handler(q, message);
}

void TMardelPlayerPrivate::PlayerError() {
  CallProperty<&P::OnMediaPlayerEncounteredError>(q);
  emit q.mediaPlayerEncounteredError();
}

bool TMardelPlayerPrivate::ErrorListened() const {
  // A connected slot counts as an assigned handler.
  return q.OnMediaPlayerEncounteredError ||
         Connected(q, QMetaMethod::fromSignal(&TMardelPlayer::mediaPlayerEncounteredError));
}

void TMardelPlayerPrivate::TimeSet(std::int64_t time) {
  CallProperty<&P::OnMediaPlayerTimeChanged>(q, time);
  emit q.mediaPlayerTimeChanged(time);
}

}  // namespace Mardel
