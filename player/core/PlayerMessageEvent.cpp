// The event that carries one player message across threads to the player.
#include <QCoreApplication>
#include <mutex>
#include <utility>

#include "binding/MardelUnit.h"
#include "player/core/PlayerMessageEvent_p.h"

namespace Mardel {

TPlayerMessageEvent::TPlayerMessageEvent(std::uint32_t message, TMessageParams params)
    : QEvent(EventType()), FMessage(message), FParams(params) {}

TPlayerMessageEvent::~TPlayerMessageEvent() {
  MarkReceived(this);
  // After an unload the entry point is nil and libvlc's objects are gone with it.
  if (FMedia != nullptr && libvlc_media_release != nullptr) libvlc_media_release(FMedia);
}

QEvent::Type TPlayerMessageEvent::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

QEvent::Type PlayerMessageType() { return TPlayerMessageEvent::EventType(); }

void TPlayerMessageEvent::MarkPosted([[maybe_unused]] QEvent* event) {
#ifdef MARDEL_THREAD_SANITIZER
  __tsan_release(event);
#endif
}

void TPlayerMessageEvent::MarkReceived([[maybe_unused]] QEvent* event) {
#ifdef MARDEL_THREAD_SANITIZER
  __tsan_acquire(event);
#endif
}

void TPlayerMessageEvent::Post(QObject& receiver, QEvent* event, int priority) {
  MarkPosted(event);
#ifdef MARDEL_THREAD_SANITIZER
  static std::mutex posting;
  std::lock_guard lock(posting);
#endif
  QCoreApplication::postEvent(&receiver, event, priority);
}

libvlc_media_t* TPlayerMessageEvent::TakeMedia() { return std::exchange(FMedia, nullptr); }

}  // namespace Mardel
