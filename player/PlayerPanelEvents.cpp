// Qt's input and window events of the panel, raised as the player's own events and signals
// through the same forwarders as the mouse over the video.
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include "player/MardelPlayerUnit.h"

namespace Mardel {

namespace {

TShiftState ShiftOf(const QMouseEvent* e, bool doubleClick = false) {
  // On a release Qt's buttons() no longer contains the released button, so handlers find it only
  // in their Button argument.
  return TShiftState{e->modifiers(), e->buttons(), doubleClick};
}

QPoint Position(const QMouseEvent* e) { return e->position().toPoint(); }

}  // namespace

bool TMardelPlayer::event(QEvent* e) {
  // A player message that was handled ends here and does not reach QWidget.
  if (HandlePlayerMessage(e)) return true;
  // Re-parenting may replace the native windows: libvlc must not be drawing into them then.
  if (e->type() == QEvent::ParentAboutToChange) StopBeforeWindowChange();
  return QWidget::event(e);
}

void TMardelPlayer::StopBeforeWindowChange() {
  if (FPlayer == nullptr) return;
  const int state = GetState();
  // Relies on libvlc numbering Opening, Buffering, Playing and Paused consecutively; in the states
  // outside that range there is nothing to stop.
  if (state < libvlc_Opening || state > libvlc_Paused) return;
  if (LibvlcVersionNumber >= 0x00040000)
    libvlc_media_player_stop_async(FPlayer);
  else
    libvlc_media_player_stop(FPlayer);
}

void TMardelPlayer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The children get their new geometry before OnResize runs, so a handler sees the finished
  // layout.
  LayoutChildren();
  if (OnResize) OnResize(this);
}

void TMardelPlayer::mousePressEvent(QMouseEvent* e) {
  // Remembered until the release, because a click needs both halves on the panel.
  if (e->button() == Qt::LeftButton) FLeftPressed = true;
  const QPoint at = Position(e);
  MouseOverlayMouseDown(this, e->button(), ShiftOf(e), at.x(), at.y());
  e->accept();
}

void TMardelPlayer::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint at = Position(e);
  // Qt sends a double-click event in place of the second press, so the mouse-down is raised from
  // here to keep downs and ups paired.
  MouseOverlayMouseDown(this, e->button(), ShiftOf(e, true), at.x(), at.y());
  if (e->button() == Qt::LeftButton) {
    // Cleared so that the release that follows does not raise another click. A left double click
    // gives down, click, up, down, double click, up.
    FLeftPressed = false;
    MouseOverlayDblClick(this);
  }
  e->accept();
}

void TMardelPlayer::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint at = Position(e);
  // Worked out before the flag is cleared below. A release outside the panel ends the press
  // without a click, and a click is raised ahead of its mouse-up.
  const bool click = e->button() == Qt::LeftButton && FLeftPressed && rect().contains(at);
  if (e->button() == Qt::LeftButton) FLeftPressed = false;
  if (click) MouseOverlayClick(this);
  MouseOverlayMouseUp(this, e->button(), ShiftOf(e), at.x(), at.y());
  e->accept();
}

void TMardelPlayer::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = Position(e);
  MouseOverlayMouseMove(this, ShiftOf(e), at.x(), at.y());
  e->accept();
}

void TMardelPlayer::dragEnterEvent(QDragEnterEvent* e) {
  // Starts as refused, so a drag is accepted only if a handler or a connected slot sets it. Qt
  // sends no moves or drop to a widget that ignored the enter event.
  bool accept = false;
  const QPoint at = e->position().toPoint();
  MouseOverlayDragOver(this, e->source(), at.x(), at.y(), dsDragEnter, accept);
  if (accept)
    e->acceptProposedAction();
  else
    e->ignore();
}

void TMardelPlayer::dragMoveEvent(QDragMoveEvent* e) {
  bool accept = false;
  const QPoint at = e->position().toPoint();
  MouseOverlayDragOver(this, e->source(), at.x(), at.y(), dsDragMove, accept);
  if (accept)
    e->acceptProposedAction();
  else
    e->ignore();
}

void TMardelPlayer::dragLeaveEvent(QDragLeaveEvent* e) {
  bool accept = false;
  // A leave event carries neither source nor position, hence the null and zeros, and the answer in
  // accept is not used.
  MouseOverlayDragOver(this, nullptr, 0, 0, dsDragLeave, accept);
  e->accept();
}

void TMardelPlayer::dropEvent(QDropEvent* e) {
  const QPoint at = e->position().toPoint();
  // Qt gives a null source when the drag comes from another application, so handlers must expect
  // it.
  MouseOverlayDragDrop(this, e->source(), at.x(), at.y());
  e->acceptProposedAction();
}

void TMardelPlayer::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (OnEnter) OnEnter(this);
}

void TMardelPlayer::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  if (OnExit) OnExit(this);
}

}  // namespace Mardel
