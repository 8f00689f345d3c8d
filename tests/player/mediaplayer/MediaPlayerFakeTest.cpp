// MediaPlayer and the captured log against the fake libvlc, whose events and log lines come
// from threads of its own: the log's levels, modules and texts, the error text of the
// current media, empty sources, stale events after a switch, settings made before playing,
// and the smooth position.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <thread>

#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/mediaplayer/MediaPlayerFakeFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;
using Texts = std::vector<std::string>;

const auto* const kContext = reinterpret_cast<const libvlc_log_t*>(&kLibvlc2_1);

// Calls libvlc's log callback as libvlc does, with the arguments as a va_list.
void CallLog(libvlc_log_cb callback, void* data, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  callback(data, level, kContext, format, args);
  va_end(args);
}

libvlc_event_t Event(int type) {
  libvlc_event_t event{};
  event.type = type;
  return event;
}
libvlc_event_t Time(int type, std::int64_t value) {
  libvlc_event_t event = Event(type);
  if (type == libvlc_MediaPlayerLengthChanged)
    event.u.media_player_length_changed.new_length = value;
  else
    event.u.media_player_time_changed.new_time = value;
  return event;
}
libvlc_event_t Track(libvlc_track_type_t type) {
  libvlc_event_t event = Event(libvlc_MediaPlayerESAdded);
  event.u.media_player_es_changed.i_type = type;
  return event;
}

class FakeMediaPlayer : public MediaPlayerFake {
 protected:
  void SetUp() override {
    MediaPlayerFake::SetUp();  // a switch stops first: libvlc plays
    if (fake == nullptr) return;
    // The log callback the player hands over, and the module the fake names for each line.
    MARDEL_FAKE_HOOK(fake, libvlc_log_set, [this](libvlc_instance_t*, libvlc_log_cb cb, void* d) {
      logCallback = cb;
      logData = d;
    });
    MARDEL_FAKE_HOOK(
        fake, libvlc_log_get_context,
        [this](const libvlc_log_t* context, const char** module, const char**, unsigned*) {
          if (context == kContext) *module = logModule.c_str();
        });
    player = std::make_unique<MP>();
  }
  void TearDown() override {
    if (fake != nullptr) fake->Join();
    player.reset();
    MediaPlayerFake::TearDown();
  }

  // Plays the source and waits until libvlc was asked to play it.
  void Start(const QString& source) {
    const std::size_t before = fake->CallsOf("libvlc_media_player_play").size();
    player->setSource(QUrl(source));
    player->play();
    WaitForCalls("libvlc_media_player_play", before + 1);
    manager = fake->ObjectsOf("media_player").back()->eventManager;
  }
  // Raises the events on the fake's thread, waits for it, then delivers what was posted.
  void RaiseAndDeliver(const std::vector<libvlc_event_t>& events) {
    fake->RaiseOnThread(manager, events);
    fake->Join();
    QCoreApplication::sendPostedEvents();
  }
  // Logs the line on a thread of its own, as libvlc's threads do.
  void LogOnThread(int level, const std::string& text) {
    std::thread([&] { CallLog(logCallback, logData, level, "%s", text.c_str()); }).join();
    QCoreApplication::sendPostedEvents();
  }

  std::unique_ptr<MP> player;
  MardelFake::Object* manager = nullptr;
  libvlc_log_cb logCallback = nullptr;
  void* logData = nullptr;
  std::string logModule = "filesystem";
};

