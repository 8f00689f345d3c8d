// One million lines through the player demo's AddLog with its window shown, against the same
// lines in a plain QListView over a QStringListModel; each side runs in a process of its own
// on an X server that the benchmark starts, so that each has its own peak memory.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStringListModel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/player_demo/MainFormUnit.h"
#include "samples/XvfbServer.h"

namespace {

int kLines = 1000000;               // or the first argument
constexpr int kEventsEvery = 1000;  // the event loop runs between batches, painting the list

// What a time-changed event would log, different on every line.
QString LineText(int i) {
  return QString("MediaPlayerTimeChanged: 00:%1:%2.%3")
      .arg(i / 60000 % 60, 2, 10, QChar('0'))
      .arg(i / 1000 % 60, 2, 10, QChar('0'))
      .arg(i % 1000, 3, 10, QChar('0'));
}

double RunDemo() {
  MardelPlayerDemo::TMainForm form;
  form.show();
  QCoreApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kLines; ++i) {
    form.AddLog(LineText(i));
    if (i % kEventsEvery == 0) QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  const double seconds = timer.nsecsElapsed() / 1e9;
  if (form.LogLines->Count() != kLines) std::fprintf(stderr, "lines lost\n");
  return seconds;
}

double RunPlain() {
  QListView view;
  QStringListModel model;
  view.setUniformItemSizes(true);
  view.setModel(&model);
  view.resize(348, 176);
  view.show();
  QCoreApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kLines; ++i) {
    // The same text, stamped as AddLog stamps it.
    const QString line = QString::number(timer.elapsed()) + QLatin1String(" ms  ") + LineText(i);
    const int row = model.rowCount();
    model.insertRows(row, 1);
    model.setData(model.index(row, 0), line);
    // Scrolling lays the whole list out: the fastest plain form scrolls once per batch.
    if (i % kEventsEvery == 0) {
      view.scrollToBottom();
      QCoreApplication::processEvents();
    }
  }
  view.scrollToBottom();
  QCoreApplication::processEvents();
  return timer.nsecsElapsed() / 1e9;
}

struct Result {
  double seconds = 0;
  double peakMiB = 0;
};

// Runs one side in a child process: its time from a pipe, its peak memory from the kernel.
Result RunChild(const char* program, const char* side) {
  const std::string lines = std::to_string(kLines);
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], 3);
    ::execl(program, program, "--side", side, lines.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[64];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return {std::atof(out.c_str()), usage.ru_maxrss / 1024.0};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--side") == 0) {
    kLines = std::atoi(argv[3]);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication application(argc, argv);
    const double seconds = std::strcmp(argv[2], "demo") == 0 ? RunDemo() : RunPlain();
    const std::string text = std::to_string(seconds);
    if (::write(3, text.data(), text.size()) < 0) return 1;
    return 0;
  }
  if (argc > 1) kLines = std::max(1, std::atoi(argv[1]));
  Result plain, demo;
  {
    XvfbServer xvfb;
    if (!xvfb.Started()) {
      std::fprintf(stderr, "Xvfb did not start\n");
      return 1;
    }
    plain = RunChild(argv[0], "plain");
    demo = RunChild(argv[0], "demo");
  }
  std::printf("%d lines, the window shown, the event loop run every %d lines\n", kLines,
              kEventsEvery);
  std::printf("  plain QListView + QStringListModel: %8.3f s  peak %7.1f MiB\n", plain.seconds,
              plain.peakMiB);
  std::printf("  MardelPlayerDemo AddLog:            %8.3f s  peak %7.1f MiB\n", demo.seconds,
              demo.peakMiB);
  std::printf("  ratio demo / plain: time %.2f, peak memory %.2f (goal: at most 1.5 each)\n",
              demo.seconds / plain.seconds, demo.peakMiB / plain.peakMiB);
  return 0;
}
