// The event bridge: subscription to the media player's events and their delivery.
#include <array>

#include "platform/Clock.h"
#include "player/MardelPlayerUnit.h"

namespace Mardel {

namespace {

// The thirty media-player event types in the order of subscription; detaching runs backwards.
constexpr std::array<int, 30> kAttachOrder = {
    0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 0x109,
    0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F, 0x110, 0x111, 0x112, 0x113,
    0x117, 0x118, 0x119, 0x11A, 0x11B, 0x114, 0x115, 0x116, 0x11C, 0x11D};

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
  for (auto type = kAttachOrder.rbegin(); type != kAttachOrder.rend(); ++type)
    libvlc_event_detach(FEventManager, *type, PlayerEventCallback, this);
  FEventManager = nullptr;
  Platform::SleepMilliseconds(50);
}

void TMardelPlayer::PlayerEventCallback(const libvlc_event_t* p_event, void* data) {
  if (data == nullptr) return;
  auto* player = static_cast<TMardelPlayer*>(data);
  if (player->OnMediaPlayerEvent) player->OnMediaPlayerEvent(p_event, data);
}

bool TMardelPlayer::HandlePlayerMessage(QEvent*) { return false; }

}  // namespace Mardel
