// The event bridge: subscription to the media player's events, the callback that posts
// them and the handlers that raise the player's events on the thread that owns it.
#include <QCoreApplication>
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

template <TNotifyEvent TMardelPlayer::*Event>
void RaiseNotify(TMardelPlayer& player, TPlayerMessageEvent&) {
  if (player.*Event) (player.*Event)(&player);
}

template <auto Event>
void RaiseFraction(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, DecodeFraction(message.WParam()));
}

template <auto Event>
void RaiseTime(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, DecodeTime(message.WParam(), message.LParam()));
}

template <auto Event>
void RaiseFlag(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, DecodeFlag(message.WParam()));
}

template <auto Event>
void RaiseInteger(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, DecodeInteger(message.WParam()));
}

template <auto Event>
void RaiseStream(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event)
    (player.*Event)(&player, static_cast<libvlc_track_type_t>(message.WParam()),
                    static_cast<std::int32_t>(message.LParam()));
}

template <auto Event>
void RaiseText(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, Platform::Utf8ToSystem(message.Text()));
}

template <auto Event>
void RaiseRendererItem(TMardelPlayer& player, TPlayerMessageEvent& message) {
  if (player.*Event) (player.*Event)(&player, message.Item());
}

// Gives the media reference back however the handler ends.
struct MediaReference {
  libvlc_media_t* media;
  ~MediaReference() {
    if (media != nullptr) libvlc_media_release(media);
  }
};

void RaiseMediaChanged(TMardelPlayer& player, TPlayerMessageEvent& message) {
  const MediaReference reference{message.TakeMedia()};
  if (!player.OnMediaPlayerMediaChanged) return;
  std::string mrl;
  if (reference.media != nullptr) {
    if (char* text = libvlc_media_get_mrl(reference.media)) {
      mrl = Platform::Utf8ToSystem(text);
      libvlc_free(text);
    }
  }
  player.OnMediaPlayerMediaChanged(&player, mrl);
}

void RaiseEncounteredError(TMardelPlayer& player, TPlayerMessageEvent&) {
  const char* text = libvlc_errmsg();
  player.SetLastError(text != nullptr ? Platform::Utf8ToSystem(text) : std::string());
  if (player.OnMediaPlayerEncounteredError) player.OnMediaPlayerEncounteredError(&player);
}

using P = TMardelPlayer;

// The handler of each media-player message, indexed by the event type from 0x100.
const std::array<Handler, 30> kPlayerHandlers = {
    RaiseMediaChanged,
    RaiseNotify<&P::OnMediaPlayerNothingSpecial>,
    RaiseNotify<&P::OnMediaPlayerOpening>,
    RaiseFraction<&P::OnMediaPlayerBuffering>,
    RaiseNotify<&P::OnMediaPlayerPlaying>,
    RaiseNotify<&P::OnMediaPlayerPaused>,
    RaiseNotify<&P::OnMediaPlayerStopped>,
    RaiseNotify<&P::OnMediaPlayerForward>,
    RaiseNotify<&P::OnMediaPlayerBackward>,
    RaiseNotify<&P::OnMediaPlayerEndReached>,
    RaiseEncounteredError,
    RaiseTime<&P::OnMediaPlayerTimeChanged>,
    RaiseFraction<&P::OnMediaPlayerPositionChanged>,
    RaiseFlag<&P::OnMediaPlayerSeekableChanged>,
    RaiseFlag<&P::OnMediaPlayerPausableChanged>,
    RaiseInteger<&P::OnMediaPlayerTitleChanged>,
    RaiseText<&P::OnMediaPlayerSnapshotTaken>,
    RaiseTime<&P::OnMediaPlayerLengthChanged>,
    RaiseInteger<&P::OnMediaPlayerVideoOutChanged>,
    RaiseInteger<&P::OnMediaPlayerScrambledChanged>,
    RaiseStream<&P::OnMediaPlayerEsAdded>,
    RaiseStream<&P::OnMediaPlayerEsDeleted>,
    RaiseStream<&P::OnMediaPlayerEsSelected>,
    RaiseNotify<&P::OnMediaPlayerCorked>,
    RaiseNotify<&P::OnMediaPlayerUnCorked>,
    RaiseNotify<&P::OnMediaPlayerMuted>,
    RaiseNotify<&P::OnMediaPlayerUnMuted>,
    RaiseFraction<&P::OnMediaPlayerAudioVolumeChanged>,
    RaiseText<&P::OnMediaPlayerAudioDevice>,
    RaiseInteger<&P::OnMediaPlayerChapterChanged>,
};

