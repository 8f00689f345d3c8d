// Layout of the player's children and who receives mouse input over the video.
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/classic/MouseOverlay.h"
#include "player/video/FramesVideoView_p.h"
#include "player/video/NativeVideoView_p.h"

namespace Mardel {

void TMardelPlayerPrivate::CreateChildren() {
  // Where libvlc has no native window, the frames path shows the video.
  if (UseFramesPath())
    FVideo = std::make_unique<FramesVideoView>(&q);
  else
    FVideo = std::make_unique<NativeVideoView>(&q);
  FVideo->Window()->setGeometry(0, 0, q.width(), q.height());
  FCore.SetVideoTarget(FVideo.get());
  // Qt gives any sibling of a native window a native window of its own, which would cover
  // the picture; inside the video window, at its origin, the overlay stays a drawn-nothing
  // widget with the player's coordinates.
  FMouseOverlay = new TMardelMouseEventWinCtrl(FVideo->Window());
  FMouseOverlay->setGeometry(0, 0, q.width(), q.height());
  FMouseOverlay->OnClick = [this](QObject*) { Click(); };
  FMouseOverlay->OnDblClick = [this](QObject*) { DblClick(); };
  FMouseOverlay->OnMouseDown = [this](QObject*, Qt::MouseButton button, TShiftState shift, int x,
                                      int y) { MouseDown(button, shift, x, y); };
  FMouseOverlay->OnMouseMove = [this](QObject*, TShiftState shift, int x, int y) {
    MouseMove(shift, x, y);
  };
  FMouseOverlay->OnMouseUp = [this](QObject*, Qt::MouseButton button, TShiftState shift, int x,
                                    int y) { MouseUp(button, shift, x, y); };
  FMouseOverlay->OnDragOver = [this](QObject*, QObject* source, int x, int y, TDragState state,
                                     bool& accept) { RaiseDragOver(source, x, y, state, accept); };
  FMouseOverlay->OnDragDrop = [this](QObject*, QObject* source, int x, int y) {
    DragDrop(source, x, y);
  };
  LayoutChildren();
}

void TMardelPlayer::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  d->LayoutChildren();
}

void TMardelPlayerPrivate::LayoutChildren() {
  if (FCore.IsDesigning()) return;
  if (FVideo != nullptr) FVideo->Window()->setGeometry(0, 0, q.width(), q.height());
  // On the frames path libvlc has no window: the mouse always goes to the player.
  const bool component = FCore.FMouseEventsHandler == mehComponent || !FVideo->IsNative();
  if (FMouseOverlay != nullptr) {
    if (component)
      FMouseOverlay->setGeometry(0, 0, q.width(), q.height());
    else
      FMouseOverlay->setGeometry(-1, -1, 1, 1);
  }
  // With the overlay in charge the pointer passes through the video to it.
  if (FVideo != nullptr) FVideo->SetOpenToInput(!component);
}

// Each event is raised with the player as sender; the overlay sits at (0, 0), so its
// coordinates are the player's.

void TMardelPlayerPrivate::Click() {
  if (auto handler = q.OnClick) handler(&q);
  emit q.clicked();
}

void TMardelPlayerPrivate::DblClick() {
  if (auto handler = q.OnDblClick) handler(&q);
  emit q.doubleClicked();
}

void TMardelPlayerPrivate::MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) {
  if (auto handler = q.OnMouseDown) handler(&q, button, shift, x, y);
  emit q.mouseDown(button, shift, x, y);
}

void TMardelPlayerPrivate::MouseMove(TShiftState shift, int x, int y) {
  if (auto handler = q.OnMouseMove) handler(&q, shift, x, y);
  emit q.mouseMove(shift, x, y);
}

void TMardelPlayerPrivate::MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) {
  if (auto handler = q.OnMouseUp) handler(&q, button, shift, x, y);
  emit q.mouseUp(button, shift, x, y);
}

bool TMardelPlayerPrivate::DragOver(QObject* source, int x, int y, TDragState state) {
  bool accept = false;
  RaiseDragOver(source, x, y, state, accept);
  return accept;
}

void TMardelPlayerPrivate::RaiseDragOver(QObject* source, int x, int y, TDragState state,
                                         bool& accept) {
  if (auto handler = q.OnDragOver) handler(&q, source, x, y, state, accept);
  emit q.dragOver(source, x, y, state, accept);
}

void TMardelPlayerPrivate::DragDrop(QObject* source, int x, int y) {
  if (auto handler = q.OnDragDrop) handler(&q, source, x, y);
  emit q.dragDrop(source, x, y);
}

}  // namespace Mardel
