// MediaPlayer's load against the fake libvlc: what it asks of libvlc before play() and in
// which order, on which thread; libvlc's answer on its own thread becoming LoadedMedia or
// InvalidMedia; an answer of an earlier source dropped; the parsed media played; track
// choices in libvlc's ids; and the linear volume on libvlc's scale.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrl>
#include <QVideoSink>
#include <cmath>
#include <cstring>
#include <limits>

#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "player/multimedia/AudioVolume_p.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/mediaplayer/MediaPlayerFakeFixture.h"
#include "tests/player/mediaplayer/MediaTrackRecords.h"

namespace MardelPlayerTest {
namespace {

using MardelFake::Object;
using MardelMediaTest::MakeDescriptions;
using MardelMediaTest::MakeTracks;
using MardelMediaTest::TrackRecord;
using MP = MediaPlayer;
using Texts = std::vector<std::string>;

// The record is filled through MediaEventRecord and copied bytewise into a zeroed libvlc_event_t,
// so the listener gets the type it expects. The static_assert keeps the copy from running past the
// event, and bytes beyond the record stay zero.
libvlc_event_t Parsed(int status) {
  MediaEventRecord record{};
  record.type = kMediaParsedChanged;
  record.u.parsed_changed.new_status = status;
  libvlc_event_t event{};
  static_assert(sizeof record <= sizeof event);
  std::memcpy(&event, &record, sizeof record);
  return event;
}
// Events that concern no track, such as libvlc_MediaPlayerPlaying, leave trackType and id at 0.
// For the ES events, id is libvlc's own track id, not the index the player shows.
libvlc_event_t PlayerEvent(int type, int trackType = 0, int id = 0) {
  libvlc_event_t event{};
  event.type = type;
  event.u.media_player_es_changed.i_type = static_cast<libvlc_track_type_t>(trackType);
  event.u.media_player_es_changed.i_id = id;
  return event;
}

// Each test drives a load in two halves: setSource() makes the worker ask for a parse,
// LoadedMedia() waits for that request and finds its media, then Answer() plays libvlc's reply. No
// answer comes by itself, so a test can hold the player in LoadingMedia as long as it likes.
class FakeLoad : public MediaPlayerFake {
 protected:
  void SetUp() override {
    AttachFake();
    // Without a fake there is nothing to hook and no player is made; TearDown() copes with both
    // being null.
    if (fake == nullptr) return;
    // The ids 10 to 13 differ from the player's indices on purpose: audio id 11 is index 0 and id
    // 12 is index 1, since the index counts within one type. The frame rate is a fraction,
    // 30000/1001 = 29.97.
    tracks = MakeTracks({{libvlc_track_video, 10, "h264", "", "", 640, 360, 30000, 1001},
                         {libvlc_track_audio, 11, "mp4a", "eng", "Main", 0, 0, 0, 0},
                         {libvlc_track_audio, 12, "a52 ", "fre", "", 0, 0, 0, 0},
                         {libvlc_track_text, 13, "subt", "ger", "", 0, 0, 0, 0}});
    // The hook reads the member at the time of the call, so a test can swap the tracks later. The
    // count it returns is fixed, so a replacement must also have four entries.
    MARDEL_FAKE_HOOK(fake, libvlc_media_tracks_get,
                     [this](libvlc_media_t*, libvlc_media_track_t*** out) {
                       *out = tracks;
                       return 4u;
                     });
    // Releasing does nothing, so the same array can be handed out at each read.
    MARDEL_FAKE_HOOK(fake, libvlc_media_tracks_release, [](libvlc_media_track_t**, unsigned) {});
    MARDEL_FAKE_RETURN(fake, libvlc_media_get_duration, 5000);
    // libvlc gives the caller a heap string to free, hence strdup rather than a literal. Metas
    // other than the title are absent.
    MARDEL_FAKE_HOOK(fake, libvlc_media_get_meta, [](libvlc_media_t*, libvlc_meta_t meta) {
      return meta == libvlc_meta_Title ? strdup("A title") : nullptr;
    });
    // The log is emptied after the hooks are in place and before the player exists, so what it
    // holds from here on comes from the player under test.
    fake->ClearCalls();
    player = std::make_unique<MP>();
  }
  void TearDown() override {
    // A raising thread may still be inside one of the player's listeners, so it has to finish
    // before the player is destroyed.
    if (fake != nullptr) fake->Join();
    player.reset();
    MediaPlayerFake::TearDown();
  }
  // The media of the last load, once its parse was asked for.
  Object* LoadedMedia() {
    // parses counts the requests already handed to the test, so one more than that means the
    // newest load has reached libvlc. The next line then takes that request by its index and moves
    // the count on: the first call gives request 0, the second request 1.
    WaitForCalls("libvlc_media_parse_with_options", parses + 1);
    // The fake logs an object argument as "#" and its id, which is how the request is matched to
    // its media object.
    const std::string id = fake->CallsOf("libvlc_media_parse_with_options")[parses++].args[0];
    for (Object* media : fake->ObjectsOf("media"))
      if ("#" + std::to_string(media->id) == id) return media;
    return nullptr;
  }
  // libvlc's answer, raised on the fake's thread, delivered on the player's.
  void Answer(Object* media, int status) {
    // Join() returns when the listeners have run, which is not yet when the player has taken the
    // answer in. Callers therefore follow up with WaitForStatus() or another wait.
    fake->RaiseOnThread(media->eventManager, {Parsed(status)});
    fake->Join();
  }
  // The events go to the media player created last, so one must exist: call this after a wait that
  // proves it. Posted events are delivered before returning, which lets a test check the player's
  // state on the next line.
  void RaisePlayer(std::vector<libvlc_event_t> events) {
    fake->RaiseOnThread(fake->ObjectsOf("media_player").back()->eventManager, std::move(events));
    fake->Join();
    QCoreApplication::sendPostedEvents();
  }
  bool WaitForStatus(MP::MediaStatus status) {
    return WaitFor([&] { return player->mediaStatus() == status; }, milliseconds(5000));
  }

