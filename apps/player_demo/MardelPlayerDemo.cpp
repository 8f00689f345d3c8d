// Start-up of MardelPlayerDemo.
#include <mardel/MediaPlayer.h>
#include <mardel/PlaceholderReports.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <string>

#include "apps/player_demo/MainFormUnit.h"

int main(int argc, char** argv) {
  // Qt runs on the platform it picks or the user sets: on xcb libvlc draws into the player's
  // X11 window, elsewhere the player shows libvlc's frames.
  Mardel::initialize();
  QApplication application(argc, argv);
  QApplication::setApplicationName("MardelPlayerDemo");

  Mardel::SetPlaceholderReporter([](const std::string& message) {
    QMessageBox box(QMessageBox::Critical, "libvlc", QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
  });

  MardelPlayerDemo::TMainForm form;
  form.show();
  // An MRL on the command line replaces the default and plays once the window is up.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1 && !arguments[1].isEmpty()) {
    form.MrlEdit->setText(arguments[1]);
    QTimer::singleShot(0, &form, [&form] { form.PlayClick(); });
  }
  return application.exec();
}