TEST_F(FakeMediaPlayer, LogLinesCarryTheirLevelModuleAndFormattedText) {
  Start("file:///clips/a.mp4");
  ASSERT_NE(logCallback, nullptr);
  ASSERT_EQ(fake->CallsOf("libvlc_log_set").size(), 1u);
  // Before the media player: no line escapes to standard error.
  const Texts order = fake->CallNames();
  EXPECT_LT(std::find(order.begin(), order.end(), "libvlc_log_set"),
            std::find(order.begin(), order.end(), "libvlc_media_player_new"));
  QSignalSpy lines(player.get(), &MP::logMessage);
  const std::string longText(2000, 'x');
  std::thread([&] {
    CallLog(logCallback, logData, LIBVLC_DEBUG, "looking for %s module matching \"%s\": %d",
            "demux", "any", 42);
    CallLog(logCallback, logData, LIBVLC_NOTICE, "notice");
    CallLog(logCallback, logData, LIBVLC_WARNING, "%s", "late");
    CallLog(logCallback, logData, LIBVLC_ERROR, "%s|%s", longText.c_str(), "end");
  }).join();
  ASSERT_TRUE(WaitFor([&] { return lines.size() == 4; }, milliseconds(2000))) << lines.size();
  struct Line {
    int level;
    const char* text;
  };
  // The levels are libvlc's own numbers.
  const Line expected[] = {{LIBVLC_DEBUG, "looking for demux module matching \"any\": 42"},
                           {LIBVLC_NOTICE, "notice"},
                           {LIBVLC_WARNING, "late"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i][0].toInt(), expected[i].level);
    EXPECT_EQ(lines[i][1].toString(), "filesystem");
    EXPECT_EQ(lines[i][2].toString(), expected[i].text);
  }
  EXPECT_EQ(lines[3][0].toInt(), LIBVLC_ERROR);
  EXPECT_EQ(lines[3][2].toString().toStdString(), longText + "|end");
}

TEST_F(FakeMediaPlayer, ErrorTextIsTheCurrentMediasLogLinesOrASentenceNamingTheMrl) {
  Start("file:///clips/a.mp4");
  LogOnThread(LIBVLC_ERROR, "cannot open file /clips/a.mp4");
  // The next media starts with no error lines: the old one's are not its.
  Start("file:///clips/b.mp4");
  LogOnThread(LIBVLC_WARNING, "only a warning");
  LogOnThread(LIBVLC_ERROR, "cannot open file /clips/b.mp4 (No such file or directory)");
  LogOnThread(LIBVLC_ERROR, "cannot open file /clips/b.mp4 (No such file or directory)");
  LogOnThread(LIBVLC_ERROR, "VLC is unable to open the MRL 'file:///clips/b.mp4'.");
  QSignalSpy errors(player.get(), &MP::errorOccurred);
  // A message that libvlc left on this thread for another call is not the media's.
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "a stale message of this thread");
  RaiseAndDeliver({Event(libvlc_MediaPlayerEncounteredError)});
  {
    std::lock_guard lock(fake->mutex);
    fake->hooks.erase("libvlc_errmsg");
  }
  ASSERT_EQ(errors.size(), 1);
  const QString text =
      "cannot open file /clips/b.mp4 (No such file or directory)\n"
      "VLC is unable to open the MRL 'file:///clips/b.mp4'.";
  EXPECT_EQ(errors[0][0].value<MP::Error>(), MP::ResourceError);
  EXPECT_EQ(errors[0][1].toString(), text);
  EXPECT_EQ(player->errorString(), text);
  EXPECT_EQ(player->mediaStatus(), MP::InvalidMedia);
  EXPECT_EQ(player->playbackState(), MP::StoppedState);

  // No line: the player's own sentence names the MRL; a network scheme is a network error.
  Start("http://127.0.0.1:9/a.mp4");
  RaiseAndDeliver({Event(libvlc_MediaPlayerEncounteredError)});
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[1][0].value<MP::Error>(), MP::NetworkError);
  EXPECT_EQ(errors[1][1].toString(),
            "libvlc cannot play \"http://127.0.0.1:9/a.mp4\" and gave no reason");
}

