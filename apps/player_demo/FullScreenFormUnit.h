// TFullScreenForm: the borderless black window that hosts the video in full screen.
#pragma once

#include <QDialog>

namespace MardelPlayerDemo {

class TFullScreenForm : public QDialog {
 public:
  explicit TFullScreenForm(QWidget* owner);

  // Closes the window on a key press that produces a character.
  void FormKeyPress(QKeyEvent* e);
  void FormShow();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

}  // namespace MardelPlayerDemo
