// TMardelMouseEventWinCtrl: the child over the video that receives its mouse input.
#pragma once

#include <QWidget>

#include "platform/MardelExport.h"
#include "player/core/PlayerTypes.h"

namespace Mardel {

// Paints nothing, so the video below stays visible; raises its seven mouse and drag events
// with itself as sender and its own client coordinates.
class MARDEL_PLAYER_API TMardelMouseEventWinCtrl : public QWidget {
 public:
  explicit TMardelMouseEventWinCtrl(QWidget* parent);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;

 protected:
  void paintEvent(QPaintEvent*) override {}
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool FLeftPressed = false;  // a left press that a release over the control turns into a click
};

}  // namespace Mardel