TEST_F(FakeMediaPlayer, EmptyOrBlankSourceCallsNoLibvlcAndReportsNoMedia) {
  for (const QString& source : {QString(), QString("   "), QString("\t \n")}) {
    SCOPED_TRACE(source.toStdString());
    fake->ClearCalls();
    QSignalSpy errors(player.get(), &MP::errorOccurred);
    player->setSource(QUrl(source));
    player->play();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].value<MP::Error>(), MP::ResourceError);
    EXPECT_EQ(errors[0][1].toString(), "No media: the MRL is empty");
    EXPECT_EQ(player->mediaStatus(), MP::NoMedia);
    EXPECT_EQ(player->playbackState(), MP::StoppedState);
  }
  player.reset();  // the worker has nothing to do either
  EXPECT_TRUE(fake->CallNames().empty()) << fake->CallNames().front();
}

TEST_F(FakeMediaPlayer, AnInstanceLibvlcCannotMakeIsAnErrorWithLibvlcsText) {
  MARDEL_FAKE_RETURN(fake, libvlc_new, nullptr);
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "no plugins found");
  QSignalSpy errors(player.get(), &MP::errorOccurred);
  player->setSource(QUrl("file:///clips/a.mp4"));
  player->play();
  ASSERT_TRUE(WaitFor([&] { return errors.size() == 1; }, milliseconds(5000)));
  EXPECT_EQ(errors[0][0].value<MP::Error>(), MP::ResourceError);
  EXPECT_EQ(errors[0][1].toString(), "no plugins found");
  EXPECT_EQ(player->mediaStatus(), MP::InvalidMedia);
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_new").empty());
}

TEST_F(FakeMediaPlayer, AfterSetSourceNoSignalCarriesThePreviousMedia) {
  Start("file:///clips/a.mp4");
  RaiseAndDeliver({Event(libvlc_MediaPlayerPlaying), Time(libvlc_MediaPlayerLengthChanged, 3000),
                   Time(libvlc_MediaPlayerTimeChanged, 500)});
  ASSERT_EQ(player->playbackState(), MP::PlayingState);
  ASSERT_EQ(player->duration(), 3000);

  // A's events raised on libvlc's thread while the switch stops A, and some still queued
  // when setSource returns.
  std::mutex gate;
  std::condition_variable opened;
  bool open = false;
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_stop, [&](libvlc_media_player_t*) {
    std::unique_lock lock(gate);
    opened.wait(lock, [&] { return open; });
    libvlc_event_t buffering = Event(libvlc_MediaPlayerBuffering);
    buffering.u.media_player_buffering.new_cache = 40.0f;
    for (const libvlc_event_t& event :
         {Time(libvlc_MediaPlayerTimeChanged, 2500), Event(libvlc_MediaPlayerOpening), buffering,
          Event(libvlc_MediaPlayerEndReached), Event(libvlc_MediaPlayerEncounteredError),
          Event(libvlc_MediaPlayerStopped)})
      fake->Raise(manager, event);
  });
  fake->RaiseOnThread(
      manager, {Time(libvlc_MediaPlayerTimeChanged, 1000),
                Time(libvlc_MediaPlayerLengthChanged, 3000), Event(libvlc_MediaPlayerPaused)});
  fake->Join();

  std::vector<std::string> seen;
  QObject::connect(player.get(), &MP::durationChanged,
                   [&](qint64 d) { seen.push_back("duration " + std::to_string(d)); });
  QObject::connect(player.get(), &MP::positionChanged,
                   [&](qint64 p) { seen.push_back("position " + std::to_string(p)); });
  QObject::connect(player.get(), &MP::playbackStateChanged,
                   [&](MP::PlaybackState s) { seen.push_back("state " + std::to_string(s)); });
  QObject::connect(player.get(), &MP::mediaStatusChanged,
                   [&](MP::MediaStatus s) { seen.push_back("status " + std::to_string(s)); });
  QObject::connect(player.get(), &MP::errorOccurred, [&](MP::Error, const QString& text) {
    seen.push_back("error " + text.toStdString());
  });
  player->setSource(QUrl("file:///clips/b.mp4"));
  seen.clear();  // setSource's own resets
  player->play();
  {
    std::lock_guard lock(gate);
    open = true;
  }
  opened.notify_all();
  WaitForCalls("libvlc_media_player_play", 2);
  RaiseAndDeliver({Event(libvlc_MediaPlayerOpening), Event(libvlc_MediaPlayerPlaying),
                   Time(libvlc_MediaPlayerLengthChanged, 6000),
                   Time(libvlc_MediaPlayerTimeChanged, 200), Event(libvlc_MediaPlayerPlaying)});
  // B's load ends before its start (one worker, in order): LoadedMedia, then B's own events.
  EXPECT_EQ(seen, (Texts{"status 2", "status 5", "state 1", "duration 6000", "position 200"}));
  EXPECT_EQ(player->duration(), 6000);
  EXPECT_EQ(player->error(), MP::NoError);
  EXPECT_EQ(player->mediaStatus(), MP::BufferedMedia);
  // The stop, the media and the play ran on the player's worker, in that order.
  const auto stop = fake->CallsOf("libvlc_media_player_stop");
  ASSERT_FALSE(stop.empty());
  EXPECT_NE(stop.back().thread, std::this_thread::get_id());
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_set_media").back().thread, stop.back().thread);
  EXPECT_LT(stop.back().time, fake->CallsOf("libvlc_media_player_set_media").back().time);
}

