/*
 * Gives the video a black, frameless window on top of the others and closes it on the first key
 * that yields text. Every way of closing the dialog passes through done, which lets the owner take
 * its windows back first.
 */
#include "apps/player_demo/FullScreenFormUnit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "apps/player_demo/DemoFont.h"

namespace MardelPlayerDemo {

TFullScreenForm::TFullScreenForm(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FullScreenForm");
  setFont(DemoFont());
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

void TFullScreenForm::done(int result) {
  if (OnClosing) {
    // Moved out and cleared before the call, so a second done, even one made from inside the
    // callback, does not run it again.
    const std::function<void()> closing = std::move(OnClosing);
    OnClosing = nullptr;
    closing();
  }
  QDialog::done(result);
}

// The window sees every key first: Escape and Enter close it like any other character.
void TFullScreenForm::keyPressEvent(QKeyEvent* e) { FormKeyPress(e); }

void TFullScreenForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

}  // namespace MardelPlayerDemo
