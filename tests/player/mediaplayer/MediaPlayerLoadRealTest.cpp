// MediaPlayer's behaviour before and around play() with the installed libvlc, as Qt's
// QMediaPlayer behaves: the load ahead of play, values known on LoadedMedia, a position kept
// while stopped, pause from stopped with a picture at the sink, play after the end, unloading,
// loops, settings held across media and a QIODevice source.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QSize>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <atomic>
#include <memory>

#include "binding/MardelUnit.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/mediaplayer/RealMediaPlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;

using LoadMediaPlayer = SinkMediaPlayerTest;

// One player goes through load, the same URL again, play and unload, so the signal counts add up
// along the way. The spies are connected before setSource() so that the first LoadingMedia is seen
// too.
TEST_F(LoadMediaPlayer, SetSourceLoadsTheMediaWithoutPlayingIt) {
  const QString clip = TestsrcClip(3);
  ASSERT_FALSE(clip.isEmpty());
  std::vector<MP::MediaStatus> statuses;
  QObject::connect(player.get(), &MP::mediaStatusChanged,
                   [&](MP::MediaStatus s) { statuses.push_back(s); });
  QSignalSpy sources(player.get(), &MP::sourceChanged);
  QSignalSpy states(player.get(), &MP::playbackStateChanged);
  QSignalSpy tracks(player.get(), &MP::tracksChanged);
  player->setSource(QUrl::fromLocalFile(clip));
  // At once, before any event: loading.
  EXPECT_EQ(player->mediaStatus(), MP::LoadingMedia);
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  // The whole list is compared, so an extra or repeated status fails as well as a missing one.
  EXPECT_EQ(statuses, (std::vector<MP::MediaStatus>{MP::LoadingMedia, MP::LoadedMedia}));
  EXPECT_NEAR(player->duration(), 3000, 200);
  EXPECT_TRUE(player->isSeekable());
  EXPECT_TRUE(player->hasAudio());
  EXPECT_TRUE(player->hasVideo());
  ASSERT_EQ(player->videoTracks().size(), 1);
  ASSERT_EQ(player->audioTracks().size(), 1);
  EXPECT_TRUE(player->subtitleTracks().isEmpty());
  EXPECT_EQ(player->videoTracks()[0].value(QMediaMetaData::Resolution).toSize(), QSize(320, 240));
  EXPECT_DOUBLE_EQ(player->videoTracks()[0].value(QMediaMetaData::VideoFrameRate).toDouble(), 25);
  EXPECT_EQ(
      player->audioTracks()[0].value(QMediaMetaData::AudioCodec).value<QMediaFormat::AudioCodec>(),
      QMediaFormat::AudioCodec::AAC);
  // The tracks in use are known before play(): the first of each type, and -1 for subtitles
  // because the clip has none.
  EXPECT_EQ(player->activeAudioTrack(), 0);
  EXPECT_EQ(player->activeVideoTrack(), 0);
  EXPECT_EQ(player->activeSubtitleTrack(), -1);
  EXPECT_EQ(player->metaData().value(QMediaMetaData::Duration).toLongLong(), player->duration());
  EXPECT_GE(tracks.size(), 1);
  EXPECT_EQ(sources.size(), 1);
  // No state change and no frame at the sink: loading must not play the clip, not even briefly.
  EXPECT_TRUE(states.isEmpty());
  EXPECT_EQ(frames, 0);
  // libvlc's instance and media player are ready for play().
  EXPECT_NE(Handle(), nullptr);
  EXPECT_NE(libvlc_media_player_get_state(Handle()), libvlc_Playing);

  // The same URL again changes nothing.
  player->setSource(QUrl::fromLocalFile(clip));
  EXPECT_EQ(sources.size(), 1);
  EXPECT_EQ(player->mediaStatus(), MP::LoadedMedia);

  // An empty URL unloads: no media, stopped, no error, nothing known.
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  // Connected just before the unload, so an error that stopping the running media might raise is
  // caught.
  QSignalSpy errors(player.get(), &MP::errorOccurred);
  player->setSource(QUrl());
  EXPECT_EQ(sources.size(), 2);
  // The player's own values change within the call, so they are checked without waiting. libvlc
  // stops in its own time, which is why its state is waited for below.
  EXPECT_EQ(player->mediaStatus(), MP::NoMedia);
  EXPECT_EQ(player->playbackState(), MP::StoppedState);
  EXPECT_EQ(player->error(), MP::NoError);
  EXPECT_EQ(player->duration(), 0);
  EXPECT_FALSE(player->hasVideo());
  EXPECT_TRUE(player->audioTracks().isEmpty());
  EXPECT_TRUE(player->metaData().isEmpty());
  EXPECT_TRUE(WaitFor([&] { return libvlc_media_player_get_state(Handle()) != libvlc_Playing; },
                      milliseconds(3000)));
  // A fixed pause, as the condition never holds: late events of the unloaded media get the chance
  // to arrive and must change neither status nor error.
  WaitFor([] { return false; }, milliseconds(300));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(player->mediaStatus(), MP::NoMedia);
}