  libvlc_media_track_t** tracks = nullptr;
  std::unique_ptr<MP> player;
  std::size_t parses = 0;
};

// The log is read as a sequence: instance, media player, media, listeners, parse. Then the answer
// is given and the values it brings are checked, and last that play() reuses what the load made.
TEST_F(FakeLoad, SetSourceMakesLibvlcReadyAndAsksForTheParseOnTheWorker) {
  player->setSource(QUrl::fromLocalFile("/clips/a.mp4"));
  EXPECT_EQ(player->mediaStatus(), MP::LoadingMedia);
  Object* media = LoadedMedia();
  const Texts names = fake->CallNames();
  // Gives the index of the first call of that name, or names.size() if there was none. That is why
  // comparing with the size further down means "not called".
  const auto at = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_LT(at("libvlc_new"), at("libvlc_media_player_new"));
  EXPECT_LT(at("libvlc_media_player_new"), at("libvlc_media_new_path"));
  const auto attach = fake->CallsOf("libvlc_event_attach");
  // Attachments are matched by the media's own event manager, so the listeners on the media player
  // do not count.
  EXPECT_EQ(std::count_if(attach.begin(), attach.end(),
                          [&](const MardelFake::Call& call) {
                            return call.args[0] == "#" + std::to_string(media->eventManager->id);
                          }),
            2);  // parsed and meta changes
  EXPECT_LT(at("libvlc_media_new_path"), at("libvlc_media_parse_with_options"));
  // A listener attached after the request could miss a quick answer, and the player would stay in
  // LoadingMedia.
  EXPECT_LT(attach.back().time, fake->CallsOf("libvlc_media_parse_with_options").back().time);
  EXPECT_EQ(at("libvlc_media_player_play"), std::ptrdiff_t(names.size()));
  for (const char* name : {"libvlc_new", "libvlc_media_parse_with_options"})
    EXPECT_NE(fake->CallsOf(name).back().thread, std::this_thread::get_id()) << name;
  // A local file: the parse stays local, fetches the local art, with libvlc's own timeout.
  const auto parse = fake->CallsOf("libvlc_media_parse_with_options").back();
  EXPECT_EQ(parse.args, (Texts{"#" + std::to_string(media->id), "2", "-1"}));
  EXPECT_EQ(fake->ListenerCount(media->eventManager, kMediaParsedChanged), 1);

  // Both spies start between request and answer, so the counts of 1 below belong to the answer
  // alone: four tracks, one signal.
  QSignalSpy tracksChanged(player.get(), &MP::tracksChanged);
  QSignalSpy metaChanged(player.get(), &MP::metaDataChanged);
  Answer(media, libvlc_media_parsed_status_done);
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  EXPECT_EQ(player->duration(), 5000);
  EXPECT_TRUE(player->isSeekable());
  EXPECT_TRUE(player->hasAudio());
  EXPECT_TRUE(player->hasVideo());
  EXPECT_EQ(tracksChanged.size(), 1);
  EXPECT_EQ(metaChanged.size(), 1);
  ASSERT_EQ(player->audioTracks().size(), 2);
  EXPECT_EQ(player->audioTracks()[0].value(QMediaMetaData::Title).toString(), "Main");
  EXPECT_EQ(
      player->audioTracks()[1].value(QMediaMetaData::AudioCodec).value<QMediaFormat::AudioCodec>(),
      QMediaFormat::AudioCodec::AC3);
  // The second audio track was given as "a52 " and "fre": the codec is a four-character code with
  // its blank, the language a three-letter code, and both must arrive as Qt's enums.
  EXPECT_EQ(player->audioTracks()[1].value(QMediaMetaData::Language).value<QLocale::Language>(),
            QLocale::French);
  ASSERT_EQ(player->videoTracks().size(), 1);
  EXPECT_NEAR(player->videoTracks()[0].value(QMediaMetaData::VideoFrameRate).toDouble(), 29.97,
              0.01);
  EXPECT_EQ(player->subtitleTracks().size(), 1);
  const QMediaMetaData meta = player->metaData();
  EXPECT_EQ(meta.stringValue(QMediaMetaData::Title), "A title");
  EXPECT_EQ(meta.value(QMediaMetaData::Resolution).toSize(), QSize(640, 360));
  EXPECT_EQ(meta.value(QMediaMetaData::VideoCodec).value<QMediaFormat::VideoCodec>(),
            QMediaFormat::VideoCodec::H264);

  // play() plays the parsed media: no other media is made, no second libvlc instance.
  const int made = fake->created["media"];
  QVideoSink sink;
  player->setVideoOutput(&sink);
  player->play();
  WaitForCalls("libvlc_media_player_play", 1);
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_set_media").back().args[1],
            "#" + std::to_string(media->id));
  EXPECT_EQ(fake->created["media"], made);
  EXPECT_EQ(fake->created["instance"], 1);
  player.reset();
  // The listener count is meaningful once the media player has been released, so wait for that
  // first.
  ASSERT_TRUE(WaitForReleasedPlayers());
  // The listener goes before the media player.
  EXPECT_EQ(fake->ListenerCount(media->eventManager, kMediaParsedChanged), 0);
}

// Two remote loads follow each other on one player; the second setSource() returns the status to
// LoadingMedia, so the second wait cannot be met by the first load's LoadedMedia.
TEST_F(FakeLoad, ARemoteMediaIsParsedOverTheNetworkWithinTenSeconds) {
  player->setSource(QUrl("http://127.0.0.1:9/a.ts"));
  Object* media = LoadedMedia();
  EXPECT_EQ(fake->CallsOf("libvlc_media_parse_with_options").back().args,
            (Texts{"#" + std::to_string(media->id), "3", "10000"}));
  Answer(media, libvlc_media_parsed_status_done);
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  EXPECT_FALSE(player->isSeekable());  // known once libvlc plays it
  // libvlc's time-out leaves the media to play() to find out.
  player->setSource(QUrl("http://127.0.0.1:9/b.ts"));
  Answer(LoadedMedia(), libvlc_media_parsed_status_timeout);
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  EXPECT_EQ(player->error(), MP::NoError);
}

// Both parses are pending when the answer for a arrives, and b is the current source by then.
// Taking a's answer would give b a duration of 5000 and a's tracks.
TEST_F(FakeLoad, AFailedLoadIsOneErrorAndAnAnswerOfAnEarlierSourceIsDropped) {
  QSignalSpy errors(player.get(), &MP::errorOccurred);
  player->setSource(QUrl::fromLocalFile("/clips/a.mp4"));
  Object* a = LoadedMedia();
  player->setSource(QUrl::fromLocalFile("/clips/b.mp4"));
  Object* b = LoadedMedia();
  Answer(a, libvlc_media_parsed_status_done);
  // A condition that is never true makes WaitFor a plain pause, giving a wrongly accepted answer
  // time to show.
  WaitFor([] { return false; }, milliseconds(200));
  EXPECT_EQ(player->mediaStatus(), MP::LoadingMedia);
  EXPECT_EQ(player->duration(), 0);
  EXPECT_TRUE(player->audioTracks().isEmpty());

  Answer(b, libvlc_media_parsed_status_failed);
  ASSERT_TRUE(WaitForStatus(MP::InvalidMedia));
  // The failure is reported once, and its text names b, the source it belongs to.
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].value<MP::Error>(), MP::ResourceError);
  EXPECT_EQ(errors[0][1].toString().toStdString(),
            "libvlc cannot play \"/clips/b.mp4\" and gave no reason");
  // play() has nothing to play and says nothing more.
  player->play();
  WaitFor([] { return false; }, milliseconds(200));
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_play").empty());
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(player->playbackState(), MP::StoppedState);
}

