// What the random-operations soaks share: their seeds and length from the environment, the
// log of the last operations, the watch on the UI thread's longest stall, the sources of
// every kind (clips, broken and missing files, media servers on 127.0.0.1 that stall, cut
// and refuse) and a failure report that says how to replay the seed.
//   MARDEL_SOAK_SEED=<n>       runs that seed only (a replay)
//   MARDEL_SOAK_SECONDS=<s>    the length of each run (default: the test's own)
//   MARDEL_SOAK_BLOCK_MS=<ms>  the longest stall of the UI thread allowed (default 500)
#pragma once

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/player/RealPlayerFixture.h"
#include "tests/support/FreePort.h"

namespace MardelSoak {

using MardelPlayerTest::SampleClip;

inline std::vector<unsigned> Seeds(std::vector<unsigned> fixed) {
  if (const char* seed = std::getenv("MARDEL_SOAK_SEED"); seed != nullptr && *seed != '\0')
    return {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
  return fixed;
}

inline int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

inline int Seconds(int fallback) { return EnvNumber("MARDEL_SOAK_SECONDS", fallback); }
inline qint64 BlockLimitMs() { return EnvNumber("MARDEL_SOAK_BLOCK_MS", 500); }

// The last operations, for the report.
class OpLog {
 public:
  void Add(const std::string& line) {
    FLines.push_back(std::to_string(++FCount) + ": " + line);
    if (FLines.size() > 40) FLines.pop_front();
  }
  std::string Text() const {
    std::string text;
    for (const std::string& line : FLines) text += "  " + line + "\n";
    return text;
  }
  int Count() const { return FCount; }

 private:
  std::deque<std::string> FLines;
  int FCount = 0;
};

// The longest time the UI thread ran no timer, outside the documented waits (Pause ..
// Resume).
class BlockWatch {
 public:
  BlockWatch() {
    FTicker.setInterval(5);
    QObject::connect(&FTicker, &QTimer::timeout, [this] { Tick(); });
    FClock.start();
    FLast = 0;
    FTicker.start();
  }
  void Pause() {
    Tick();
    FPaused = true;
  }
  void Resume() {
    FPaused = false;
    FLast = FClock.elapsed();
  }
  // The longest stall since the last call, and resets it.
  qint64 TakeLongest() {
    Tick();
    return std::exchange(FLongest, 0);
  }

 private:
  void Tick() {
    const qint64 now = FClock.elapsed();
    if (!FPaused) FLongest = std::max(FLongest, now - FLast);
    FLast = now;
  }
  QTimer FTicker;
  QElapsedTimer FClock;
  qint64 FLast = 0;
  qint64 FLongest = 0;
  bool FPaused = false;
};

// One media server of media_server.py for the whole run; its URL, or empty. Started with a
// plain fork, which ThreadSanitizer follows (QProcess's vfork shares the memory it watches).
class MediaServer {
 public:
  MediaServer(const QStringList& arguments, int seconds) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args = {MARDEL_PYTHON, MARDEL_MEDIA_SERVER};
    for (const QString& argument : arguments) args.push_back(argument.toStdString());
    const std::string lifetime = std::to_string(seconds + 120);
    FPid = fork();
    if (FPid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      setenv("MARDEL_SERVER_LIFETIME", lifetime.c_str(), 1);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    char line[64] = {};
    std::size_t used = 0;
    while (FPid > 0 && used + 1 < sizeof line && read(out[0], line + used, 1) == 1 &&
           line[used] != '\n')
      ++used;
    close(out[0]);
    const QString text = QString::fromLatin1(line, static_cast<int>(used)).trimmed();
    if (text.startsWith("port ")) FUrl = "http://127.0.0.1:" + text.mid(5) + "/clip.ts";
  }
  ~MediaServer() {
    if (FPid <= 0) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
  }
  const QString& Url() const { return FUrl; }

 private:
  pid_t FPid = -1;
  QString FUrl;
};

// Every kind of source, as an MRL or path: name and text.
struct Source {
  std::string name;
  QString text;
};

class Sources {
 public:
  explicit Sources(int seconds) {
    const QString out = MARDEL_TEST_OUTPUT;
    const QString clip = SampleClip(MardelSamples::kTone320x180_5s);
    const QString audio = SampleClip(MardelSamples::kSound440Hz_2s_m4a);
    const QString stream = SampleClip(MardelSamples::kNetwork640x360_10s_ts);
    FReady = !clip.isEmpty() && !audio.isEmpty() && !stream.isEmpty();
    if (!FReady) return;
    // A clip cut short, and bytes that are no media.
    const QString cut = out + "/soak-cut.mp4";
    const QString garbage = out + "/soak-garbage.mp4";
    {
      QFile from(clip), to(cut), junk(garbage);
      if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
        to.write(from.read(6000));
      if (junk.open(QIODevice::WriteOnly)) {
        std::mt19937 bytes(7);
        QByteArray data(40000, '\0');
        for (char& c : data) c = static_cast<char>(bytes());
        junk.write(data);
      }
    }
    FStall =
        std::make_unique<MediaServer>(QStringList{"http-stall", stream, "150000", "20"}, seconds);
    FCut = std::make_unique<MediaServer>(QStringList{"http-cut", stream, "200000"}, seconds);
    FMissing = std::make_unique<MediaServer>(QStringList{"http-404"}, seconds);
    FList = {{"clip", clip},
             {"clip again", QUrl::fromLocalFile(clip).toString()},
             {"audio only", audio},
             {"cut file", cut},
             {"garbage file", garbage},
             {"missing file", out + "/soak-not-there.mp4"},
             {"empty", QString()},
             {"nul inside", clip + QChar(u'\0') + "/../x"},
             {"stalling server", FStall->Url()},
             {"cutting server", FCut->Url()},
             {"404 server", FMissing->Url()},
             {"refusing port",
              QString("http://127.0.0.1:%1/clip.ts").arg(MardelTest::FreePort(SOCK_STREAM))}};
    for (const Source& source : FList)
      if (source.name.find("server") != std::string::npos && source.text.isEmpty()) FReady = false;
  }
  bool Ready() const { return FReady; }
  const std::vector<Source>& List() const { return FList; }

 private:
  bool FReady = false;
  std::unique_ptr<MediaServer> FStall, FCut, FMissing;
  std::vector<Source> FList;
};

// The failure report: what broke, the seed and how to replay it, the last operations.
inline std::string Report(const char* test, unsigned seed, const std::string& what,
                          const OpLog& log) {
  std::ostringstream text;
  text << what << "\n  seed " << seed << " after " << log.Count()
       << " operations; replay with MARDEL_SOAK_SEED=" << seed << " " << test
       << "\n  last operations:\n"
       << log.Text();
  return text.str();
}

// A soak of one seed (the test's parameter) in a window of its own: the seed's random
// choices, the log of the operations, the run's clock and the failure report.
class SoakTest : public ::testing::TestWithParam<unsigned> {
 protected:
  // Shows the window of that size at (40, 40).
  void ShowWindow(int width, int height) {
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, width, height);
    window->show();
    ASSERT_TRUE(MardelPlayerTest::WaitFor([&] { return window->isVisible(); },
                                          std::chrono::milliseconds(3000)));
  }
  void TearDown() override { window.reset(); }

  // Starts the run of that many seconds; the failure report replays it with the command.
  void Begin(const char* replay, int seconds) {
    FReplay = replay;
    FSeconds = seconds;
    FRandom.seed(GetParam());
    FClock.start();
  }
  bool Running() const { return FClock.elapsed() < FSeconds * 1000; }
  // A number from 0 to n - 1.
  int Pick(int n) { return static_cast<int>(FRandom() % static_cast<unsigned>(n)); }
  const Source& PickSource(const Sources& sources) {
    return sources.List()[Pick(static_cast<int>(sources.List().size()))];
  }
  // Runs the events for up to 400 ms.
  void RunEvents() {
    const int ms = Pick(400);
    log.Add("events for " + std::to_string(ms) + " ms");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  void Fail(const std::string& what) { ADD_FAILURE() << Report(FReplay, GetParam(), what, log); }
  void PrintCount() const {
    std::printf("seed %u: %d operations in %d s\n", GetParam(), log.Count(), FSeconds);
  }

  std::unique_ptr<QWidget> window;
  OpLog log;

 private:
  const char* FReplay = "";
  int FSeconds = 0;
  std::mt19937 FRandom;
  QElapsedTimer FClock;
};

}  // namespace MardelSoak
