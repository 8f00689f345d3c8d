// A player with the installed libvlc against a media server that the test starts on
// 127.0.0.1 (media_server.py), with the times of its events, its calls and the longest
// stretch in which the user-interface thread ran no event.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "RealPlayerFixture.h"
#include "tests/support/FreePort.h"

namespace MardelNetworkTest {

using namespace Mardel;
using MardelPlayerTest::WaitFor;
using std::chrono::milliseconds;

// Play waits up to 1000 ms for playback; Stop and destruction wait up to 1000 ms for the
// media player to stop; each gets 500 ms for the rest of its work on a loaded machine.
constexpr qint64 kPlayBound = 1000 + 500;
constexpr qint64 kStopBound = 1000 + 500;
constexpr qint64 kDestroyBound = 1000 + 50 + 500;
constexpr int kClipSeconds = 10;

// A 10 s MPEG-TS clip of about 1.5 Mbit/s: 400 KB of it play for about 2 s.
inline QString NetworkClip() {
  return MardelPlayerTest::SampleClip(MardelSamples::kNetwork640x360_10s_ts);
}

inline QString Http(int port) { return QString("http://127.0.0.1:%1/clip.ts").arg(port); }

using MardelTest::FreePort;

class NetworkPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, 400, 300);
    player = new TMardelPlayer(window.get());
    player->SetBounds(10, 10, 320, 240);
    player->OnMediaPlayerPlaying = [this](QObject*) { Note("playing"); };
    player->OnMediaPlayerEndReached = [this](QObject*) { Note("end"); };
    player->OnMediaPlayerEncounteredError = [this](QObject*) { Note("error"); };
    player->OnMediaPlayerStopped = [this](QObject*) { Note("stopped"); };
    player->OnMediaPlayerVideoOutChanged = [this](QObject*, std::int32_t count) {
      if (count > 0) Note("video");
    };
    window->show();
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }, milliseconds(2000)));
    clock.start();
    last = 0;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [this] {
      const qint64 now = clock.elapsed();
      if (now - last > longestGap) {
        longestGap = now - last;
        longestGapEnd = now - playStart;
      }
      last = now;
    });
    ticker.start();
  }
  void TearDown() override {
    if (player != nullptr) Destroy();
    ticker.stop();
    window.reset();
    if (server.state() != QProcess::NotRunning) {
      server.kill();
      server.waitForFinished(2000);
    }
    std::printf("%s: events", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const auto& [name, at] : first) std::printf(" %s %lld ms", name.c_str(), at);
    std::printf("; play %lld ms, stop %lld ms, destroy %lld ms; longest UI gap %lld ms\n", playTook,
                stopTook, destroyTook, longestGap);
  }

  void Options(const QStringList& extra) {
    TStringList options;
    options.Add("--aout=adummy");
    for (const QString& option : extra) options.Add(option.toStdString());
    player->SetStartOptions(options);
  }
  // Starts media_server.py with the arguments; the port it announces, 0 when none.
  int StartServer(const QStringList& arguments) {
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(MARDEL_PYTHON, QStringList{MARDEL_MEDIA_SERVER} + arguments);
    if (!server.waitForStarted(5000)) return 0;
    if (!server.canReadLine() && !server.waitForReadyRead(5000)) return 0;
    const QByteArray line = server.readLine().trimmed();
    return line.startsWith("port ") ? line.mid(5).toInt() : 0;
  }
  // Serves the network clip over HTTP in the server's mode, the arguments after the clip, and
  // plays it with the options until the playing event.
  void PlayServedClip(const QString& mode, const QStringList& after,
                      const QStringList& options = {}) {
    Options(options);
    const QString clip = NetworkClip();
    ASSERT_FALSE(clip.isEmpty());
    const int port = StartServer(QStringList{mode, clip} + after);
    ASSERT_NE(port, 0);
    Play(Http(port));
    ASSERT_TRUE(WaitForEvent("playing", 5000)) << "state " << player->GetState();
  }
  void Play(const QString& mrl) {
    playStart = clock.elapsed();
    player->Play(mrl);
    playTook = clock.elapsed() - playStart;
    EXPECT_LE(playTook, kPlayBound);
  }
  void StopPlayer() {
    const qint64 start = clock.elapsed();
    player->Stop();
    stopTook = clock.elapsed() - start;
    EXPECT_LE(stopTook, kStopBound);
  }
  void Destroy() {
    const qint64 start = clock.elapsed();
    delete player;
    player = nullptr;
    destroyTook = clock.elapsed() - start;
    EXPECT_LE(destroyTook, kDestroyBound);
  }
  // Runs the event loop until the event came (true) or the time is up.
  bool WaitForEvent(const std::string& name, qint64 limit) {
    return WaitFor([&] { return first.count(name) != 0; }, milliseconds(limit));
  }
  // Waits until the play time stays the same for the stretch: the stream gives no more.
  bool WaitForStandstill(qint64 stretch, qint64 limit) {
    std::int64_t seen = -1;
    qint64 since = clock.elapsed();
    return WaitFor(
        [&] {
          const std::int64_t now = player->GetTime();
          if (now != seen) {
            seen = now;
            since = clock.elapsed();
          }
          return now > 0 && clock.elapsed() - since >= stretch;
        },
        milliseconds(limit));
  }
  // The UI thread's events must never wait longer than the longest bounded call.
  void ExpectUiNeverBlockedBeyondTheWaits() const {
    EXPECT_LE(longestGap, std::max({kPlayBound, kStopBound, kDestroyBound}));
  }
  int Count(const std::string& name) const {
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
  }

  std::unique_ptr<QWidget> window;
  TMardelPlayer* player = nullptr;  // owned by the window until destroyed
  QProcess server;
  QElapsedTimer clock;
  QTimer ticker;
  qint64 last = 0;
  qint64 longestGap = 0;
  qint64 longestGapEnd = 0;  // after the play request
  qint64 playStart = 0;
  qint64 playTook = -1;
  qint64 stopTook = -1;
  qint64 destroyTook = -1;
  std::map<std::string, qint64> first;  // each event's first arrival after the play request
  std::map<std::string, int> counts;

 private:
  void Note(const std::string& name) {
    ++counts[name];
    first.emplace(name, clock.elapsed() - playStart);
  }
};

}  // namespace MardelNetworkTest