// play() does not wait for the parse: the media set on the player differs from the one being
// parsed. The late answer still supplies the duration, while the playback state waits for a
// Playing event, which this test never raises.
TEST_F(FakeLoad, APlayBeforeTheAnswerPlaysAMediaOfItsOwnAndTheAnswerStillFillsIn) {
  player->setSource(QUrl::fromLocalFile("/clips/a.mp4"));
  player->play();
  Object* loaded = LoadedMedia();
  WaitForCalls("libvlc_media_player_play", 1);
  EXPECT_NE(fake->CallsOf("libvlc_media_player_set_media").back().args[1],
            "#" + std::to_string(loaded->id));
  Answer(loaded, libvlc_media_parsed_status_done);
  EXPECT_TRUE(WaitFor([&] { return player->duration() == 5000; }, milliseconds(5000)));
  EXPECT_EQ(player->mediaStatus(), MP::LoadedMedia);
  EXPECT_EQ(player->playbackState(), MP::StoppedState);  // until libvlc plays
}

TEST_F(FakeLoad, TrackChoicesGoToLibvlcByItsIdsOnceOffered) {
  MARDEL_FAKE_HOOK(fake, libvlc_audio_get_track_description, [](libvlc_media_player_t*) {
    return MakeDescriptions({11, 12});
  });
  MARDEL_FAKE_HOOK(fake, libvlc_video_get_spu_description,
                   [](libvlc_media_player_t*) { return MakeDescriptions({13}); });
  // What libvlc reports as current: audio id 11 and no subtitle. The fake does not change these
  // when a track is set, so the test moves them itself further down.
  MARDEL_FAKE_RETURN(fake, libvlc_audio_get_track, 11);
  MARDEL_FAKE_RETURN(fake, libvlc_video_get_spu, -1);
  player->setSource(QUrl::fromLocalFile("/clips/a.mp4"));
  Answer(LoadedMedia(), libvlc_media_parsed_status_done);
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  player->play();
  WaitForCalls("libvlc_media_player_play", 1);
  QSignalSpy active(player.get(), &MP::activeTracksChanged);
  // libvlc's own choice shows while nobody chose.
  RaisePlayer({PlayerEvent(libvlc_MediaPlayerPlaying),
               PlayerEvent(libvlc_MediaPlayerESSelected, libvlc_track_audio, 12)});
  // Id 12 is the second audio track, so index 1. Showing libvlc's choice must not send it back as
  // a set call, which the empty call list confirms.
  EXPECT_EQ(player->activeAudioTrack(), 1);
  EXPECT_EQ(active.size(), 1);
  EXPECT_TRUE(fake->CallsOf("libvlc_audio_set_track").empty());
  // A choice: libvlc's id of the track; subtitles on, then off.
  player->setActiveAudioTrack(0);
  player->setActiveSubtitleTrack(0);
  WaitForCalls("libvlc_video_set_spu", 1);
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_spu").back().args[1], "13");
  // From here libvlc reports subtitle 13 and audio 12 as current, so going back to audio index 0,
  // id 11, is a real change that must reach it.
  MARDEL_FAKE_RETURN(fake, libvlc_video_get_spu, 13);
  MARDEL_FAKE_RETURN(fake, libvlc_audio_get_track, 12);
  player->setActiveAudioTrack(1);
  player->setActiveAudioTrack(0);
  WaitForCalls("libvlc_audio_set_track", 1);
  EXPECT_EQ(fake->CallsOf("libvlc_audio_set_track").back().args[1], "11");
  player->setActiveSubtitleTrack(-1);
  // The call count runs on from the first subtitle choice, hence 2. Index -1, no subtitle, goes
  // out as id -1.
  WaitForCalls("libvlc_video_set_spu", 2);
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_spu").back().args[1], "-1");
  // libvlc choosing otherwise afterwards does not undo the user's choice.
  RaisePlayer({PlayerEvent(libvlc_MediaPlayerESSelected, libvlc_track_audio, 12)});
  EXPECT_EQ(player->activeAudioTrack(), 0);
}

