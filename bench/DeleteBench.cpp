// How long deleting a playing Mardel::MediaPlayer holds the UI thread: N players (default
// 200), each made with a VideoWidget of its own, set to the clip, played until its position
// moves, then deleted; once with a local MPEG-TS file and once with the same file from an
// HTTP server on 127.0.0.1. Prints p50 / p99 / max of each.
// Goal: no deletion holds the UI thread longer than 500 ms.
//   delete_bench [deletions]
#include <mardel/MediaPlayer.h>
#include <mardel/VideoWidget.h>

#include <QApplication>
#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/LocalHttpServer.h"
#include "bench/Rounds.h"
#include "bench/RunEvents.h"
#include "bench/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;

using MardelBench::RunUntil;

// Between passes of Qt's events while the bench waits.
constexpr auto kPause = std::chrono::milliseconds(1);

struct Deletions {
  std::vector<double> block;  // ms
  int notPlaying = 0;
};

// Makes, plays and deletes a player for the source, the deletion timed.
void DeleteOne(QWidget& window, const QUrl& source, Deletions& figures) {
  auto* video = new Mardel::VideoWidget(&window);
  window.layout()->addWidget(video);
  video->show();
  auto* player = new Mardel::MediaPlayer;
  player->setVideoOutput(video);
  player->setSource(source);
  player->play();
  if (!RunUntil([&] { return player->position() > 0; }, 10000, kPause)) ++figures.notPlaying;
  RunUntil([] { return false; }, 50, kPause);
  const auto start = Clock::now();
  delete player;
  figures.block.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  delete video;
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  using MardelBench::Percentile;
  const int deletions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  XvfbServer xvfb;
  if (!xvfb.StartedForQt()) return 1;
  Mardel::initialize();
  QApplication application(argc, argv);
  const char* clip = MardelSamples::kNetwork640x360_10s_ts;
  if (!HaveClip(clip)) return 1;
  MardelBench::LocalHttpServer server(clip);
  if (server.Port() == 0) {
    std::fprintf(stderr, "the HTTP server did not start\n");
    return 1;
  }
  QWidget window;
  window.setGeometry(40, 40, 640, 400);
  new QVBoxLayout(&window);
  window.show();
  RunUntil([&] { return window.isVisible(); }, 2000, kPause);

  const QUrl local = QUrl::fromLocalFile(clip);
  const QUrl remote(QString::fromStdString(server.Url()));
  Deletions ofLocal, ofRemote;
  // The kinds take turns, one deletion each.
  for (int i = 0; i < deletions; ++i) {
    DeleteOne(window, local, ofLocal);
    DeleteOne(window, remote, ofRemote);
  }
  std::printf("%d deletions of a playing MediaPlayer each, local file and HTTP on 127.0.0.1\n",
              deletions);
  MardelBench::Goals goals;
  for (const auto& [name, figures] : {std::pair{"local", &ofLocal}, {"remote", &ofRemote}}) {
    std::printf(
        "UI thread held by delete, %-6s p50 %.2f ms  p99 %.2f ms  max %.2f ms  (%d of %d did "
        "not reach a position)\n",
        name, Percentile(figures->block, 0.5), Percentile(figures->block, 0.99),
        Percentile(figures->block, 1.0), figures->notPlaying, deletions);
    goals.Check(Percentile(figures->block, 1.0) <= 500,
                std::string(name) + ": every deletion holds the UI thread at most 500 ms");
  }
  return goals.ExitStatus();
}