Handler FindHandler(std::uint32_t message) {
  if (message >= WM_USER + kFirstPlayerEvent && message <= WM_USER + kLastPlayerEvent)
    return kPlayerHandlers[message - WM_USER - kFirstPlayerEvent];
  if (message == WM_RENDERER_DISCOVERER_ITEM_ADDED)
    return RaiseRendererItem<&P::OnRendererDiscoveredItemAdded>;
  if (message == WM_RENDERER_DISCOVERER_ITEM_DELETED)
    return RaiseRendererItem<&P::OnRendererDiscoveredItemDeleted>;
  return nullptr;
}

}  // namespace

void TMardelPlayer::AttachEvents() {
  DetachEvents();
  if (FPlayer == nullptr) return;
  FEventManager = libvlc_media_player_event_manager(FPlayer);
  if (FEventManager == nullptr) return;
  for (int type : kAttachOrder) libvlc_event_attach(FEventManager, type, PlayerEventCallback, this);
}

void TMardelPlayer::DetachEvents() {
  if (FEventManager == nullptr) return;
  // libvlc waits here for a callback running on another thread, so none runs afterwards.
  for (auto type = kAttachOrder.rbegin(); type != kAttachOrder.rend(); ++type)
    libvlc_event_detach(FEventManager, *type, PlayerEventCallback, this);
  FEventManager = nullptr;
  Platform::SleepMilliseconds(50);
}

void TMardelPlayer::PlayerEventCallback(const libvlc_event_t* p_event, void* data) {
  if (data == nullptr || p_event == nullptr) return;
  auto* player = static_cast<TMardelPlayer*>(data);
  if (player->OnMediaPlayerEvent) player->OnMediaPlayerEvent(p_event, data);
  const int type = p_event->type;
  if (type < kFirstPlayerEvent || type > kLastPlayerEvent) return;
  auto* message = new TPlayerMessageEvent(WM_USER + type, EncodeEvent(*p_event));
  switch (type) {
    case libvlc_MediaPlayerMediaChanged:
      if (libvlc_media_t* media = p_event->u.media_player_media_changed.new_media) {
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
  TPlayerMessageEvent::MarkPosted(message);
  QCoreApplication::postEvent(player, message);
}

bool TMardelPlayer::PostPlayerMessage(std::uint32_t message, std::uint32_t wParam,
                                      std::intptr_t lParam) {
  if (message != WM_RENDERER_DISCOVERER_ITEM_ADDED &&
      message != WM_RENDERER_DISCOVERER_ITEM_DELETED)
    return false;
  auto* event = new TPlayerMessageEvent(message, {wParam, static_cast<std::uint32_t>(lParam)});
  event->SetItem(reinterpret_cast<libvlc_renderer_item_t*>(lParam));
  TPlayerMessageEvent::MarkPosted(event);
  QCoreApplication::postEvent(this, event);
  return true;
}

bool TMardelPlayer::HandlePlayerMessage(QEvent* e) {
  TPlayerMessageEvent::MarkReceived(e);
  if (e->type() != TPlayerMessageEvent::EventType()) return false;
  auto& message = static_cast<TPlayerMessageEvent&>(*e);
  if (Handler handler = FindHandler(message.Message())) handler(*this, message);
  return true;
}

}  // namespace Mardel
