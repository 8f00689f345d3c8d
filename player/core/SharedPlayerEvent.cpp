#include "player/core/PlayerTypes.h"

namespace Mardel {

void TSharedPlayerEvent::Assign(TNotifyPlayerEvent callable) {
  std::shared_ptr<const TNotifyPlayerEvent> next;
  if (callable) next = std::make_shared<const TNotifyPlayerEvent>(std::move(callable));
  std::shared_ptr<const TNotifyPlayerEvent> previous;
  {
    const std::lock_guard lock(FLock);
    previous = std::exchange(FCallable, std::move(next));
  }
  // A running call keeps its own copy; the old callable goes when the last one ends.
}

std::shared_ptr<const TNotifyPlayerEvent> TSharedPlayerEvent::Current() const {
  const std::lock_guard lock(FLock);
  return FCallable;
}

TSharedPlayerEvent::operator bool() const { return Current() != nullptr; }

void TSharedPlayerEvent::operator()(const libvlc_event_t* p_event, void* data) const {
  if (const auto callable = Current()) (*callable)(p_event, data);
}

}  // namespace Mardel