// Three starting points are checked: a position set after loading, the start again after stop(),
// and a position set after the end.
TEST_F(LoadMediaPlayer, APositionSetWhileStoppedIsWhereTheNextPlayStarts) {
  const QString clip = TestsrcClip(6);
  ASSERT_FALSE(clip.isEmpty());
  player->setSource(QUrl::fromLocalFile(clip));
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  player->setPosition(4000);
  EXPECT_EQ(player->position(), 4000);
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  std::vector<qint64> positions;
  // The positions reported are collected to show that none falls back towards 0 before libvlc has
  // reached the 4000 asked for.
  QObject::connect(player.get(), &MP::positionChanged, [&](qint64 p) { positions.push_back(p); });
  ASSERT_TRUE(
      WaitFor([&] { return libvlc_media_player_get_time(Handle()) > 0; }, milliseconds(5000)));
  // 200 ms below the target are allowed, as a seek need not land on the exact time. The checks at
  // 2800 below and 1800 in the device test use the same margin.
  EXPECT_GE(libvlc_media_player_get_time(Handle()), 3800);
  WaitFor([] { return false; }, milliseconds(400));
  for (qint64 p : positions) EXPECT_GE(p, 3800);
  // stop(): back to the start, still loaded.
  player->stop();
  EXPECT_EQ(player->position(), 0);
  EXPECT_EQ(player->mediaStatus(), MP::LoadedMedia);
  EXPECT_EQ(player->playbackState(), MP::StoppedState);
  // After the end a position set plays from there.
  player->setPosition(5000);
  player->play();
  // From 5000 in a clip of 6 seconds about one second is left, well within the 8 seconds allowed.
  ASSERT_TRUE(WaitForStatus(MP::EndOfMedia, 8000));
  player->setPosition(3000);
  // Setting a position leaves EndOfMedia at once; the next play() then starts at 3000 instead of
  // from the beginning.
  EXPECT_EQ(player->mediaStatus(), MP::LoadedMedia);
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  ASSERT_TRUE(
      WaitFor([&] { return libvlc_media_player_get_time(Handle()) > 0; }, milliseconds(5000)));
  EXPECT_GE(libvlc_media_player_get_time(Handle()), 2800);
}

// The player reports PausedState at once, but libvlc has to start and decode before there is a
// picture, so the frame and libvlc's own state are each waited for.
TEST_F(LoadMediaPlayer, PauseFromStoppedShowsTheFirstPictureAndHoldsIt) {
  const QString clip = TestsrcClip(6);
  ASSERT_FALSE(clip.isEmpty());
  player->setSource(QUrl::fromLocalFile(clip));
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  QSignalSpy states(player.get(), &MP::playbackStateChanged);
  player->pause();
  EXPECT_EQ(player->playbackState(), MP::PausedState);
  ASSERT_TRUE(WaitFor([&] { return frames > 0; }, milliseconds(5000)));
  ASSERT_TRUE(WaitFor([&] { return libvlc_media_player_get_state(Handle()) == libvlc_Paused; },
                      milliseconds(3000)));
  // libvlc shows the paused picture again now and then: the same picture.
  const QImage first = last.toImage();
  ASSERT_FALSE(first.isNull());
  WaitFor([] { return false; }, milliseconds(600));
  EXPECT_EQ(last.toImage(), first);
  EXPECT_EQ(player->playbackState(), MP::PausedState);
  // Still near the start: a player that kept running through the 600 ms pause above would be past
  // this.
  EXPECT_LT(libvlc_media_player_get_time(Handle()), 500);
  // One change, straight from stopped to paused: the start that libvlc needs for the picture must
  // not appear as PlayingState.
  ASSERT_EQ(states.size(), 1);
  EXPECT_EQ(states[0][0].value<MP::PlaybackState>(), MP::PausedState);
  // play() goes on from there.
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  // The time was below 500 while paused, so passing 500 shows that playback went on.
  EXPECT_TRUE(
      WaitFor([&] { return libvlc_media_player_get_time(Handle()) > 500; }, milliseconds(3000)));
  EXPECT_NE(last.toImage(), first);
}

