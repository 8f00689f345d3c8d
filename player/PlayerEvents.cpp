// The event bridge: subscription to the media player's events, the callback that posts
// them and the handlers that raise the player's events on the thread that owns it.
#include <QCoreApplication>
#include <QMetaMethod>
#include <array>

#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "player/MardelPlayerUnit.h"
#include "player/PlayerMessageEvent.h"

namespace Mardel {

namespace {

// The thirty media-player event types in the order of subscription; detaching runs backwards.
constexpr std::array<int, 30> kAttachOrder = {
    0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 0x109,
    0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F, 0x110, 0x111, 0x112, 0x113,
    0x117, 0x118, 0x119, 0x11A, 0x11B, 0x114, 0x115, 0x116, 0x11C, 0x11D};

using Handler = void (*)(TMardelPlayer& player, TPlayerMessageEvent& message);
using P = TMardelPlayer;

// Each handler raises the event property when assigned, then emits the signal of the same
// name.

template <TNotifyEvent TMardelPlayer::*Event, void (TMardelPlayer::*Signal)()>
void RaiseNotify(TMardelPlayer& player, TPlayerMessageEvent&) {
  if (player.*Event) (player.*Event)(&player);
  emit(player.*Signal)();
}

// EncodeEvent packed the value on libvlc's side, so DecodeFraction must agree with it on the
// layout. The auto parameters let one template serve many pairs of event and signal.
template <auto Event, auto Signal>
void RaiseFraction(TMardelPlayer& player, TPlayerMessageEvent& message) {
  const float value = DecodeFraction(message.WParam());
  if (player.*Event) (player.*Event)(&player, value);
  emit(player.*Signal)(value);
}

template <auto Event, auto Signal>
void RaiseTime(TMardelPlayer& player, TPlayerMessageEvent& message) {
  // The 64-bit time is put together from both message parameters.
  const std::int64_t time = DecodeTime(message.WParam(), message.LParam());
  if (player.*Event) (player.*Event)(&player, time);
  emit(player.*Signal)(time);
}

template <auto Event, auto Signal>
void RaiseFlag(TMardelPlayer& player, TPlayerMessageEvent& message) {
  const bool value = DecodeFlag(message.WParam());
  if (player.*Event) (player.*Event)(&player, value);
  emit(player.*Signal)(value);
}

template <auto Event, auto Signal>
void RaiseInteger(TMardelPlayer& player, TPlayerMessageEvent& message) {
  const std::int32_t value = DecodeInteger(message.WParam());
  if (player.*Event) (player.*Event)(&player, value);
  emit(player.*Signal)(value);
}

template <auto Event, auto Signal>
void RaiseStream(TMardelPlayer& player, TPlayerMessageEvent& message) {
  const auto type = static_cast<libvlc_track_type_t>(message.WParam());
  // The cast restores the sign: a stored 0xFFFFFFFF comes out as -1.
  const auto id = static_cast<std::int32_t>(message.LParam());
  if (player.*Event) (player.*Event)(&player, type, id);
  emit(player.*Signal)(type, id);
}

// The two listeners get different encodings: the event property receives the text in the system
// code page, the signal a QString made from the UTF-8 text.
template <auto Event, auto Signal>
void RaiseText(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, Platform::Utf8ToSystem(message.Text()));
  emit(player.*Signal)(QString::fromStdString(message.Text()));
}

// The item pointer is handed on as it is; no reference is taken or given back here.
template <auto Event, auto Signal>
void RaiseRendererItem(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, message.Item());
  emit(player.*Signal)(message.Item());
}

// Gives the media reference back however the handler ends.
struct MediaReference {
  libvlc_media_t* media;
  ~MediaReference() {
    if (media != nullptr) libvlc_media_release(media);
  }
};

// Whether a slot listens to a signal of the player (QObject asks only from inside).
struct SignalProbe : TMardelPlayer {
  using QObject::isSignalConnected;
};

// QObject::isSignalConnected is protected. Naming it through SignalProbe gives access, and the
// resulting pointer is a plain QObject member pointer, so it works on any TMardelPlayer and no
// SignalProbe object is needed.
bool Connected(const TMardelPlayer& player, const QMetaMethod& signal) {
  constexpr bool (QObject::*probe)(const QMetaMethod&) const = &SignalProbe::isSignalConnected;
  return (player.*probe)(signal);
}

void RaiseMediaChanged(TMardelPlayer& player, TPlayerMessageEvent& message) {
  // Taking the media out of the message leaves null behind, so the message's destructor does not
  // release it a second time. The guard covers the early return below as well.
  const MediaReference reference{message.TakeMedia()};
  const bool connected = Connected(player, QMetaMethod::fromSignal(&P::mediaPlayerMediaChanged));
  // Nobody is listening, so the address need not be fetched.
  if (!player.OnMediaPlayerMediaChanged && !connected) return;
  std::string mrl;
  if (reference.media != nullptr) {
    if (char* text = libvlc_media_get_mrl(reference.media)) {
      // libvlc hands over a string that the caller must free, so it is copied first.
      mrl = text;
      libvlc_free(text);
    }
  }
  if (player.OnMediaPlayerMediaChanged)
    player.OnMediaPlayerMediaChanged(&player, Platform::Utf8ToSystem(mrl));
  emit player.mediaPlayerMediaChanged(QString::fromStdString(mrl));
}

