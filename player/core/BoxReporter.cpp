/*
 * Shows placeholder reports in a modal message box, provided no reporter is set yet and a window
 * application exists.
 */
#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "binding/PlaceholderReports.h"
#include "player/core/BoxReporter_p.h"

namespace Mardel {

namespace {

void ShowBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("libvlc"), message, QMessageBox::Ok);
  box.exec();
}

}  // namespace

void InstallBoxReporterIfNone() {
  // The cast gives null both without an application and with a plain QCoreApplication, which
  // cannot show widgets.
  if (HasPlaceholderReporter() ||
      qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return;
  SetPlaceholderReporter([](const std::string& message) {
    // Copied because the queued call may run after message is gone.
    const QString text = QString::fromStdString(message);
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    if (QThread::currentThread() == application->thread())
      ShowBox(text);
    else  // A box belongs to the user-interface thread; the caller does not wait for it.
      QMetaObject::invokeMethod(
          application, [text] { ShowBox(text); }, Qt::QueuedConnection);
  });
}

}  // namespace Mardel
