/*
 * Lends buffers to libvlc and takes them back without a mutex, through one atomic state per slot.
 * Lock claims a free slot, else the oldest one unlocked but not displayed, else the spare. Unlock
 * and Displayed both end in Finish, and the second of them frees the slot. The slot's address
 * identifies the picture.
 */
#include <cstdlib>

#include "player/video/FramePool_p.h"

namespace Mardel {

namespace {
// Pitch and line count are multiples of 32, so a plane's size is a multiple of 1024, and thus of
// 64 as aligned_alloc requires.
constexpr std::size_t kBufferAlignment = 64;
}

FramePool::FramePool(const FrameLayout& layout, int count)
    : FLayout(layout), FCount(count), FSlots(new Slot[count + 1]) {
  FAllocated = layout.Valid() && count > 0;
  for (int i = 0; i <= count && FAllocated; ++i) {
    // Layout sizes are multiples of the alignment (pitches and lines are).
    FSlots[i].data =
        static_cast<unsigned char*>(std::aligned_alloc(kBufferAlignment, layout.bytes));
    FAllocated = FSlots[i].data != nullptr;
  }
}

FramePool::~FramePool() {
  for (int i = 0; i <= FCount; ++i) std::free(FSlots[i].data);
}

void* FramePool::Lock(void** planes) {
  Slot* chosen = nullptr;
  for (int i = 0; i < FCount && chosen == nullptr; ++i) {
    int expected = 0;
    if (FSlots[i].state.compare_exchange_strong(expected, kLocked)) chosen = &FSlots[i];
  }
  while (chosen == nullptr) {
    // The oldest picture that libvlc unlocked and never displayed.
    Slot* oldest = nullptr;
    for (int i = 0; i < FCount; ++i)
      if (FSlots[i].state.load() == (kLocked | kUnlocked) &&
          (oldest == nullptr || FSlots[i].locked.load() < oldest->locked.load()))
        oldest = &FSlots[i];
    if (oldest == nullptr) {
      chosen = &FSlots[FCount];
      break;
    }
    int expected = kLocked | kUnlocked;
    // Fails if Displayed freed the slot since the search; the loop then searches again.
    if (oldest->state.compare_exchange_strong(expected, kLocked)) chosen = oldest;
  }
  chosen->locked.store(++FSequence);
  for (int plane = 0; plane < FLayout.planes; ++plane)
    planes[plane] = chosen->data + FLayout.offsets[plane];
  return chosen;
}

FramePool::Slot* FramePool::Find(void* picture) const {
  for (int i = 0; i < FCount; ++i)
    if (picture == &FSlots[i]) return &FSlots[i];
  return nullptr;  // the spare, or no picture of this pool
}

void FramePool::Finish(Slot* slot, int step) {
  const int other = step == kUnlocked ? kDisplayed : kUnlocked;
  int state = slot->state.load();
  while (true) {
    if ((state & kLocked) == 0 || (state & step) != 0) return;  // not the picture's turn
    // Unlocked first, the state goes 1, 3, 0; displayed first, 1, 5, 0. A failed exchange reloads
    // state, so the checks above run again.
    const int next = (state & other) != 0 ? 0 : state | step;
    if (slot->state.compare_exchange_weak(state, next)) return;
  }
}

void FramePool::Unlock(void* picture) {
  if (Slot* slot = Find(picture)) Finish(slot, kUnlocked);
}

const unsigned char* FramePool::Pixels(void* picture) const {
  const Slot* slot = Find(picture);
  return slot != nullptr ? slot->data : nullptr;
}

void FramePool::Displayed(void* picture) {
  if (Slot* slot = Find(picture)) Finish(slot, kDisplayed);
}

}  // namespace Mardel
