// The buffers that libvlc writes its pictures into, reused picture after picture.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "player/video/FrameLayout_p.h"

namespace Mardel {

// The lock, unlock and display callbacks of one video output go through the pool. A buffer
// is free again once libvlc has both unlocked and displayed its picture, in either order;
// one unlocked but never displayed (a picture libvlc dropped) is taken back when no buffer
// is free. A spare buffer serves libvlc if it ever asks for more pictures than agreed; its
// pictures are never shown.
class FramePool {
 public:
  FramePool(const FrameLayout& layout, int count);
  ~FramePool();
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  bool Allocated() const { return FAllocated; }
  const FrameLayout& Layout() const { return FLayout; }

  // A buffer for the next picture, its planes written into planes; the result identifies it.
  void* Lock(void** planes);
  void Unlock(void* picture);
  // The pixels of the picture to show, or nil when it is not one to show.
  const unsigned char* Pixels(void* picture) const;
  // The picture has been shown (after Pixels).
  void Displayed(void* picture);

 private:
  struct Slot {
    unsigned char* data = nullptr;
    std::atomic<int> state{0};             // the State bits; 0 when free
    std::atomic<std::uint64_t> locked{0};  // sequence number of its last lock
  };
  enum State { kLocked = 1, kUnlocked = 2, kDisplayed = 4 };

  Slot* Find(void* picture) const;
  void Finish(Slot* slot, int step);

  FrameLayout FLayout;
  int FCount;
  std::unique_ptr<Slot[]> FSlots;  // FCount buffers, then the spare
  std::atomic<std::uint64_t> FSequence{0};
  bool FAllocated = false;
};

}  // namespace Mardel
