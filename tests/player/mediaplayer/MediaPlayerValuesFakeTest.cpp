// Hostile values given to a MediaPlayer against the fake libvlc: NaN and infinities, positions
// outside the media, MRLs with a NUL inside, and invalid UTF-16 converted as TMardelPlayer
// converts it.
#include <QSignalSpy>
#include <QWidget>
#include <limits>

#include "player/classic/MardelPlayerUnit.h"
#include "player/core/PlayerCore_p.h"
#include "tests/player/mediaplayer/MediaPlayerFakeFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;

// Builds a zeroed event of the given type. The value is used for length and time events only and
// ignored otherwise, so Event(libvlc_MediaPlayerPlaying) needs none.
libvlc_event_t Event(int type, std::int64_t value = 0) {
  libvlc_event_t event{};
  event.type = type;
  if (type == libvlc_MediaPlayerLengthChanged)
    event.u.media_player_length_changed.new_length = value;
  if (type == libvlc_MediaPlayerTimeChanged) event.u.media_player_time_changed.new_time = value;
  return event;
}

class Values : public MediaPlayerFake {
 protected:
  // Raises the events on another thread, through the event manager of the newest media player, so
  // Start must have run first. The join and the delivery of posted events let a test check the
  // player's state on the next line.
  void Raise(const std::vector<libvlc_event_t>& events) {
    fake->RaiseOnThread(fake->ObjectsOf("media_player").back()->eventManager, events);
    fake->Join();
    QCoreApplication::sendPostedEvents();
  }
  // Waits until the worker ran what was posted before.
  void Settle(MP& player) {
    // Counted before the change, so that a call the worker makes at once is not missed. The new
    // volume lies on the other side of 0.5 from the current one and so always differs from it: 0
    // becomes 0.75, 2 becomes 0.25.
    const std::size_t before = Count("libvlc_audio_set_volume");
    player.setVolume(player.volume() > 0.5f ? 0.25f : 0.75f);
    ASSERT_TRUE(
        WaitFor([&] { return Count("libvlc_audio_set_volume") > before; }, milliseconds(5000)));
  }
};

TEST_F(Values, RateAndVolumeRefuseNaNAndClampInfinities) {
  MP player;
  Start(player);
  Raise({Event(libvlc_MediaPlayerPlaying)});
  ASSERT_EQ(player.playbackState(), MP::PlayingState);
  const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
  const qreal inf = std::numeric_limits<qreal>::infinity();
  QSignalSpy rates(&player, &MP::playbackRateChanged);
  QSignalSpy volumes(&player, &MP::volumeChanged);
  // NaN is unequal even to itself, so a plain comparison with the current rate would take each of
  // the two calls for a change.
  player.setPlaybackRate(nan);
  player.setPlaybackRate(nan);
  player.setVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(rates.size(), 0);
  EXPECT_EQ(volumes.size(), 0);
  EXPECT_EQ(player.playbackRate(), 1.0);
  EXPECT_EQ(player.volume(), 1.0f);
  struct Case {
    qreal rate;
    qreal expected;
  };
  // Rates are held to 0.01 to 10: both infinities, zero, a negative and a huge finite rate end at
  // a bound, while 2.5 passes unchanged.
  for (const Case& c : {Case{inf, 10.0}, Case{-inf, 0.01}, Case{0, 0.01}, Case{-3, 0.01},
                        Case{1e300, 10.0}, Case{2.5, 2.5}}) {
    player.setPlaybackRate(c.rate);
    EXPECT_EQ(player.playbackRate(), c.expected) << c.rate;
  }
  player.setVolume(std::numeric_limits<float>::infinity());
  EXPECT_EQ(player.volume(), 2.0f);
  player.setVolume(-std::numeric_limits<float>::infinity());
  EXPECT_EQ(player.volume(), 0.0f);
  Settle(player);
  // What reached libvlc is checked as well as what the getter says. NaN fails both comparisons, so
  // it could not slip through here either.
  for (const auto& call : fake->CallsOf("libvlc_media_player_set_rate")) {
    const double rate = std::stod(call.args[1]);
    EXPECT_TRUE(rate >= 0.01 && rate <= 10.0) << call.args[1];
  }
  player.stop();
}