void RaiseEncounteredError(TMardelPlayer& player, TPlayerMessageEvent&) {
  const char* text = libvlc_errmsg();
  // Stored before the notifications so that listeners can read it; a null message becomes an empty
  // text.
  player.SetLastError(text != nullptr ? Platform::Utf8ToSystem(text) : std::string());
  if (player.OnMediaPlayerEncounteredError) player.OnMediaPlayerEncounteredError(&player);
  emit player.mediaPlayerEncounteredError();
}

// The handler of each media-player message, indexed by the event type from 0x100.
const std::array<Handler, 30> kPlayerHandlers = {
    RaiseMediaChanged,
    RaiseNotify<&P::OnMediaPlayerNothingSpecial, &P::mediaPlayerNothingSpecial>,
    RaiseNotify<&P::OnMediaPlayerOpening, &P::mediaPlayerOpening>,
    RaiseFraction<&P::OnMediaPlayerBuffering, &P::mediaPlayerBuffering>,
    RaiseNotify<&P::OnMediaPlayerPlaying, &P::mediaPlayerPlaying>,
    RaiseNotify<&P::OnMediaPlayerPaused, &P::mediaPlayerPaused>,
    RaiseNotify<&P::OnMediaPlayerStopped, &P::mediaPlayerStopped>,
    RaiseNotify<&P::OnMediaPlayerForward, &P::mediaPlayerForward>,
    RaiseNotify<&P::OnMediaPlayerBackward, &P::mediaPlayerBackward>,
    RaiseNotify<&P::OnMediaPlayerEndReached, &P::mediaPlayerEndReached>,
    RaiseEncounteredError,
    RaiseTime<&P::OnMediaPlayerTimeChanged, &P::mediaPlayerTimeChanged>,
    RaiseFraction<&P::OnMediaPlayerPositionChanged, &P::mediaPlayerPositionChanged>,
    RaiseFlag<&P::OnMediaPlayerSeekableChanged, &P::mediaPlayerSeekableChanged>,
    RaiseFlag<&P::OnMediaPlayerPausableChanged, &P::mediaPlayerPausableChanged>,
    RaiseInteger<&P::OnMediaPlayerTitleChanged, &P::mediaPlayerTitleChanged>,
    RaiseText<&P::OnMediaPlayerSnapshotTaken, &P::mediaPlayerSnapshotTaken>,
    RaiseTime<&P::OnMediaPlayerLengthChanged, &P::mediaPlayerLengthChanged>,
    RaiseInteger<&P::OnMediaPlayerVideoOutChanged, &P::mediaPlayerVideoOutChanged>,
    RaiseInteger<&P::OnMediaPlayerScrambledChanged, &P::mediaPlayerScrambledChanged>,
    RaiseStream<&P::OnMediaPlayerEsAdded, &P::mediaPlayerEsAdded>,
    RaiseStream<&P::OnMediaPlayerEsDeleted, &P::mediaPlayerEsDeleted>,
    RaiseStream<&P::OnMediaPlayerEsSelected, &P::mediaPlayerEsSelected>,
    RaiseNotify<&P::OnMediaPlayerCorked, &P::mediaPlayerCorked>,
    RaiseNotify<&P::OnMediaPlayerUnCorked, &P::mediaPlayerUnCorked>,
    RaiseNotify<&P::OnMediaPlayerMuted, &P::mediaPlayerMuted>,
    RaiseNotify<&P::OnMediaPlayerUnMuted, &P::mediaPlayerUnMuted>,
    RaiseFraction<&P::OnMediaPlayerAudioVolumeChanged, &P::mediaPlayerAudioVolumeChanged>,
    RaiseText<&P::OnMediaPlayerAudioDevice, &P::mediaPlayerAudioDevice>,
    RaiseInteger<&P::OnMediaPlayerChapterChanged, &P::mediaPlayerChapterChanged>,
};

// Player messages are the event type plus WM_USER, so subtracting both bases gives the table
// index. WM_USER + 0x10B, for example, leads to entry 11, the time change. The range check keeps
// the index inside the table, and an unknown message yields null.
Handler FindHandler(std::uint32_t message) {
  if (message >= WM_USER + kFirstPlayerEvent && message <= WM_USER + kLastPlayerEvent)
    return kPlayerHandlers[message - WM_USER - kFirstPlayerEvent];
  if (message == WM_RENDERER_DISCOVERER_ITEM_ADDED)
    return RaiseRendererItem<&P::OnRendererDiscoveredItemAdded, &P::rendererDiscoveredItemAdded>;
  if (message == WM_RENDERER_DISCOVERER_ITEM_DELETED)
    return RaiseRendererItem<&P::OnRendererDiscoveredItemDeleted,
                             &P::rendererDiscoveredItemDeleted>;
  return nullptr;
}

}  // namespace