TEST_F(FakeLoad, MetaAndTracksThatLibvlcAddsLaterAreSignalled) {
  player->setSource(QUrl::fromLocalFile("/clips/a.mp4"));
  Object* media = LoadedMedia();
  Answer(media, libvlc_media_parsed_status_done);
  ASSERT_TRUE(WaitForStatus(MP::LoadedMedia));
  // The spies start after the load, so they see later changes only.
  QSignalSpy meta(player.get(), &MP::metaDataChanged);
  QSignalSpy tracksChanged(player.get(), &MP::tracksChanged);
  // A stream's title, as libvlc reads it while playing.
  MARDEL_FAKE_HOOK(fake, libvlc_media_get_meta, [](libvlc_media_t*, libvlc_meta_t what) {
    return what == libvlc_meta_Title ? strdup("Now playing") : nullptr;
  });
  libvlc_event_t changed{};
  changed.type = kMediaMetaChanged;
  // Three changes are raised at once and at least one signal is asked for, so the player is free
  // to merge them. Metadata alone must not signal the tracks.
  fake->RaiseOnThread(media->eventManager, {changed, changed, changed});
  fake->Join();
  ASSERT_TRUE(WaitFor([&] { return meta.size() >= 1; }, milliseconds(3000)));
  EXPECT_EQ(player->metaData().stringValue(QMediaMetaData::Title), "Now playing");
  EXPECT_TRUE(tracksChanged.isEmpty());
  // A track libvlc finds while playing: read again from the media it plays.
  player->play();
  WaitForCalls("libvlc_media_player_play", 1);
  // Still four entries, as the hook's fixed count needs: one audio track less and one subtitle
  // track more than before, so both lists show whether they were read afresh.
  tracks = MakeTracks({{libvlc_track_video, 10, "h264", "", "", 640, 360, 25, 1},
                       {libvlc_track_audio, 11, "mp4a", "eng", "", 0, 0, 0, 0},
                       {libvlc_track_text, 13, "subt", "ger", "", 0, 0, 0, 0},
                       {libvlc_track_text, 14, "subt", "eng", "", 0, 0, 0, 0}});
  RaisePlayer({PlayerEvent(libvlc_MediaPlayerPlaying),
               PlayerEvent(libvlc_MediaPlayerESAdded, libvlc_track_text, 14)});
  ASSERT_TRUE(WaitFor([&] { return tracksChanged.size() == 1; }, milliseconds(3000)));
  EXPECT_EQ(player->subtitleTracks().size(), 2);
  EXPECT_EQ(player->audioTracks().size(), 1);
  EXPECT_FALSE(fake->CallsOf("libvlc_media_player_get_media").empty());
}

// The scale is 100 times the cube root of the gain, rounded: 0.5 gives 79.37, so 79, and 2 gives
// 125.99, so 126. The top is 200, reached at gain 8; larger values and infinity stay there.
// Negative gains and NaN give 0.
TEST(MediaPlayerVolume, QtsLinearVolumeOnLibvlcsCubicScale) {
  const struct {
    double gain;
    int libvlc;
  } cases[] = {{0, 0},
               {0.125, 50},
               {0.29, 66},
               {0.5, 79},
               {1, 100},
               {2, 126},
               {8, 200},
               {100, 200},
               {-1, 0},
               {std::nan(""), 0},
               {std::numeric_limits<double>::infinity(), 200}};
  for (const auto& c : cases) EXPECT_EQ(LibvlcVolumeOf(c.gain), c.libvlc) << c.gain;
}

}  // namespace
}  // namespace MardelPlayerTest
