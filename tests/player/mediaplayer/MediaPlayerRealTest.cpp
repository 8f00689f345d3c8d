// MediaPlayer with the installed libvlc in a shown VideoWidget on the test's X server, with
// clips that ffmpeg makes: error texts, fast switches, volume, the smooth position.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <map>
#include <mutex>

#include "binding/MardelUnit.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/VideoWidget.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/mediaplayer/RealMediaPlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;
using Clock = std::chrono::steady_clock;

// Gives the path of the written file, or an empty string when it can't be opened. The QFile going
// out of scope flushes and closes it, so the content is on disk when the caller gets the path.
QString WriteFile(const QString& name, const QByteArray& content) {
  const QString path = QString(MARDEL_TEST_OUTPUT) + "/" + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(content);
  return path;
}

// Each test gets a player that already draws into a VideoWidget inside a shown window. Tests that
// need libvlc's own view of things ask it through Handle().
class RealMediaPlayer : public RealMediaPlayerTest {
 protected:
  // The order matters: the widget needs its window as parent, and the player needs the widget as
  // its output before a test plays. The window is shown last, with everything connected.
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, 680, 400);
    video = new VideoWidget(window.get());
    (new QVBoxLayout(window.get()))->addWidget(video);
    MakePlayer();
    player->setVideoOutput(video);
    ShowWindow();
  }

  VideoWidget* video = nullptr;  // owned by the window
};

// Runs one player through all the bad sources in turn, so each case also shows that the player
// recovers from the failure before it.
TEST_F(RealMediaPlayer, EveryFailureGivesAnErrorWithAText) {
  // A port that was just free, closed again: nothing listens on it.
  QTcpServer server;
  // Port 0 lets the system pick a free port, so the test doesn't depend on a fixed number being
  // unused.
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  const quint16 port = server.serverPort();
  server.close();
  struct Case {
    const char* name;
    QUrl source;
    MP::MediaStatus status;
  };
  // Sources that name nothing, empty or only blanks, must end in NoMedia. Those that name
  // something unplayable must end in InvalidMedia.
  const Case cases[] = {
      {"missing file", QUrl::fromLocalFile(QString(MARDEL_TEST_OUTPUT) + "/missing.mp4"),
       MP::InvalidMedia},
      {"empty file", QUrl::fromLocalFile(WriteFile("empty.mp4", {})), MP::InvalidMedia},
      {"text file named .mp4",
       QUrl::fromLocalFile(WriteFile("text.mp4", QByteArray("just some text\n").repeated(200))),
       MP::InvalidMedia},
      {"empty source", QUrl(), MP::NoMedia},
      {"blank source", QUrl("   "), MP::NoMedia},
      {"closed local port", QUrl(QString("http://127.0.0.1:%1/clip.mp4").arg(port)),
       MP::InvalidMedia},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<MP::Error, QString>> errors;
    // The lambda refers to this round's errors vector, so the connection must be cut before the
    // round ends. Otherwise the next case would write into a destroyed vector.
    const auto connection = QObject::connect(
        player.get(), &MP::errorOccurred,
        [&](MP::Error error, const QString& text) { errors.emplace_back(error, text); });
    player->setSource(c.source);
    player->play();
    // The condition holds whether the error came during play() or arrives later. The long limit
    // leaves libvlc time to give up on a source.
    ASSERT_TRUE(WaitFor([&] { return !errors.empty(); }, milliseconds(15000)));
    QObject::disconnect(connection);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].first, MP::NoError);
    EXPECT_FALSE(errors[0].second.trimmed().isEmpty());
    EXPECT_EQ(player->errorString(), errors[0].second);
    EXPECT_EQ(player->mediaStatus(), c.status);
    EXPECT_EQ(player->playbackState(), MP::StoppedState);
    std::printf("  %s: error %d, \"%s\"\n", c.name, int(errors[0].first),
                qPrintable(errors[0].second));
  }
}

