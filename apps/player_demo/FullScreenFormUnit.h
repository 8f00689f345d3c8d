// TFullScreenForm: the borderless black window that hosts the video in full screen.
#pragma once

#include <QDialog>
#include <functional>

namespace MardelPlayerDemo {

class TFullScreenForm : public QDialog {
 public:
  explicit TFullScreenForm(QWidget* owner);

  // Closes the window on a key press that produces a character.
  void FormKeyPress(QKeyEvent* e);
  void FormShow();

  // Runs while the window is still on screen, just before it closes: windows that were
  // moved into it go back to their places here.
  std::function<void()> OnClosing;
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

}  // namespace MardelPlayerDemo