// Detaching first means that a repeated call does not register the callback twice. With no media
// player, the call amounts to a detach. The object itself is passed as the callback's data, so it
// must stay alive until DetachEvents has run.
void TMardelPlayer::AttachEvents() {
  DetachEvents();
  if (FPlayer == nullptr) return;
  FEventManager = libvlc_media_player_event_manager(FPlayer);
  if (FEventManager == nullptr) return;
  for (int type : kAttachOrder) libvlc_event_attach(FEventManager, type, PlayerEventCallback, this);
}

void TMardelPlayer::DetachEvents() {
  // The manager is set only while events are attached, so a second call returns at once. It
  // belongs to the media player, which is why ReleasePlayer detaches before it releases FPlayer.
  if (FEventManager == nullptr) return;
  // libvlc waits here for a callback running on another thread, so none runs afterwards.
  for (auto type = kAttachOrder.rbegin(); type != kAttachOrder.rend(); ++type)
    libvlc_event_detach(FEventManager, *type, PlayerEventCallback, this);
  FEventManager = nullptr;
  Platform::SleepMilliseconds(50);
}

// Runs on the thread from which libvlc raises the event. It therefore copies what the handlers
// need into a message and posts it, and HandlePlayerMessage raises the matching event later on the
// player's own thread.
void TMardelPlayer::PlayerEventCallback(const libvlc_event_t* p_event, void* data) {
  if (data == nullptr || p_event == nullptr) return;
  auto* player = static_cast<TMardelPlayer*>(data);
  // The exception: this handler is called directly on libvlc's thread, with an event that is valid
  // only during the call.
  if (player->OnMediaPlayerEvent) player->OnMediaPlayerEvent(p_event, data);
  const int type = p_event->type;
  // Other types have no entry in kPlayerHandlers, so only OnMediaPlayerEvent sees them.
  if (type < kFirstPlayerEvent || type > kLastPlayerEvent) return;
  auto* message = new TPlayerMessageEvent(WM_USER + type, EncodeEvent(*p_event));
  switch (type) {
    case libvlc_MediaPlayerMediaChanged:
      if (libvlc_media_t* media = p_event->u.media_player_media_changed.new_media) {
        // The extra reference keeps the media alive while the message waits in the queue.
        // RaiseMediaChanged gives it back, or the message's destructor if the message is never
        // handled.
        libvlc_media_retain(media);
        message->SetMedia(media);
      }
      break;
    case libvlc_MediaPlayerSnapshotTaken:
      message->SetText(p_event->u.media_player_snapshot_taken.psz_filename);
      break;
    case libvlc_MediaPlayerAudioDevice:
      message->SetText(p_event->u.media_player_audio_device.device);
      break;
    default:
      break;
  }
  // Has to come before posting: once queued, the message may be handled and deleted by the other
  // thread at any moment.
  TPlayerMessageEvent::MarkPosted(message);
  // The queue now owns the message, and Qt deletes it after delivery.
  QCoreApplication::postEvent(player, message);
}

// Lets through only the two renderer messages; for others it returns false and queues nothing. The
// renderer item's pointer is expected in lParam.
bool TMardelPlayer::PostPlayerMessage(std::uint32_t message, std::uint32_t wParam,
                                      std::intptr_t lParam) {
  if (message != WM_RENDERER_DISCOVERER_ITEM_ADDED &&
      message != WM_RENDERER_DISCOVERER_ITEM_DELETED)
    return false;
  // The parameter keeps just the low 32 bits of lParam, too few for a 64-bit pointer, so SetItem
  // carries the full pointer separately.
  auto* event = new TPlayerMessageEvent(message, {wParam, static_cast<std::uint32_t>(lParam)});
  event->SetItem(reinterpret_cast<libvlc_renderer_item_t*>(lParam));
  TPlayerMessageEvent::MarkPosted(event);
  QCoreApplication::postEvent(this, event);
  return true;
}

bool TMardelPlayer::HandlePlayerMessage(QEvent* e) {
  // Called before the type test, so it is given events of other types too.
  TPlayerMessageEvent::MarkReceived(e);
  // This test is what makes the downcast below valid.
  if (e->type() != TPlayerMessageEvent::EventType()) return false;
  auto& message = static_cast<TPlayerMessageEvent&>(*e);
  // A message without a handler is dropped but still reported as handled.
  if (Handler handler = FindHandler(message.Message())) handler(*this, message);
  return true;
}

}  // namespace Mardel
