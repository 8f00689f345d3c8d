/*
 * Turns Qt mouse and drag events into calls on a TMouseReceiver, with positions rounded to whole
 * widget coordinates. The functions keep no state: the caller owns the leftPressed flag and must
 * pass the same one to Press, DoubleClick and Release, which together decide what counts as a
 * click.
 */
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWidget>

#include "player/classic/MouseInput_p.h"

namespace Mardel::MouseInput {

namespace {

// Qt's buttons() holds the buttons still down after the event, so on a release the released button
// is missing from it.
TShiftState ShiftOf(const QMouseEvent* e, bool doubleClick = false) {
  return TShiftState{e->modifiers(), e->buttons(), doubleClick};
}

QPoint Position(const QMouseEvent* e) { return e->position().toPoint(); }

template <typename DragEvent>
void Answer(DragEvent* e, bool accept) {
  // Ignoring tells Qt that a drop is not welcome at this point.
  if (accept)
    e->acceptProposedAction();
  else
    e->ignore();
}

}  // namespace

void Press(QWidget&, QMouseEvent* e, bool& leftPressed, TMouseReceiver& receiver) {
  if (e->button() == Qt::LeftButton) leftPressed = true;
  const QPoint at = Position(e);
  receiver.MouseDown(e->button(), ShiftOf(e), at.x(), at.y());
  e->accept();
}

void DoubleClick(QWidget&, QMouseEvent* e, bool& leftPressed, TMouseReceiver& receiver) {
  const QPoint at = Position(e);
  receiver.MouseDown(e->button(), ShiftOf(e, true), at.x(), at.y());
  if (e->button() == Qt::LeftButton) {
    // Qt sends a double click in place of the second press. Clearing the flag keeps the release
    // that follows from raising a second Click.
    leftPressed = false;
    receiver.DblClick();
  }
  e->accept();
}

void Release(QWidget& widget, QMouseEvent* e, bool& leftPressed, TMouseReceiver& receiver) {
  const QPoint at = Position(e);
  // Worked out before the flag is cleared. In a widget 100 wide, a release at x = 99 can click,
  // one at x = 100 cannot.
  const bool click = e->button() == Qt::LeftButton && leftPressed && widget.rect().contains(at);
  if (e->button() == Qt::LeftButton) leftPressed = false;
  // Click comes before MouseUp, so a handler sees them in that order.
  if (click) receiver.Click();
  receiver.MouseUp(e->button(), ShiftOf(e), at.x(), at.y());
  e->accept();
}

void Move(QWidget&, QMouseEvent* e, TMouseReceiver& receiver) {
  const QPoint at = Position(e);
  receiver.MouseMove(ShiftOf(e), at.x(), at.y());
  e->accept();
}

void DragEnter(QWidget&, QDragEnterEvent* e, TMouseReceiver& receiver) {
  const QPoint at = e->position().toPoint();
  Answer(e, receiver.DragOver(e->source(), at.x(), at.y(), dsDragEnter));
}

void DragMove(QWidget&, QDragMoveEvent* e, TMouseReceiver& receiver) {
  const QPoint at = e->position().toPoint();
  Answer(e, receiver.DragOver(e->source(), at.x(), at.y(), dsDragMove));
}

void DragLeave(QWidget& widget, QDragLeaveEvent* e, TMouseReceiver& receiver) {
  // Qt's leave carries no position: the pointer's, in the widget's coordinates.
  const QPoint at = widget.mapFromGlobal(QCursor::pos());
  // The answer is dropped, since a leave has nothing to accept.
  receiver.DragOver(nullptr, at.x(), at.y(), dsDragLeave);
  e->accept();
}

void Drop(QWidget&, QDropEvent* e, TMouseReceiver& receiver) {
  const QPoint at = e->position().toPoint();
  receiver.DragDrop(e->source(), at.x(), at.y());
  e->acceptProposedAction();
}

}  // namespace Mardel::MouseInput
