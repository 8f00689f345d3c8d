// Qt's input and window events of the panel, raised as the player's own events and signals
// through the same routing as the mouse over the video.
#include <QFocusEvent>
#include <QResizeEvent>

#include "player/classic/MardelPlayerUnit_p.h"

namespace Mardel {

bool TMardelPlayer::event(QEvent* e) {
  if (d->FCore.HandleEvent(e)) return true;
  // Re-parenting may replace the native windows: libvlc must not be drawing into them then.
  if (e->type() == QEvent::ParentAboutToChange) d->FCore.StopBeforeWindowChange();
  return QWidget::event(e);
}

void TMardelPlayer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  d->LayoutChildren();
  if (OnResize) OnResize(this);
}

void TMardelPlayer::mousePressEvent(QMouseEvent* e) {
  MouseInput::Press(*this, e, d->FLeftPressed, *d);
}

void TMardelPlayer::mouseDoubleClickEvent(QMouseEvent* e) {
  MouseInput::DoubleClick(*this, e, d->FLeftPressed, *d);
}

void TMardelPlayer::mouseReleaseEvent(QMouseEvent* e) {
  MouseInput::Release(*this, e, d->FLeftPressed, *d);
}

void TMardelPlayer::mouseMoveEvent(QMouseEvent* e) { MouseInput::Move(*this, e, *d); }

void TMardelPlayer::dragEnterEvent(QDragEnterEvent* e) { MouseInput::DragEnter(*this, e, *d); }

void TMardelPlayer::dragMoveEvent(QDragMoveEvent* e) { MouseInput::DragMove(*this, e, *d); }

void TMardelPlayer::dragLeaveEvent(QDragLeaveEvent* e) { MouseInput::DragLeave(*this, e, *d); }

void TMardelPlayer::dropEvent(QDropEvent* e) { MouseInput::Drop(*this, e, *d); }

void TMardelPlayer::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (OnEnter) OnEnter(this);
}

void TMardelPlayer::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  if (OnExit) OnExit(this);
}

}  // namespace Mardel
