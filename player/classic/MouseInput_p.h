// Qt's mouse and drag events of a widget turned into the seven events of the player's mouse
// handling, once for the panel and the overlay alike.
#pragma once

#include "player/core/PlayerTypes.h"

class QWidget;
class QMouseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDragLeaveEvent;
class QDropEvent;

namespace Mardel {

// Receives the events; coordinates are the widget's client coordinates.
class TMouseReceiver {
 public:
  virtual ~TMouseReceiver() = default;
  virtual void Click() = 0;
  virtual void DblClick() = 0;
  virtual void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void MouseMove(TShiftState shift, int x, int y) = 0;
  virtual void MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) = 0;
  // The answer for a drag at the position; false when nobody accepts it.
  virtual bool DragOver(QObject* source, int x, int y, TDragState state) = 0;
  virtual void DragDrop(QObject* source, int x, int y) = 0;
};

// A left press followed by a left release over the widget is a click; a double click is a
// mouse-down with the double-click mark, then the double-click event, and no click after it.
// A drag that leaves reports the pointer's place in the widget. leftPressed is the widget's
// own state between the calls.
namespace MouseInput {
void Press(QWidget& widget, QMouseEvent* e, bool& leftPressed, TMouseReceiver& receiver);
void DoubleClick(QWidget& widget, QMouseEvent* e, bool& leftPressed, TMouseReceiver& receiver);
void Release(QWidget& widget, QMouseEvent* e, bool& leftPressed, TMouseReceiver& receiver);
void Move(QWidget& widget, QMouseEvent* e, TMouseReceiver& receiver);
void DragEnter(QWidget& widget, QDragEnterEvent* e, TMouseReceiver& receiver);
void DragMove(QWidget& widget, QDragMoveEvent* e, TMouseReceiver& receiver);
void DragLeave(QWidget& widget, QDragLeaveEvent* e, TMouseReceiver& receiver);
void Drop(QWidget& widget, QDropEvent* e, TMouseReceiver& receiver);
}  // namespace MouseInput

}  // namespace Mardel
