#include "apps/player_demo/FullScreenFormUnit.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace MardelPlayerDemo {

TFullScreenForm::TFullScreenForm(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FullScreenForm");
  setFont(QFont("Tahoma", 8));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  resize(639, 436);
}

void TFullScreenForm::FormKeyPress(QKeyEvent* e) {
  if (e->text().isEmpty()) return;
  accept();
}

void TFullScreenForm::FormShow() { QCoreApplication::processEvents(); }

// The window sees every key first: Escape and Enter close it like any other character.
void TFullScreenForm::keyPressEvent(QKeyEvent* e) { FormKeyPress(e); }

void TFullScreenForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

}  // namespace MardelPlayerDemo
