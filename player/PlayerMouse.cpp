// Layout of the children and who receives mouse input over the video.
#include "player/MardelPlayerUnit.h"
#include "player/MouseOverlay.h"
#include "player/VideoSurface.h"

namespace Mardel {

void TMardelPlayer::CreateMouseOverlay() {
  FVideoSurface = new TVideoSurface(FVideoWindow);
  // Qt gives any sibling of a native window a native window of its own, which would cover
  // the picture; inside the video window, at its origin, the overlay stays a drawn-nothing
  // widget with the player's coordinates.
  FMouseOverlay = new TMardelMouseEventWinCtrl(FVideoWindow);
  FMouseOverlay->setGeometry(0, 0, width(), height());
  FMouseOverlay->OnClick = [this](QObject* sender) { MouseOverlayClick(sender); };
  FMouseOverlay->OnDblClick = [this](QObject* sender) { MouseOverlayDblClick(sender); };
  FMouseOverlay->OnMouseDown = [this](QObject* sender, Qt::MouseButton button, TShiftState shift,
                                      int x, int y) {
    MouseOverlayMouseDown(sender, button, shift, x, y);
  };
  FMouseOverlay->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
    MouseOverlayMouseMove(sender, shift, x, y);
  };
  FMouseOverlay->OnMouseUp = [this](QObject* sender, Qt::MouseButton button, TShiftState shift,
                                    int x,
                                    int y) { MouseOverlayMouseUp(sender, button, shift, x, y); };
  FMouseOverlay->OnDragOver = [this](QObject* sender, QObject* source, int x, int y,
                                     TDragState state, bool& accept) {
    MouseOverlayDragOver(sender, source, x, y, state, accept);
  };
  FMouseOverlay->OnDragDrop = [this](QObject* sender, QObject* source, int x, int y) {
    MouseOverlayDragDrop(sender, source, x, y);
  };
  LayoutChildren();
}

void TMardelPlayer::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  LayoutChildren();
}

void TMardelPlayer::LayoutChildren() {
  if (FDesigning) return;
  if (FVideoWindow != nullptr) FVideoWindow->setGeometry(0, 0, width(), height());
  if (FMouseOverlay != nullptr) {
    if (FMouseEventsHandler == mehComponent)
      FMouseOverlay->setGeometry(0, 0, width(), height());
    else
      FMouseOverlay->setGeometry(-1, -1, 1, 1);
  }
  // With the overlay in charge the pointer passes through the video to it.
  if (FVideoSurface != nullptr) FVideoSurface->SetOpenToInput(FMouseEventsHandler == mehVideoLAN);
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

// Each forwarder raises the player's event with the player as sender; the overlay sits at
// (0, 0), so its coordinates are the player's.

void TMardelPlayer::MouseOverlayClick(QObject*) {
  if (OnClick) OnClick(this);
  emit clicked();
}

void TMardelPlayer::MouseOverlayDblClick(QObject*) {
  if (OnDblClick) OnDblClick(this);
  emit doubleClicked();
}

void TMardelPlayer::MouseOverlayMouseDown(QObject*, Qt::MouseButton Button, TShiftState Shift,
                                          int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
  emit mouseDown(Button, Shift, X, Y);
}

void TMardelPlayer::MouseOverlayMouseMove(QObject*, TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
  emit mouseMove(Shift, X, Y);
}

void TMardelPlayer::MouseOverlayMouseUp(QObject*, Qt::MouseButton Button, TShiftState Shift, int X,
                                        int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
  emit mouseUp(Button, Shift, X, Y);
}

void TMardelPlayer::MouseOverlayDragDrop(QObject*, QObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
  emit dragDrop(Source, X, Y);
}

void TMardelPlayer::MouseOverlayDragOver(QObject*, QObject* Source, int X, int Y, TDragState State,
                                         bool& Accept) {
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
  emit dragOver(Source, X, Y, State, Accept);
}

}  // namespace Mardel
