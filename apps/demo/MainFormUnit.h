// The one window of MardelDemo: a menu and the video below it.
#pragma once

#include <QMainWindow>
#include <QString>

#include "apps/demo/DemoSession.h"

class QFileDialog;
class QWidget;

namespace MardelDemo {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window loads libvlc, creates the instance and the media player, and plays
  // the file when one is given.
  explicit TMainForm(const QString& fileToPlay);

  // True when libvlc could not be loaded; the program then ends.
  bool LoadFailed() const { return FLoadFailed; }
  // Makes the outer size 640 x 499 and centres the window; call once it is shown.
  void PlaceOnScreen();

  void PlayFile(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate(const QString& fileToPlay);
  void MenuFileOpenClick();
  void MenuFileQuitClick();

  DemoSession FSession;
  QWidget* FVideo = nullptr;
  QFileDialog* OpenDialog = nullptr;
  bool FLoadFailed = false;
  bool FReleased = false;
};

}  // namespace MardelDemo
