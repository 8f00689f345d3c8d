// Runs an action inside the next modal dialog's message loop, as a user would act on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace PlayerDemoTest {

// Polls until a modal dialog of the type is active (a loaded machine may take long to show
// it), then runs the action once; after 10 s it fails and rejects whatever is modal, so the
// test ends instead of hanging.
template <typename Dialog, typename Action>
void InModal(Action action) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, clock, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = dynamic_cast<Dialog*>(modal)) {
      timer->stop();
      timer->deleteLater();
      action(dialog);
      return;
    }
    if (clock->elapsed() < 10000) return;
    timer->stop();
    timer->deleteLater();
    ADD_FAILURE() << "no modal dialog of the expected type appeared";
    if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
  });
  timer->start();
}

}  // namespace PlayerDemoTest