// play(); pause(); setPosition(10400) on a 5 s clip whose length comes later: the position
// holds at the end, also when libvlc reports a time past it.
TEST_F(Values, PositionStaysWithinTheDuration) {
  MP player;
  Start(player);
  Raise({Event(libvlc_MediaPlayerPlaying)});
  player.pause();
  Raise({Event(libvlc_MediaPlayerPaused)});
  QSignalSpy positions(&player, &MP::positionChanged);
  player.setPosition(-20);
  EXPECT_EQ(player.position(), 0);
  // The lowest 64-bit value has no positive counterpart, so negating it on the way to the clamp
  // would overflow.
  player.setPosition(std::numeric_limits<qint64>::min());
  EXPECT_EQ(player.position(), 0);
  // No length is known yet, so 10400 lies within no known limit. The length event of 5000 then has
  // to pull the position back to 5000 by itself.
  player.setPosition(10400);
  Raise({Event(libvlc_MediaPlayerLengthChanged, 5000)});
  EXPECT_EQ(player.duration(), 5000);
  EXPECT_EQ(player.position(), 5000);
  Raise({Event(libvlc_MediaPlayerTimeChanged, 10415)});
  EXPECT_EQ(player.position(), 5000);
  player.setPosition(std::numeric_limits<qint64>::max());
  EXPECT_EQ(player.position(), 5000);
  for (const auto& signal : positions) {
    EXPECT_GE(signal[0].toLongLong(), 0);
    // The bound is 10400 and not 5000, because a position signalled before the length arrived may
    // still be the requested one.
    EXPECT_LE(signal[0].toLongLong(), 10400);
  }
  // libvlc is given no time before the start, and none past the end once the end is known.
  Settle(player);
  const auto seeks = fake->CallsOf("libvlc_media_player_set_time");
  ASSERT_FALSE(seeks.empty());
  for (const auto& call : seeks) EXPECT_GE(std::stoll(call.args[1]), 0) << call.args[1];
  // The last seek asked for the largest 64-bit value and reaches libvlc as the end of the clip.
  // Earlier seeks may lie past 5000, as the length was unknown then.
  EXPECT_EQ(seeks.back().args[1], "5000");
  player.stop();
}

// A C string ends at its first NUL, so libvlc would open /clips/clip4.mp4 instead of the source
// given. Both a file URL and one without a scheme must give exactly one error and make no media.
TEST_F(Values, NulInsideTheSourceIsRefusedWithItsText) {
  const QString nul(QChar(u'\0'));
  for (const QUrl& source : {QUrl::fromLocalFile("/clips/clip4.mp4" + nul + "/../../etc/passwd"),
                             QUrl("/clips/clip4.mp4" + nul + "x")}) {
    SCOPED_TRACE(source.toString().toStdString());
    MP player;
    QSignalSpy errors(&player, &MP::errorOccurred);
    player.setSource(source);
    player.play();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].value<MP::Error>(), MP::ResourceError);
    EXPECT_EQ(errors[0][1].toString(), QString::fromLatin1(kNulInMrlText));
    EXPECT_EQ(player.playbackState(), MP::StoppedState);
  }
  EXPECT_TRUE(fake->CallsOf("libvlc_media_new_path").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_new_location").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_play").empty());
}

// A lone surrogate reaches libvlc as U+FFFD from both players.
TEST_F(Values, InvalidUtf16BecomesTheReplacementCharacterInBothPlayers) {
  // Neither surrogate has its partner beside it: the high one is followed by "b", the low one by a
  // dot.
  const QString path = QString("/clips/a") + QChar(0xD800) + "b" + QChar(0xDC00) + ".mp4";
  // EF BF BD is U+FFFD in UTF-8. The literal is split before "b", which is a hex digit and would
  // otherwise be read as part of the \xBD escape.
  const std::string expected =
      "/clips/a\xEF\xBF\xBD"
      "b\xEF\xBF\xBD.mp4";
  {
    MP player;
    Start(player, QUrl::fromLocalFile(path).toString());
  }
  // Copied before the classic player makes its own media, which is then the last in the list.
  const std::string fromMediaPlayer = fake->ObjectsOf("media").back()->text;
  QWidget window;
  auto* classic = new TMardelPlayer(&window);
  classic->Play(path);
  const std::string fromClassic = fake->ObjectsOf("media").back()->text;
  EXPECT_EQ(fromMediaPlayer, expected);
  EXPECT_EQ(fromClassic, expected);
}

}  // namespace
}  // namespace MardelPlayerTest