TEST_F(FakeMediaPlayer, VolumeMuteAndRateSetBeforePlayingHoldOncePlaying) {
  player->setVolume(0.5f);
  player->setMuted(true);
  player->setPlaybackRate(1.5);
  player->setVolume(7.0f);  // clamped
  EXPECT_FLOAT_EQ(player->volume(), 2.0f);
  player->setVolume(0.5f);
  Start("file:///clips/a.mp4");
  EXPECT_TRUE(fake->CallsOf("libvlc_audio_set_volume").empty());
  RaiseAndDeliver({Event(libvlc_MediaPlayerPlaying)});
  WaitForCalls("libvlc_media_player_set_rate", 1);
  const Texts names = fake->CallNames();
  const auto play = std::find(names.begin(), names.end(), "libvlc_media_player_play");
  EXPECT_LT(play, std::find(names.begin(), names.end(), "libvlc_audio_set_volume"));
  // Linear 0.5 is libvlc's cube root: 79.
  EXPECT_EQ(fake->CallsOf("libvlc_audio_set_volume").back().args[1], "79");
  EXPECT_EQ(fake->CallsOf("libvlc_audio_set_mute").back().args[1], "1");
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_set_rate").back().args[1], "1.5");
  // While playing, a change goes to libvlc at once.
  player->setVolume(1.25f);
  WaitForCalls("libvlc_audio_set_volume", 2);
  EXPECT_EQ(fake->CallsOf("libvlc_audio_set_volume").back().args[1], "108");
}

TEST_F(FakeMediaPlayer, AnEndWithoutAnyTrackIsAnInvalidMediaWithAFormatError) {
  QSignalSpy errors(player.get(), &MP::errorOccurred);
  Start("file:///clips/text.mp4");
  RaiseAndDeliver({Event(libvlc_MediaPlayerPlaying), Event(libvlc_MediaPlayerEndReached)});
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].value<MP::Error>(), MP::FormatError);
  EXPECT_NE(errors[0][1].toString().indexOf("/clips/text.mp4\" has no audio or video track"), -1)
      << errors[0][1].toString().toStdString();
  EXPECT_EQ(player->mediaStatus(), MP::InvalidMedia);

  Start("file:///clips/sound.mp3");
  RaiseAndDeliver({Event(libvlc_MediaPlayerPlaying), Track(libvlc_track_audio),
                   Event(libvlc_MediaPlayerEndReached)});
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(player->mediaStatus(), MP::EndOfMedia);
  EXPECT_EQ(player->error(), MP::NoError);
}

