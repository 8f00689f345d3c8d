// Layout of the children and who receives mouse input over the video.
#include "player/MardelPlayerUnit.h"

namespace Mardel {

void TMardelPlayer::CreateMouseOverlay() {}

void TMardelPlayer::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  LayoutChildren();
}

void TMardelPlayer::LayoutChildren() {
  if (FDesigning) return;
  if (FVideoWindow != nullptr) FVideoWindow->setGeometry(0, 0, width(), height());
}

void TMardelPlayer::SetMouseEventsHandler(TMardelPlayerMouseEventsHandler value) {
  FMouseEventsHandler = value;
  if (FDesigning) return;
  if (FPlayer != nullptr) {
    const unsigned on = value == mehVideoLAN ? 1 : 0;
    libvlc_video_set_mouse_input(FPlayer, on);
    libvlc_video_set_key_input(FPlayer, on);
  }
  LayoutChildren();
}

}  // namespace Mardel
