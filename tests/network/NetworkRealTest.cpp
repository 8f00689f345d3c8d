// Faults of real network servers on 127.0.0.1 met by the player with the installed libvlc:
// each ends in the event or state libvlc gives within a bound, Stop and destruction stay
// within their waits, and the user-interface thread goes on handling events.
#include "NetworkFixture.h"
#include "player/multimedia/MediaPlayer.h"

namespace MardelNetworkTest {
namespace {

// A refused connection, a 404 answer and an answer that is no HTTP: an error event.
struct FailingCase {
  const char* name;
  QStringList server;  // empty: nothing listens
};

void PrintTo(const FailingCase& c, std::ostream* out) { *out << c.name; }

class FailingServer : public NetworkPlayer, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingServer, RaisesTheErrorEventAndStopsInBound) {
  Options({});
  const FailingCase& c = GetParam();
  const int port = c.server.isEmpty() ? FreePort(SOCK_STREAM) : StartServer(c.server);
  ASSERT_NE(port, 0);
  Play(Http(port));
  EXPECT_TRUE(WaitForEvent("error", 5000)) << "state " << player->GetState();
  // libvlc reports the ended input after its error.
  const int state = player->GetState();
  EXPECT_TRUE(state == libvlc_Error || state == libvlc_Ended) << state;
  EXPECT_EQ(Count("end"), 0);
  EXPECT_EQ(Count("playing"), 0);
  StopPlayer();
  Destroy();
  ExpectUiNeverBlockedBeyondTheWaits();
}

INSTANTIATE_TEST_SUITE_P(Http, FailingServer,
                         ::testing::Values(FailingCase{"Refused", {}},
                                           FailingCase{"NotFound", {"http-404"}},
                                           FailingCase{"GarbageHeaders", {"http-garbage"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkPlayer, HttpStreamCutMidPlayEndsWithEndReached) {
  ASSERT_NO_FATAL_FAILURE(PlayServedClip("http-cut", {"400000"}));
  EXPECT_TRUE(WaitForEvent("end", 10000)) << "state " << player->GetState();
  EXPECT_EQ(Count("error"), 0);
  EXPECT_EQ(player->GetState(), libvlc_Ended);
  StopPlayer();
  Destroy();
  ExpectUiNeverBlockedBeyondTheWaits();
}

// libvlc raises nothing while a stream stalls: the player stays "playing" with the time
// standing still, and Stop and destruction still return within their waits.
TEST_F(NetworkPlayer, HttpStreamStalledMidPlayStaysPlayingAndStopsInBound) {
  ASSERT_NO_FATAL_FAILURE(PlayServedClip("http-stall", {"400000", "60"}));
  ASSERT_TRUE(WaitForStandstill(1500, 10000)) << "time " << player->GetTime();
  EXPECT_EQ(player->GetState(), libvlc_Playing);
  EXPECT_EQ(Count("end"), 0);
  EXPECT_EQ(Count("error"), 0);
  StopPlayer();
  EXPECT_TRUE(WaitForEvent("stopped", 2000));
  Destroy();
  ExpectUiNeverBlockedBeyondTheWaits();
}

// MediaPlayer calls a stall StalledMedia (libvlc raises nothing for it) and BufferedMedia once
// data flows again.
TEST_F(NetworkPlayer, MediaPlayerStatusIsStalledWhileTheStreamStallsAndBufferedAfter) {
  const QString clip = NetworkClip();
  ASSERT_FALSE(clip.isEmpty());
  const int port = StartServer({"http-stall", clip, "400000", "6"});
  ASSERT_NE(port, 0);
  Mardel::MediaPlayer media;
  std::vector<Mardel::MediaPlayer::MediaStatus> statuses;
  QObject::connect(&media, &Mardel::MediaPlayer::mediaStatusChanged,
                   [&](Mardel::MediaPlayer::MediaStatus status) { statuses.push_back(status); });
  media.setSource(QUrl(Http(port)));
  media.play();
  ASSERT_TRUE(WaitFor([&] { return media.playbackState() == Mardel::MediaPlayer::PlayingState; },
                      milliseconds(5000)));
  EXPECT_TRUE(WaitFor([&] { return media.mediaStatus() == Mardel::MediaPlayer::StalledMedia; },
                      milliseconds(10000)));
  EXPECT_EQ(media.playbackState(), Mardel::MediaPlayer::PlayingState);
  EXPECT_TRUE(WaitFor([&] { return media.mediaStatus() == Mardel::MediaPlayer::BufferedMedia; },
                      milliseconds(10000)));
  media.stop();
}

// When data flows again after a stall, the time moves on and the stream plays to its end.
// The rest of the stream comes at once: libvlc's stop, which returns once its decoders have
// let go of what they hold, then takes about its network caching (850 ms of the default
// 1000 here), and more on a loaded machine. A smaller caching keeps the stop's own wait the
// larger part of what is measured.
TEST_F(NetworkPlayer, HttpStreamPlaysOnWhenTheStallEnds) {
  ASSERT_NO_FATAL_FAILURE(PlayServedClip("http-stall", {"400000", "4"}, {"--network-caching=300"}));
  ASSERT_TRUE(WaitForStandstill(1000, 8000)) << "time " << player->GetTime();
  const std::int64_t stalledAt = player->GetTime();
  EXPECT_TRUE(WaitFor([&] { return player->GetTime() > stalledAt + 1000; }, milliseconds(10000)))
      << "time " << player->GetTime() << ", stalled at " << stalledAt;
  EXPECT_EQ(Count("error"), 0);
  StopPlayer();
  Destroy();
  ExpectUiNeverBlockedBeyondTheWaits();
}

// An RTSP server (RTP interleaved on TCP) that goes away mid-play. Debian's libvlc has no
// live555 client: its only RTSP reader speaks to RealServer, so a standard server gives the
// error event at once.
TEST_F(NetworkPlayer, RtspServerEndingMidPlayEndsThePlayback) {
  const bool live555 = QFile::exists(QString::fromStdString(LibvlcDirectory) +
                                     "/vlc/plugins/access/liblive555_plugin.so");
  Options(live555 ? QStringList{"--rtsp-tcp"} : QStringList{});
  const QString clip = NetworkClip();
  ASSERT_FALSE(clip.isEmpty());
  const int port = StartServer({"rtsp-end", clip, "3"});
  ASSERT_NE(port, 0);
  Play(QString("rtsp://127.0.0.1:%1/clip.ts").arg(port));
  if (live555) {
    ASSERT_TRUE(WaitForEvent("playing", 5000)) << "state " << player->GetState();
    EXPECT_TRUE(WaitForEvent("video", 5000));
    EXPECT_TRUE(WaitFor([&] { return Count("end") + Count("error") > 0; }, milliseconds(15000)))
        << "state " << player->GetState();
  } else {
    EXPECT_TRUE(WaitForEvent("error", 5000)) << "state " << player->GetState();
    EXPECT_EQ(Count("end"), 0);
  }
  StopPlayer();
  Destroy();
  ExpectUiNeverBlockedBeyondTheWaits();
}

// An RTP sender over UDP that stops: libvlc waits for more without an event.
TEST_F(NetworkPlayer, RtpSenderThatStopsLeavesThePlayerWaitingAndStopsInBound) {
  Options({});
  const QString clip = NetworkClip();
  ASSERT_FALSE(clip.isEmpty());
  const int port = FreePort(SOCK_DGRAM);
  ASSERT_NE(port, 0);
  Play(QString("rtp://@127.0.0.1:%1").arg(port));
  ASSERT_NE(StartServer({"rtp-stop", clip, QString::number(port), "3"}), 0);
  ASSERT_TRUE(WaitForEvent("playing", 5000)) << "state " << player->GetState();
  // A live stream has no time here: its video output tells that pictures came.
  EXPECT_TRUE(WaitForEvent("video", 6000));
  // The sender ends when it stops sending.
  ASSERT_TRUE(WaitFor([&] { return server.state() == QProcess::NotRunning; }, milliseconds(6000)));
  EXPECT_FALSE(WaitFor([&] { return Count("end") + Count("error") > 0; }, milliseconds(6000)));
  EXPECT_EQ(player->GetState(), libvlc_Playing);
  EXPECT_EQ(Count("end"), 0);
  EXPECT_EQ(Count("error"), 0);
  StopPlayer();
  Destroy();
  ExpectUiNeverBlockedBeyondTheWaits();
}

}  // namespace
}  // namespace MardelNetworkTest