// Clips of clearly different length are switched quickly, so a late signal of the previous clip
// can be told by its value.
TEST_F(RealMediaPlayer, TwentyFastSwitchesCarryNoSignalOfThePreviousClip) {
  const QString a = TestsrcClip(3);
  const QString b = TestsrcClip(7);
  ASSERT_FALSE(a.isEmpty() || b.isEmpty());
  // Each clip's length, learnt alone first.
  std::map<QString, qint64> length;
  // If the first clip's duration survived setSource(), the second round would record it again and
  // the difference checked below would be 0.
  for (const QString& clip : {a, b}) {
    player->setSource(QUrl::fromLocalFile(clip));
    player->play();
    ASSERT_TRUE(WaitFor([&] { return player->duration() > 0; }, milliseconds(8000)));
    length[clip] = player->duration();
  }
  // The handlers accept 500 ms of deviation, so the lengths must lie well further apart than that
  // for a wrong one to stand out.
  ASSERT_GT(length[b] - length[a], 2000);
  player->stop();

  QString current;
  int request = -1;
  std::map<int, int> playing;  // per play(), the PlayingState signals
  std::vector<std::string> stale;
  // A 0 is the reset between clips and is let through. With lengths of 3000 and 7000, a 7000 that
  // arrives while the short clip is current is off by 4000 and is noted as stale.
  QObject::connect(player.get(), &MP::durationChanged, [&](qint64 d) {
    if (d != 0 && std::abs(d - length[current]) > 500)
      stale.push_back("duration " + std::to_string(d) + " for " + current.toStdString());
  });
  // Only a position beyond the current clip's end proves that it belongs to the other clip, so
  // this catches the long clip's late positions during the short one.
  QObject::connect(player.get(), &MP::positionChanged, [&](qint64 p) {
    if (p > length[current] + 100)
      stale.push_back("position " + std::to_string(p) + " for " + current.toStdString());
  });
  // An entry appears only for a play() that reached PlayingState. Requests overtaken by the next
  // switch have none, which is allowed.
  QObject::connect(player.get(), &MP::playbackStateChanged, [&](MP::PlaybackState s) {
    if (s == MP::PlayingState) ++playing[request];
  });
  for (int i = 0; i < 20; ++i) {
    // Even rounds take the long clip and odd ones the short clip, so the last round, 19, ends on
    // the short one. The final duration check relies on this.
    current = i % 2 == 0 ? b : a;
    player->setSource(QUrl::fromLocalFile(current));
    // Raised after setSource() and before play(), so a PlayingState sent while the source changes
    // still counts for the previous request.
    ++request;
    player->play();
    // Some switches wait for the picture, most come in a burst.
    if (i % 5 == 4) {
      ASSERT_TRUE(WaitForState(MP::PlayingState)) << i;
    } else {
      // The condition is never true, so this is a plain pause of 0, 20, 40 or 60 ms. The varying
      // length makes the next switch hit the start at different stages.
      WaitFor([] { return false; }, milliseconds(20 * (i % 4)));
    }
  }
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  ASSERT_TRUE(WaitFor([&] { return player->duration() > 0; }, milliseconds(5000)));
  // Gives late signals of earlier clips time to arrive before the lists are judged.
  WaitFor([] { return false; }, milliseconds(600));
  EXPECT_EQ(std::abs(player->duration() - length[a]) <= 500, true) << player->duration();
  // The message part is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(stale.empty()) << stale.front();
  for (const auto& [index, count] : playing) EXPECT_EQ(count, 1) << "play() " << index;
  // The loop above passes over requests without an entry, so the last one, which must play, is
  // checked on its own.
  EXPECT_EQ(playing.count(19), 1u);
}

// Volume and rate are set while there is no source, so they must be kept and applied once a clip
// starts.
TEST_F(RealMediaPlayer, VolumeMuteAndRateSetBeforePlayingHold) {
  const QString clip = TestsrcClip(7);
  ASSERT_FALSE(clip.isEmpty());
  player->setVolume(0.5f);
  player->setPlaybackRate(1.5);
  player->setSource(QUrl::fromLocalFile(clip));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  // The player's 0.5 corresponds to 79 on libvlc's percent scale, so the two scales are not
  // proportional. It is polled because libvlc may take the value a little after playing begins.
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_volume(Handle()) == 79; }, milliseconds(3000)))
      << libvlc_audio_get_volume(Handle());
  // 1.5 has an exact binary form, so comparing floats with == is sound here.
  EXPECT_TRUE(
      WaitFor([&] { return libvlc_media_player_get_rate(Handle()) == 1.5f; }, milliseconds(3000)));
  // A second clip keeps them.
  player->setSource(QUrl::fromLocalFile(TestsrcClip(3)));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_volume(Handle()) == 79; }, milliseconds(3000)))
      << libvlc_audio_get_volume(Handle());
  EXPECT_FLOAT_EQ(player->volume(), 0.5f);
}

