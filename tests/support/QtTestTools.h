// What Qt tests with ffmpeg-made media share: making a file once per build directory, and
// waiting while Qt's events run.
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

namespace MardelQtTest {

// Makes the file once per build directory with ffmpeg: the arguments go between ffmpeg's
// options and the output. Empty when ffmpeg fails.
inline QString MakeClip(const QString& path, const QStringList& arguments) {
  if (QFile::exists(path)) return path;
  const QFileInfo info(path);
  const QString part = info.dir().filePath(
      QString("part-%1-").arg(QCoreApplication::applicationPid()) + info.fileName());
  QStringList all = {"-loglevel", "error", "-y"};
  all << arguments << part;
  if (QProcess::execute("ffmpeg", all) != 0) return {};
  QFile::rename(part, path);  // a test running at the same time may have won: either serves
  QFile::remove(part);
  return path;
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
