/*
 * Builds the demo's window and ties its life to the libvlc session. The constructor makes the
 * menu, the dialog and the video widget, then FormCreate loads libvlc and may start a file at
 * once. Files from the command line and from the Open dialog both go through PlayFile, which hands
 * the session the widget's native handle. Closing the window releases libvlc.
 */
#include "apps/demo/MainFormUnit.h"

#include <mardel/LibvlcLoader.h>

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace MardelDemo {
namespace {

constexpr QSize kOuterSize(640, 499);

// A native child that libvlc draws into; Qt only paints it black.
QWidget* NewVideoWidget(QWidget* parent) {
  auto* video = new QWidget(parent);
  // libvlc needs a real window handle; the second attribute keeps Qt from making the parents
  // native as well.
  video->setAttribute(Qt::WA_NativeWindow);
  video->setAttribute(Qt::WA_DontCreateNativeAncestors);
  QPalette palette = video->palette();
  palette.setColor(QPalette::Window, Qt::black);
  video->setPalette(palette);
  video->setAutoFillBackground(true);
  return video;
}

}  // namespace

TMainForm::TMainForm(const QString& fileToPlay) {
  setWindowTitle("libvlc demo");
  setFont(QFont("Tahoma", 8));
  resize(kOuterSize);

  QMenu* MenuFile = menuBar()->addMenu("File");
  QAction* MenuFileOpen = MenuFile->addAction("Open");
  MenuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(MenuFileOpen, &QAction::triggered, this, &TMainForm::MenuFileOpenClick);
  QAction* MenuFileQuit = MenuFile->addAction("Quit");
  MenuFileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(MenuFileQuit, &QAction::triggered, this, &TMainForm::MenuFileQuitClick);

  OpenDialog = new QFileDialog(this, "Select file to play");
  OpenDialog->setNameFilter("All files (*)");
  OpenDialog->setFileMode(QFileDialog::ExistingFile);
  OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);

  FVideo = NewVideoWidget(this);
  setCentralWidget(FVideo);

  // Comes last because it may start playback, which needs FVideo.
  FormCreate(fileToPlay);
}

void TMainForm::FormCreate(const QString& fileToPlay) {
  if (!FSession.InitLibvlc()) {
    // The constructor cannot return a result, so the flag carries the failure to main once the
    // user has seen the message.
    FLoadFailed = true;
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationName(),
                    QString::fromStdString(Mardel::LibvlcLoadError), QMessageBox::Ok);
    box.exec();
    return;
  }
  setWindowTitle(QString::fromStdString(LoadedCaption(windowTitle().toStdString())));
  if (!fileToPlay.isEmpty()) PlayFile(fileToPlay);
}

void TMainForm::PlaceOnScreen() {
  // The frame is the outer size less the client size. With a frame of 2 x 31 the client area
  // becomes 638 x 468, so the outer size is 640 x 499.
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(kOuterSize - frame);
  if (QScreen* screen = this->screen()) {
    QRect outer(QPoint(), kOuterSize);
    outer.moveCenter(screen->availableGeometry().center());
    move(outer.topLeft());
  }
}

void TMainForm::PlayFile(const QString& path) {
  FSession.PlayFile(path.toStdU16String(), FVideo->winId());
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FReleased) {
    // A window can receive more than one close event; the flag makes the release run once, while
    // the video widget still exists.
    FReleased = true;
    FSession.ReleaseLibvlc();
  }
  event->accept();
}

void TMainForm::MenuFileOpenClick() {
  if (OpenDialog->exec() == QDialog::Accepted && !OpenDialog->selectedFiles().isEmpty())
    PlayFile(OpenDialog->selectedFiles().first());
}

void TMainForm::MenuFileQuitClick() { close(); }

}  // namespace MardelDemo