// The second source is set after the first has ended and is played without waiting for its load.
// The clips differ in length, so a duration near 6000 can only be b's and not a value left from a.
TEST_F(LoadMediaPlayer, AfterTheEndPlayRestartsAndANewSourcePlays) {
  const QString a = TestsrcClip(3);
  const QString b = TestsrcClip(6);
  ASSERT_FALSE(a.isEmpty() || b.isEmpty());
  player->setSource(QUrl::fromLocalFile(a));
  player->play();
  ASSERT_TRUE(WaitForStatus(MP::EndOfMedia, 10000));
  player->setSource(QUrl::fromLocalFile(b));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  EXPECT_TRUE(WaitFor([&] { return player->position() > 500; }, milliseconds(5000)));
  EXPECT_NEAR(player->duration(), 6000, 200);
}

TEST_F(LoadMediaPlayer, VolumeAndMuteSetWhilePlayingHoldForTheNextMedia) {
  const QString a = TestsrcClip(3);
  const QString b = TestsrcClip(6);
  player->setSource(QUrl::fromLocalFile(a));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  player->setVolume(0.3f);
  player->setMuted(true);
  // The mute must have reached libvlc for the first clip before the source changes; otherwise the
  // test would not cover settings made while playing.
  ASSERT_TRUE(WaitFor([&] { return libvlc_audio_get_mute(Handle()) == 1; }, milliseconds(3000)));
  player->setSource(QUrl::fromLocalFile(b));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  // Linear 0.3 on libvlc's cubic scale.
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_volume(Handle()) == 67; }, milliseconds(3000)))
      << libvlc_audio_get_volume(Handle());
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_mute(Handle()) == 1; }, milliseconds(3000)));
  EXPECT_FLOAT_EQ(player->volume(), 0.3f);
  EXPECT_TRUE(player->isMuted());
  // A QAudioOutput's volume multiplies; its mute also silences.
  QAudioOutput output;
  output.setVolume(0.5f);
  // The player's own mute is lifted first, so that the mute seen at the end can come from the
  // output alone.
  player->setMuted(false);
  player->setAudioOutput(&output);
  // The linear volumes multiply before the conversion: 0.3 * 0.5 = 0.15, whose cube root is 0.531,
  // so 53.
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_volume(Handle()) == 53; }, milliseconds(3000)))
      << libvlc_audio_get_volume(Handle());
  EXPECT_EQ(libvlc_audio_get_mute(Handle()), 0);
  output.setMuted(true);
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_mute(Handle()) == 1; }, milliseconds(3000)));
}

// libvlc's own count of the rounds: its playing events, noted on its thread.
struct Rounds {
  // Atomic because libvlc's thread counts while the test's thread reads.
  std::atomic<int> count{0};
  // libvlc takes a plain C callback, so this is static and finds its object through the data
  // pointer given when attaching.
  static void Note(const libvlc_event_t*, void* data) { ++static_cast<Rounds*>(data)->count; }
};