TEST_F(FakeMediaPlayer, PositionMovesBetweenReportsNeverBackAndCarriesASeekTarget) {
  Start("file:///clips/a.mp4");
  RaiseAndDeliver({Event(libvlc_MediaPlayerPlaying), Time(libvlc_MediaPlayerLengthChanged, 60000),
                   Time(libvlc_MediaPlayerTimeChanged, 1000)});
  std::vector<qint64> positions;
  QObject::connect(player.get(), &MP::positionChanged, [&](qint64 p) { positions.push_back(p); });
  // Without any further report the position moves on between them, but not past the gap.
  ASSERT_TRUE(WaitFor([&] { return positions.size() >= 3; }, milliseconds(3000)));
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_GT(positions.front(), 1000);
  WaitFor([] { return false; }, milliseconds(800));
  EXPECT_LE(positions.back(), 1000 + 500 + 50);  // the first gap counts as 500 ms
  // 25 updates a second: each moves the position by the time since the one before, so the
  // smallest step is the timer's interval (a late tick only makes its step longer). The step
  // that reaches the end of the gap may be shorter.
  ASSERT_GE(positions.size(), 4u);
  qint64 smallest = positions[1] - positions[0];
  for (std::size_t i = 1; i + 2 < positions.size(); ++i)
    smallest = std::min(smallest, positions[i + 1] - positions[i]);
  EXPECT_LE(smallest, 50) << positions.size() << " updates";
  // A report behind the position holds it; one ahead moves it.
  const qint64 held = player->position();
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 1100)});
  EXPECT_GE(player->position(), held);
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 5000)});
  EXPECT_GE(player->position(), 5000);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));

  // setPosition: the target at once; libvlc's times from before the seek do not pull it back.
  positions.clear();
  player->setPosition(30000);
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.front(), 30000);
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 5200)});
  WaitForCalls("libvlc_media_player_set_time", 1);
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_set_time").back().args[1], "30000");
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 5300)});
  EXPECT_GE(player->position(), 30000);
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 30100)});
  EXPECT_GE(player->position(), 30100);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));

  // Back: neither a time raised before libvlc was given the seek nor an old one raised after
  // it pulls the position forward again.
  positions.clear();
  player->setPosition(2000);
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 30200)});
  WaitForCalls("libvlc_media_player_set_time", 2);
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_set_time").back().args[1], "2000");
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 30300)});
  QCoreApplication::processEvents();
  EXPECT_EQ(player->position(), 2000);
  RaiseAndDeliver({Time(libvlc_MediaPlayerTimeChanged, 2100)});
  EXPECT_GE(player->position(), 2100);
  EXPECT_LT(player->position(), 3000);
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.front(), 2000);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
}

TEST_F(FakeMediaPlayer, TheClassicPlayersLastErrorPrefersTheLogLinesOfItsMedia) {
  QWidget window;
  auto* classic = new TMardelPlayer(&window);
  // A media that plays: the log's lines of the media are its error text.
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "a stale message of this thread");
  classic->Play(QString("/clips/missing.mp4"));
  ASSERT_NE(logCallback, nullptr);
  auto* events = fake->ObjectsOf("media_player").back()->eventManager;
  LogOnThread(LIBVLC_ERROR, "cannot open file /clips/missing.mp4");
  std::vector<std::string> seen;
  classic->OnMediaPlayerEncounteredError = [&](QObject*) { seen.push_back(classic->LastError()); };
  classic->OnMediaPlayerEndReached = [&](QObject*) {
    seen.push_back("end " + classic->LastError());
  };
  fake->RaiseOnThread(events, {Event(libvlc_MediaPlayerEncounteredError)});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(seen, Texts{"cannot open file /clips/missing.mp4"});
  // An end without any track: the event as libvlc raises it, LastError says why.
  classic->Play(QString("/clips/text.mp4"));
  seen.clear();
  fake->RaiseOnThread(events, {Event(libvlc_MediaPlayerEndReached)});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "end \"/clips/text.mp4\" has no audio or video track that libvlc can play");
}

}  // namespace
}  // namespace MardelPlayerTest
