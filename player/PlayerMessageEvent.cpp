// The event that carries one player message across threads to the player.
#include "player/PlayerMessageEvent.h"

#include <utility>

#include "binding/MardelUnit.h"

namespace Mardel {

TPlayerMessageEvent::TPlayerMessageEvent(std::uint32_t message, TMessageParams params)
    : QEvent(EventType()), FMessage(message), FParams(params) {}

TPlayerMessageEvent::~TPlayerMessageEvent() {
  // After an unload the entry point is nil and libvlc's objects are gone with it.
  if (FMedia != nullptr && libvlc_media_release != nullptr) libvlc_media_release(FMedia);
}

QEvent::Type TPlayerMessageEvent::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

libvlc_media_t* TPlayerMessageEvent::TakeMedia() { return std::exchange(FMedia, nullptr); }

}  // namespace Mardel