// The rounds are counted twice, by libvlc's Playing events and by jumps back in the player's
// position, and compared with what the player signals, where the rounds must not show.
TEST_F(LoadMediaPlayer, LoopsPlayTheMediaThatManyTimes) {
  const QString clip = TestsrcClip(1);
  ASSERT_FALSE(clip.isEmpty());
  QSignalSpy playing(player.get(), &MP::playingChanged);
  int restarts = 0;  // the position back to the start while playing
  // This is a position and hides the fixture's last, the latest picture, within this test.
  qint64 last = 0;
  QObject::connect(player.get(), &MP::positionChanged, [&](qint64 p) {
    // A smaller position counts while the player is playing; a return to 0 on stopping is no new
    // round. Three rounds therefore give two restarts.
    if (p < last && player->playbackState() == MP::PlayingState) ++restarts;
    last = p;
  });
  player->setLoops(3);
  player->setLoops(0);  // changes nothing
  EXPECT_EQ(player->loops(), 3);
  player->setSource(QUrl::fromLocalFile(clip));
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  Rounds rounds;
  libvlc_event_manager_t* events = libvlc_media_player_event_manager(Handle());
  // Attached after the load, when the media player exists, and before play(), so the first round
  // is counted.
  libvlc_event_attach(events, libvlc_MediaPlayerPlaying, Rounds::Note, &rounds);
  player->play();
  ASSERT_TRUE(WaitForStatus(MP::EndOfMedia, 15000));
  EXPECT_EQ(rounds.count.load(), 3);
  EXPECT_EQ(restarts, 2);
  ASSERT_EQ(playing.size(), 2);  // playing once, then stopped at the end
  EXPECT_TRUE(playing[0][0].toBool());
  EXPECT_FALSE(playing[1][0].toBool());

  // Counting starts afresh for the endless run. Four rounds are one more than the earlier limit of
  // 3, so that limit cannot still be in force.
  rounds.count = 0;
  player->setLoops(MP::Infinite);
  player->play();
  ASSERT_TRUE(WaitFor([&] { return rounds.count.load() >= 4; }, milliseconds(15000)))
      << rounds.count.load();
  EXPECT_EQ(player->playbackState(), MP::PlayingState);
  EXPECT_NE(player->mediaStatus(), MP::EndOfMedia);
  // The clip is still looping here, and rounds is a local: without the detach libvlc would go on
  // counting into an object that is gone.
  libvlc_event_detach(events, libvlc_MediaPlayerPlaying, Rounds::Note, &rounds);
}

// Two devices are used: a buffer seeked and then deleted during playback, and a file played to its
// end on the same player.
TEST_F(LoadMediaPlayer, ADeviceSourcePlaysAndItsDeletionEndsTheReading) {
  const QString clip = TestsrcClip(6);
  ASSERT_FALSE(clip.isEmpty());
  QFile source(clip);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  // On the heap and without a parent, because the test deletes it itself while the player is
  // reading.
  auto* buffer = new QBuffer;
  buffer->setData(source.readAll());
  ASSERT_TRUE(buffer->open(QIODevice::ReadOnly));
  QSignalSpy sources(player.get(), &MP::sourceChanged);
  // The URL goes along with the device and is what source() returns; the data come from the
  // buffer.
  player->setSourceDevice(buffer, QUrl("clip.mp4"));
  EXPECT_EQ(player->sourceDevice(), buffer);
  EXPECT_EQ(player->source(), QUrl("clip.mp4"));
  EXPECT_EQ(sources.size(), 1);
  // libvlc 3.0 reads a device only when it plays it: known once playing.
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  player->play();
  ASSERT_TRUE(WaitForState(MP::PlayingState));
  EXPECT_TRUE(
      WaitFor([&] { return player->hasVideo() && player->hasAudio(); }, milliseconds(3000)));
  EXPECT_TRUE(WaitFor([&] { return player->isSeekable(); }, milliseconds(3000)));
  EXPECT_NEAR(player->duration(), 6000, 200);
  // A seek while playing, so the device has to be read from another place and not just straight
  // through.
  player->setPosition(2000);
  ASSERT_TRUE(WaitFor([&] { return frames > 5; }, milliseconds(5000)));
  ASSERT_TRUE(
      WaitFor([&] { return libvlc_media_player_get_time(Handle()) > 0; }, milliseconds(5000)));
  EXPECT_GE(libvlc_media_player_get_time(Handle()), 1800);
  // The device goes while libvlc reads it: the reading ends, the player stops or fails,
  // nothing crashes.
  delete buffer;
  // The player must let go of the pointer as part of the deletion, before any event is handled.
  EXPECT_EQ(player->sourceDevice(), nullptr);
  EXPECT_TRUE(
      WaitFor([&] { return player->playbackState() == MP::StoppedState; }, milliseconds(8000)));
  // A file device plays to its end.
  QFile file(clip);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  player->setSourceDevice(&file);
  // Set before the load has been waited for, and it must still hold: starting at 4500 leaves about
  // 1.5 seconds to the end.
  player->setPosition(4500);
  player->play();
  EXPECT_TRUE(WaitForStatus(MP::EndOfMedia, 10000));
  // The new source also starts without an error that the deleted device may have left.
  EXPECT_EQ(player->error(), MP::NoError);
}

}  // namespace
}  // namespace MardelPlayerTest