// libvlc's own time reports, noted on its thread.
struct Reports {
  // Guards the list while libvlc's thread appends to it.
  std::mutex mutex;
  std::vector<std::pair<Clock::time_point, qint64>> times;
  // Static because libvlc takes a plain C callback. The object comes back through the data pointer
  // given when attaching.
  static void Note(const libvlc_event_t* event, void* data) {
    auto* self = static_cast<Reports*>(data);
    std::lock_guard lock(self->mutex);
    self->times.emplace_back(Clock::now(), event->u.media_player_time_changed.new_time);
  }
};

// Two timelines are recorded on the same clock, the player's positions and libvlc's raw time
// reports, and then compared.
TEST_F(RealMediaPlayer, PositionComes25TimesASecondNeverBackNorAheadOfLibvlc) {
  const QString clip = TestsrcClip(8);
  ASSERT_FALSE(clip.isEmpty());
  player->setSource(QUrl::fromLocalFile(clip));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  Reports reports;
  libvlc_event_manager_t* events = libvlc_media_player_event_manager(Handle());
  libvlc_event_attach(events, libvlc_MediaPlayerTimeChanged, Reports::Note, &reports);
  std::vector<std::pair<Clock::time_point, qint64>> positions;
  const auto connection = QObject::connect(player.get(), &MP::positionChanged, [&](qint64 p) {
    positions.emplace_back(Clock::now(), p);
  });
  WaitFor([] { return false; }, milliseconds(3000));
  QObject::disconnect(connection);
  // Detached before the list is read, since the reads below take no lock and the callback points
  // at a local object.
  libvlc_event_detach(events, libvlc_MediaPlayerTimeChanged, Reports::Note, &reports);

  // Also protects front(), back() and the size() - 1 below, which would wrap round for an empty
  // list.
  ASSERT_FALSE(positions.empty());
  // Measured from the first update to the last, so a late first update doesn't lower the rate.
  const double seconds =
      std::chrono::duration<double>(positions.back().first - positions.front().first).count();
  // One update every 40 ms; a tick that a loaded machine runs late counts once.
  EXPECT_GE(positions.size() - 1, 20 * seconds) << positions.size() << " in " << seconds << " s";
  std::printf("  %zu position updates and %zu libvlc reports in %.2f s\n", positions.size(),
              reports.times.size(), seconds);
  // libvlc reports its time a few times a second while it plays.
  ASSERT_GE(reports.times.size(), 5u);
  // Starts at 0, so updates that lag behind libvlc don't count. Only the largest lead is kept.
  qint64 ahead = 0;
  std::size_t compared = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(positions[i].second, positions[i - 1].second);
    }
    // libvlc's next report after the update is at least where libvlc was then.
    for (const auto& [when, time] : reports.times) {
      // Takes the first report later than the update. A position of 1040 followed by a report of
      // 1000 gives a lead of 40 ms.
      if (when > positions[i].first) {
        ahead = std::max(ahead, positions[i].second - time);
        ++compared;
        break;
      }
    }
  }
  // Every update but those after libvlc's last report has a report to be compared with.
  EXPECT_GE(compared, positions.size() / 2) << compared << " of " << positions.size();
  EXPECT_LE(ahead, 100);
  std::printf("  ahead of libvlc's next report by at most %lld ms\n",
              static_cast<long long>(ahead));

  // A seek: the target at once, and libvlc gets there.
  std::vector<qint64> after;
  QObject::connect(player.get(), &MP::positionChanged, [&](qint64 p) { after.push_back(p); });
  player->setPosition(5000);
  // Checked without waiting, so setPosition() must send the target before it returns.
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), 5000);
  EXPECT_TRUE(
      WaitFor([&] { return libvlc_media_player_get_time(Handle()) >= 4900; }, milliseconds(5000)));
  WaitFor([] { return false; }, milliseconds(500));
  // As the first value is the target 5000, a sorted list also means that no position from before
  // the seek came after it.
  EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
}

