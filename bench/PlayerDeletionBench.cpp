// How long deleting a playing MediaPlayer holds the user-interface thread: local clips, and
// a remote stream that stalls after its first bytes (libvlc still opening or buffering it).
//   player_deletion_bench [deletions of each kind]   (100, so 200 in all)
// Prints p50, p99 and the longest delete of each kind.
#include <QElapsedTimer>
#include <QProcess>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchStage.h"
#include "classes/StringList.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/VideoWidget.h"

namespace {

using Mardel::MediaPlayer;

// Runs the event loop until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void Print(const char* kind, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double share) {
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * ms.size()))];
  };
  std::printf("%-28s %4zu deletions: p50 %7.1f ms, p99 %7.1f ms, max %7.1f ms\n", kind, ms.size(),
              at(0.5), at(0.99), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int each = argc >= 2 ? std::atoi(argv[1]) : 100;
  BenchStage stage(argv, Mardel::initialize, 480, 300);
  if (!stage.Started()) return 1;
  const std::string clip = MardelSamples::kTone320x180_5s;
  const std::string stream = MardelSamples::kNetwork640x360_10s_ts;
  if (!HaveClip(clip.c_str()) || !HaveClip(stream.c_str())) return 1;

  // A server that sends 100 kB, then holds the connection open without a byte.
  QProcess server;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MARDEL_SERVER_LIFETIME", "3600");
  server.setProcessEnvironment(environment);
  server.start("python3", {MARDEL_MEDIA_SERVER, "http-stall", QString::fromStdString(stream),
                           "100000", "3600"});
  if (!server.waitForReadyRead(5000)) return 1;
  const QString line = QString::fromLatin1(server.readLine()).trimmed();
  const QString remote = "http://127.0.0.1:" + line.section(' ', 1) + "/clip.ts";

  auto* video = new Mardel::VideoWidget(&stage.Window());
  (new QVBoxLayout(&stage.Window()))->addWidget(video);
  QCoreApplication::processEvents();

  struct Kind {
    const char* name;
    QUrl source;
    bool playing;  // waits for PlayingState, else for the request to reach libvlc
  };
  const Kind kinds[] = {
      {"local clip, playing", QUrl::fromLocalFile(QString::fromStdString(clip)), true},
      {"remote stream, stalled", QUrl(remote), false}};
  for (const Kind& kind : kinds) {
    std::vector<double> times;
    for (int i = 0; i < each; ++i) {
      auto* player = new MediaPlayer;
      Mardel::TStringList& options = *Mardel::MediaPlayerPrivate::Of(*player).Core().FStartOptions;
      options.Add("--aout=alsa");
      options.Add("--alsa-audio-device=null");
      player->setVideoOutput(video);
      player->setSource(kind.source);
      player->play();
      if (kind.playing)
        WaitUntil([&] { return player->playbackState() == MediaPlayer::PlayingState; }, 5000);
      else
        WaitUntil([&] { return player->mediaStatus() != MediaPlayer::LoadedMedia; }, 5000);
      // Up to 300 ms more: the first pictures, or libvlc reading the stalled stream.
      QElapsedTimer pause;
      pause.start();
      WaitUntil([&] { return pause.elapsed() > 100 + (i * 37) % 200; }, 1000);
      QElapsedTimer clock;
      clock.start();
      delete player;
      times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    Print(kind.name, times);
  }
  server.kill();
  server.waitForFinished();
  return 0;
}
