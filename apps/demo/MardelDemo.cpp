// Start-up of MardelDemo.
#include <mardel/NativeDisplay.h>
#include <mardel/PlaceholderReports.h>
#include <mardel/WindowStyle.h>

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>
#include <string>

#include "apps/demo/MainFormUnit.h"

namespace {

constexpr bool kEmbedsInX11 =
    Mardel::Platform::kWindowSystem == Mardel::Platform::WindowSystem::x11;

// The video is embedded through X11: Qt must run on xcb, which is chosen here unless the
// user chose a platform; without a reachable X11 display Qt keeps its own choice.
void ChooseQtPlatform() {
  std::string problem;
  const bool reachable = Mardel::Platform::NativeDisplayReachable(problem);
  // Qt reads this variable while QApplication is constructed, so it has to be set before that. A
  // value the user has set is left alone.
  if (reachable && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  if (!reachable)
    std::fprintf(stderr, "MardelDemo: %s; libvlc can only show video in an X11 window.\n",
                 problem.c_str());
}

QString NoX11Message() {
  return QString(
             "MardelDemo shows video only in X11 windows, but Qt runs on \"%1\". Start it in an "
             "X11 session, or in a Wayland session with XWayland and QT_QPA_PLATFORM=xcb.")
      .arg(QGuiApplication::platformName());
}

}  // namespace

int main(int argc, char** argv) {
  if constexpr (kEmbedsInX11) {
    Mardel::Platform::InitNativeDisplayThreads();
    ChooseQtPlatform();
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("MardelDemo");

  // Checked again on the running application, because the user's own setting or an unreachable
  // display can leave Qt on another platform.
  if (kEmbedsInX11 && QGuiApplication::platformName() != "xcb") {
    std::fprintf(stderr, "MardelDemo: %s\n", qPrintable(NoX11Message()));
    QMessageBox box(QMessageBox::Critical, "MardelDemo", NoX11Message(), QMessageBox::Ok);
    box.exec();
    return 1;
  }

  // Installed after QApplication, which message boxes need, and before the form, whose constructor
  // already loads libvlc.
  Mardel::SetPlaceholderReporter([](const std::string& message) {
    QMessageBox box(QMessageBox::Critical, "libvlc", QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
  });

  const QStringList arguments = QApplication::arguments();
  QString file = arguments.size() > 1 ? arguments[1] : QString();
  // Removes one pair of enclosing quotes. The size test keeps a lone quote, which both starts and
  // ends with the same character, from counting as a pair.
  if (file.size() >= 2 && file.startsWith('"') && file.endsWith('"'))
    file = file.mid(1, file.size() - 2);

  MardelDemo::TMainForm form(file);
  // The form has already shown the error, so the program ends without entering the event loop.
  if (form.LoadFailed()) return 1;
  // Shown first, because the frame size that PlaceOnScreen subtracts is known only for a window on
  // screen.
  form.show();
  form.PlaceOnScreen();
  return application.exec();
}
