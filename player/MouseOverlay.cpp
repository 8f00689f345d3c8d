/*
 * Turns Qt's mouse and drag events on a widget into calls of assignable handlers, skipping those
 * not assigned. Press and release share one flag from which a click is derived. Mouse events are
 * accepted, so they do not travel on to the parent widget, while a drag is accepted or refused as
 * the drag-over handler answers.
 */
#include "player/MouseOverlay.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>

namespace Mardel {

namespace {

TShiftState ShiftOf(const QMouseEvent* e, bool doubleClick = false) {
  return TShiftState{e->modifiers(), e->buttons(), doubleClick};
}

QPoint Position(const QMouseEvent* e) { return e->position().toPoint(); }

}  // namespace

TMardelMouseEventWinCtrl::TMardelMouseEventWinCtrl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
  setAcceptDrops(true);
}

void TMardelMouseEventWinCtrl::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) FLeftPressed = true;
  const QPoint at = Position(e);
  if (OnMouseDown) OnMouseDown(this, e->button(), ShiftOf(e), at.x(), at.y());
  e->accept();
}

void TMardelMouseEventWinCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint at = Position(e);
  if (OnMouseDown) OnMouseDown(this, e->button(), ShiftOf(e, true), at.x(), at.y());
  if (e->button() == Qt::LeftButton) {
    // Clearing the flag keeps the second release from counting as another click. A left double
    // click therefore raises OnMouseDown, OnClick, OnMouseUp, then OnMouseDown, OnDblClick,
    // OnMouseUp.
    FLeftPressed = false;
    if (OnDblClick) OnDblClick(this);
  }
  e->accept();
}

void TMardelMouseEventWinCtrl::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint at = Position(e);
  // Read before the flag is cleared. Pressing inside and letting go outside raises OnMouseUp but
  // no click.
  const bool click = e->button() == Qt::LeftButton && FLeftPressed && rect().contains(at);
  if (e->button() == Qt::LeftButton) FLeftPressed = false;
  if (click && OnClick) OnClick(this);
  if (OnMouseUp) OnMouseUp(this, e->button(), ShiftOf(e), at.x(), at.y());
  e->accept();
}

void TMardelMouseEventWinCtrl::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = Position(e);
  if (OnMouseMove) OnMouseMove(this, ShiftOf(e), at.x(), at.y());
  e->accept();
}

bool TMardelMouseEventWinCtrl::DragAnswer(QObject* source, QPoint at, TDragState state) {
  // Stays false without a handler, so the drag is refused.
  bool accept = false;
  if (OnDragOver) OnDragOver(this, source, at.x(), at.y(), state, accept);
  return accept;
}

void TMardelMouseEventWinCtrl::dragEnterEvent(QDragEnterEvent* e) {
  if (DragAnswer(e->source(), e->position().toPoint(), dsDragEnter))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TMardelMouseEventWinCtrl::dragMoveEvent(QDragMoveEvent* e) {
  if (DragAnswer(e->source(), e->position().toPoint(), dsDragMove))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TMardelMouseEventWinCtrl::dragLeaveEvent(QDragLeaveEvent* e) {
  // A leave event carries neither source nor position, so the cursor's current place is used and
  // the answer is dropped.
  DragAnswer(nullptr, mapFromGlobal(QCursor::pos()), dsDragLeave);
  e->accept();
}

void TMardelMouseEventWinCtrl::dropEvent(QDropEvent* e) {
  const QPoint at = e->position().toPoint();
  if (OnDragDrop) OnDragDrop(this, e->source(), at.x(), at.y());
  e->acceptProposedAction();
}

}  // namespace Mardel
