/*
 * Passes the overlay's Qt mouse and drag events on to its optional handlers. Each mouse or drag
 * override builds a short-lived receiver on the stack and hands it, with the widget and the event,
 * to the matching MouseInput function. That function decides which receiver methods to call, and
 * the receiver raises the overlay's event if a handler is set. The left-press flag lives in the
 * widget, because the receiver is gone after each event.
 */
#include "player/classic/MouseOverlay.h"

#include <QDragEnterEvent>
#include <QMouseEvent>

#include "player/classic/MouseInput_p.h"

namespace Mardel {

namespace {

// Raises the overlay's own events with the overlay as sender.
class OverlayReceiver : public TMouseReceiver {
 public:
  explicit OverlayReceiver(TMardelMouseEventWinCtrl& overlay) : FOverlay(overlay) {}
  void Click() override {
    if (FOverlay.OnClick) FOverlay.OnClick(&FOverlay);
  }
  void DblClick() override {
    if (FOverlay.OnDblClick) FOverlay.OnDblClick(&FOverlay);
  }
  void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override {
    if (FOverlay.OnMouseDown) FOverlay.OnMouseDown(&FOverlay, button, shift, x, y);
  }
  void MouseMove(TShiftState shift, int x, int y) override {
    if (FOverlay.OnMouseMove) FOverlay.OnMouseMove(&FOverlay, shift, x, y);
  }
  void MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) override {
    if (FOverlay.OnMouseUp) FOverlay.OnMouseUp(&FOverlay, button, shift, x, y);
  }
  bool DragOver(QObject* source, int x, int y, TDragState state) override {
    // Refusal is the default: with no OnDragOver handler, or one that leaves accept untouched, the
    // drag is not accepted.
    bool accept = false;
    if (FOverlay.OnDragOver) FOverlay.OnDragOver(&FOverlay, source, x, y, state, accept);
    return accept;
  }
  void DragDrop(QObject* source, int x, int y) override {
    if (FOverlay.OnDragDrop) FOverlay.OnDragDrop(&FOverlay, source, x, y);
  }

 private:
  TMardelMouseEventWinCtrl& FOverlay;
};

}  // namespace

TMardelMouseEventWinCtrl::TMardelMouseEventWinCtrl(QWidget* parent) : QWidget(parent) {
  // Qt would otherwise fill the widget's area before painting, which could cover the video.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  // Without tracking, Qt sends moves only while a button is held, so plain hovering would never
  // reach OnMouseMove.
  setMouseTracking(true);
  // Qt delivers no drag or drop events to a widget that does not accept drops.
  setAcceptDrops(true);
}

void TMardelMouseEventWinCtrl::mousePressEvent(QMouseEvent* e) {
  OverlayReceiver receiver(*this);
  // The flag goes by reference so that the press is still known when the release arrives in a
  // later call.
  MouseInput::Press(*this, e, FLeftPressed, receiver);
}

void TMardelMouseEventWinCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
  OverlayReceiver receiver(*this);
  MouseInput::DoubleClick(*this, e, FLeftPressed, receiver);
}

void TMardelMouseEventWinCtrl::mouseReleaseEvent(QMouseEvent* e) {
  OverlayReceiver receiver(*this);
  MouseInput::Release(*this, e, FLeftPressed, receiver);
}

void TMardelMouseEventWinCtrl::mouseMoveEvent(QMouseEvent* e) {
  OverlayReceiver receiver(*this);
  MouseInput::Move(*this, e, receiver);
}

void TMardelMouseEventWinCtrl::dragEnterEvent(QDragEnterEvent* e) {
  OverlayReceiver receiver(*this);
  MouseInput::DragEnter(*this, e, receiver);
}

void TMardelMouseEventWinCtrl::dragMoveEvent(QDragMoveEvent* e) {
  OverlayReceiver receiver(*this);
  MouseInput::DragMove(*this, e, receiver);
}

void TMardelMouseEventWinCtrl::dragLeaveEvent(QDragLeaveEvent* e) {
  OverlayReceiver receiver(*this);
  MouseInput::DragLeave(*this, e, receiver);
}

void TMardelMouseEventWinCtrl::dropEvent(QDropEvent* e) {
  OverlayReceiver receiver(*this);
  MouseInput::Drop(*this, e, receiver);
}

}  // namespace Mardel
