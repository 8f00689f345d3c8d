// What Qt tests with the sample clips share: a clip's path, and waiting while Qt's events run.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <functional>

#include "samples/SampleClips.h"

namespace MardelQtTest {

// The sample clip's path (a constant of samples/SampleClips.h), or empty when the build made
// no such file.
inline QString SampleClip(const char* path) {
  return QFile::exists(path) ? QString(path) : QString();
}

// A copy of the sample clip under another name, for tests that need the file in a place or
// under a name of their own; empty when the clip is missing or the copy fails.
inline QString CopyOfClip(const char* path, const QString& copy) {
  QFile::remove(copy);
  return QFile::copy(path, copy) ? copy : QString();
}

// Runs Qt's events until the condition holds or the time is up; its last answer.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents();
    if (condition()) return true;
    QThread::msleep(10);
  }
  return condition();
}

}  // namespace MardelQtTest