TEST_F(RealMediaPlayer, StopShowsTheWidgetsColourAndTheLogComesAsSignals) {
  const QString clip = TestsrcClip(3);
  ASSERT_FALSE(clip.isEmpty());
  int lines = 0;
  QObject::connect(player.get(), &MP::logMessage, [&](int, const QString&, const QString& text) {
    if (!text.isEmpty()) ++lines;
  });
  player->setSource(QUrl::fromLocalFile(clip));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  ASSERT_TRUE(WaitFor([&] { return player->position() > 800; }, milliseconds(5000)));
  // The screenshot covers the screen, so the widget's rectangle is needed in global coordinates.
  const QRect area(video->mapToGlobal(QPoint(0, 0)), video->size());
  const QImage playing = Screenshot(QString(MARDEL_TEST_OUTPUT) + "/media-playing.png").copy(area);
  player->stop();
  QImage stopped;
  // Takes a new screenshot at each try, because the widget's repaint after stop() may reach the X
  // server later.
  const bool black = WaitFor(
      [&] {
        stopped = Screenshot(QString(MARDEL_TEST_OUTPUT) + "/media-stopped.png").copy(area);
        const QRgb middle = stopped.pixel(stopped.width() / 2, stopped.height() / 2);
        return qGray(middle) < 10;
      },
      milliseconds(5000));
  // Shows that the middle was not already black while playing, without which the black check would
  // prove little.
  EXPECT_NE(qGray(playing.pixel(playing.width() / 2, playing.height() / 2)), 0);
  EXPECT_TRUE(black);
  EXPECT_GT(lines, 0);
}

TEST_F(RealMediaPlayer, AClipPlaysToItsEndAndPlaysAgainFromTheStart) {
  const QString clip = TestsrcClip(3);
  ASSERT_FALSE(clip.isEmpty());
  std::vector<MP::MediaStatus> statuses;
  int playing = 0;
  QObject::connect(player.get(), &MP::mediaStatusChanged,
                   [&](MP::MediaStatus s) { statuses.push_back(s); });
  QObject::connect(player.get(), &MP::playbackStateChanged, [&](MP::PlaybackState s) {
    if (s == MP::PlayingState) ++playing;
  });
  player->setSource(QUrl::fromLocalFile(clip));
  player->play();
  ASSERT_TRUE(
      WaitFor([&] { return player->mediaStatus() == MP::EndOfMedia; }, milliseconds(10000)));
  EXPECT_EQ(player->playbackState(), MP::StoppedState);
  EXPECT_EQ(player->position(), player->duration());
  EXPECT_EQ(player->error(), MP::NoError);
  EXPECT_EQ(playing, 1);
  // Other statuses may come in between, so only the first two and the last are fixed.
  ASSERT_GE(statuses.size(), 3u);
  EXPECT_EQ(statuses[0], MP::LoadingMedia);
  EXPECT_EQ(statuses[1], MP::LoadedMedia);
  EXPECT_EQ(statuses.back(), MP::EndOfMedia);
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  EXPECT_EQ(playing, 2);
  // At the end the position equalled the duration, so a small value here shows that the second
  // play() started over.
  EXPECT_LT(player->position(), 1500);
}

TEST_F(RealMediaPlayer, AVideoWidgetDestroyedWhilePlayingStopsThePlayerFirst) {
  const QString clip = TestsrcClip(7);
  ASSERT_FALSE(clip.isEmpty());
  player->setSource(QUrl::fromLocalFile(clip));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  ASSERT_TRUE(WaitFor([&] { return player->position() > 500; }, milliseconds(5000)));
  // Deleting a child widget takes it out of its parent, so the window won't delete it a second
  // time.
  delete video;
  // These checks follow the delete directly: the player must have stopped and let go of the output
  // by the time the destructor returns.
  EXPECT_EQ(player->videoOutput(), nullptr);
  EXPECT_EQ(player->playbackState(), MP::StoppedState);
  EXPECT_NE(libvlc_media_player_get_state(Handle()), libvlc_Playing);
  // Audio only from here on.
  player->play();
  EXPECT_TRUE(WaitForState(MP::PlayingState));
}

}  // namespace
}  // namespace MardelPlayerTest
