// MediaPlayer's tracks and metadata with the installed libvlc: the lists of a file with two
// pictures, two audio tracks and a subtitle track, each switch checked at the picture or at
// libvlc's choice, and the metadata of a tagged file with its cover.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <cstdlib>
#include <memory>

#include "binding/MardelUnit.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/mediaplayer/RealMediaPlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;

// Every file of these tests goes through here into the test output directory.
QString Output(const QString& name) { return QString(MARDEL_TEST_OUTPUT) + "/" + name; }

// The clip ffmpeg makes of the arguments (with files this test writes first), made once.
QString MakeClip(const QString& path, const QStringList& arguments) {
  // An existing clip is reused as it is, so after changing the ffmpeg arguments the old file must
  // be deleted or renamed for the change to show.
  if (QFile::exists(path)) return path;
  // ffmpeg writes to a name of this process's own, so an interrupted run or a second process never
  // leaves a half-written file under the final name.
  const QString part = path + QString(".part-%1").arg(QCoreApplication::applicationPid());
  QStringList all = {"-loglevel", "error", "-y"};
  // The format has to be named, because ffmpeg otherwise derives it from the file extension, and
  // ".part-" with a number tells it nothing.
  all << arguments << "-f"
      << "matroska" << part;
  // A failed ffmpeg, or one that can't be started, gives a non-zero result here. The caller gets
  // an empty path and asserts on it.
  if (QProcess::execute("ffmpeg", all) != 0) return {};
  // QFile::rename() doesn't overwrite. If another process finished first, its clip stays and the
  // next line removes this one's part file. After a successful rename there is nothing left to
  // remove.
  QFile::rename(part, path);
  QFile::remove(part);
  return path;
}

// 6 s of two pictures (320x240, 160x120), a tone in English, silence in French, German subtitles.
QString TracksClip() {
  // The name matters beyond being ffmpeg's input: it shares its base with tracks.mkv in the same
  // directory, which is how libvlc comes to find it as a further subtitle track while playing.
  const QString subtitles = Output("tracks.srt");
  QFile file(subtitles);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write("1\n00:00:00,000 --> 00:00:06,000\nUntertitel\n\n");
  // Closed explicitly so that the text is on disk before ffmpeg reads it.
  file.close();
  // The -map options fix the track order that the tests index by: large picture 0, small picture
  // 1, tone 0, silence 1. The silent source is endless by itself, so -t 6 in front of its -i
  // limits it to the length of the others.
  return MakeClip(Output("tracks.mkv"), {"-f",
                                         "lavfi",
                                         "-i",
                                         "testsrc=size=320x240:rate=25:duration=6",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "testsrc=size=160x120:rate=25:duration=6",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "sine=frequency=440:duration=6",
                                         "-f",
                                         "lavfi",
                                         "-t",
                                         "6",
                                         "-i",
                                         "anullsrc=r=48000:cl=stereo",
                                         "-i",
                                         subtitles,
                                         "-map",
                                         "0:v",
                                         "-map",
                                         "1:v",
                                         "-map",
                                         "2:a",
                                         "-map",
                                         "3:a",
                                         "-map",
                                         "4:s",
                                         "-c:v",
                                         "mpeg4",
                                         "-c:a",
                                         "aac",
                                         "-c:s",
                                         "srt",
                                         "-metadata:s:a:0",
                                         "language=eng",
                                         "-metadata:s:a:0",
                                         "title=Tone",
                                         "-metadata:s:a:1",
                                         "language=fre",
                                         "-metadata:s:a:1",
                                         "title=Silence",
                                         "-metadata:s:s:0",
                                         "language=ger"});
}

// Playing pictures are judged by their size, and the audio and subtitle choice by the track ids
// libvlc reports.
class TracksMediaPlayer : public SinkMediaPlayerTest {
 protected:
  // The pictures of each video track have a size of their own.
  bool WaitForPicture(QSize size) {
    // The size tells the tracks apart: 320x240 is video track 0 and 160x120 is video track 1.
    // Waiting is needed because frames of the old track may still arrive after a switch.
    return WaitFor([&] { return last.size() == size; }, milliseconds(4000));
  }
  // Turns a position in the player's track list into libvlc's id, since libvlc's ids need not
  // equal list positions. An index outside the list gives -1, the value libvlc uses for no track.
  int Id(TrackKind kind, int index) {
    return MediaPlayerPrivate::Of(*player).FInfo.tracks.ids[kind].value(index, -1);
  }
};

// Goes through three stages with one clip: the lists after loading, a choice made before playing,
// and switches during playback.
TEST_F(TracksMediaPlayer, TheTracksAreListedAndEachSwitchReachesLibvlc) {
  const QString clip = TracksClip();
  ASSERT_FALSE(clip.isEmpty());
  QSignalSpy active(player.get(), &MP::activeTracksChanged);
  player->setSource(QUrl::fromLocalFile(clip));
  // No play() has been called yet, so the lists must be filled by loading alone.
  ASSERT_TRUE(
      WaitFor([&] { return player->mediaStatus() == MP::LoadedMedia; }, milliseconds(8000)));
  const QList<QMediaMetaData> audio = player->audioTracks();
  // Asserted rather than expected, because the lines below index both entries.
  ASSERT_EQ(audio.size(), 2);
  EXPECT_EQ(audio[0].value(QMediaMetaData::Language).value<QLocale::Language>(), QLocale::English);
  EXPECT_EQ(audio[1].value(QMediaMetaData::Language).value<QLocale::Language>(), QLocale::French);
  EXPECT_EQ(audio[0].value(QMediaMetaData::Title).toString(), "Tone");
  EXPECT_EQ(audio[1].value(QMediaMetaData::Title).toString(), "Silence");
  ASSERT_EQ(player->subtitleTracks().size(), 1);
  EXPECT_EQ(player->subtitleTracks()[0].value(QMediaMetaData::Language).value<QLocale::Language>(),
            QLocale::German);
  ASSERT_EQ(player->videoTracks().size(), 2);
  EXPECT_EQ(
      player->videoTracks()[0].value(QMediaMetaData::VideoCodec).value<QMediaFormat::VideoCodec>(),
      QMediaFormat::VideoCodec::MPEG4);

  ASSERT_EQ(player->videoTracks().size(), 2);
  // Chosen before playing: the second picture and the silent track from the start, with the
  // subtitles.
  const int before = active.size();
  // The signal count was taken just before this, so signals sent while loading don't enter the
  // comparison below.
  player->setActiveVideoTrack(1);
  player->setActiveAudioTrack(1);
  player->setActiveSubtitleTrack(0);
  // The getter must give the new choice at once, although nothing plays yet.
  EXPECT_EQ(player->activeAudioTrack(), 1);
  // One signal for each of the three setters, no more. With 1 signal from loading, the count is 4
  // here.
  EXPECT_EQ(active.size(), before + 3);
  player->play();
  ASSERT_TRUE(
      WaitFor([&] { return player->playbackState() == MP::PlayingState; }, milliseconds(8000)));
  // The small picture shows that the choice made before play() was used, as the default would be
  // expected to show the first track.
  EXPECT_TRUE(WaitForPicture(QSize(160, 120)));
  // Id() is called anew at each try, so the comparison follows the list should the player refresh
  // it during the wait.
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_track(Handle()) == Id(kAudioTracks, 1); },
                      milliseconds(3000)));
  EXPECT_TRUE(WaitFor([&] { return libvlc_video_get_spu(Handle()) == Id(kSubtitleTracks, 0); },
                      milliseconds(3000)));
  // libvlc also found the subtitle file of the clip's name beside it.
  EXPECT_TRUE(WaitFor([&] { return player->subtitleTracks().size() == 2; }, milliseconds(3000)));
  // The list has grown by the file beside the clip, and the chosen track must keep its index and
  // stay active.
  EXPECT_EQ(player->activeSubtitleTrack(), 0);
  EXPECT_EQ(player->activeVideoTrack(), 1);
  // While playing: the first picture, the tone, then the subtitles off.
  player->setActiveVideoTrack(0);
  EXPECT_TRUE(WaitForPicture(QSize(320, 240)));
  player->setActiveAudioTrack(0);
  // Asks libvlc itself, since the player's getter alone would not show that the switch got
  // through.
  EXPECT_TRUE(WaitFor([&] { return libvlc_audio_get_track(Handle()) == Id(kAudioTracks, 0); },
                      milliseconds(3000)));
  player->setActiveSubtitleTrack(-1);
  // libvlc reports -1 when no subtitle track is shown, the same value the player uses for none.
  EXPECT_TRUE(WaitFor([&] { return libvlc_video_get_spu(Handle()) == -1; }, milliseconds(3000)));
  EXPECT_EQ(player->activeSubtitleTrack(), -1);
  EXPECT_EQ(player->activeAudioTrack(), 0);
  EXPECT_EQ(player->activeVideoTrack(), 0);
  // A lower bound, unlike the exact count before playing, because the subtitle track found during
  // playback may add signals to those of the six setters.
  EXPECT_GE(active.size(), before + 6);
  // An index that is no track changes nothing.
  player->setActiveAudioTrack(5);
  // The clip has two audio tracks, so 5 is out of range and the tone at index 0 stays active.
  EXPECT_EQ(player->activeAudioTrack(), 0);
}

TEST_F(TracksMediaPlayer, TheMetadataOfATaggedFileWithItsCover) {
  const QString clip = SampleClip(MardelSamples::kTaggedTone_mp3);
  ASSERT_FALSE(clip.isEmpty());
  QSignalSpy changed(player.get(), &MP::metaDataChanged);
  player->setSource(QUrl::fromLocalFile(clip));
  // The tags and the cover are read after loading, without playing the file.
  ASSERT_TRUE(
      WaitFor([&] { return player->mediaStatus() == MP::LoadedMedia; }, milliseconds(8000)));
  const QMediaMetaData meta = player->metaData();
  EXPECT_GE(changed.size(), 1);
  EXPECT_EQ(meta.stringValue(QMediaMetaData::Title), "Mardel Tone");
  EXPECT_EQ(meta.stringValue(QMediaMetaData::ContributingArtist), "The Testers");
  EXPECT_EQ(meta.stringValue(QMediaMetaData::AlbumTitle), "Clips");
  EXPECT_EQ(meta.stringValue(QMediaMetaData::Genre), "Electronic");
  // Only the year is compared, so the month and day the player fills in don't matter.
  EXPECT_EQ(meta.value(QMediaMetaData::Date).toDateTime().date().year(), 2021);
  EXPECT_EQ(meta.stringValue(QMediaMetaData::Copyright), "CC0 Testers");
  EXPECT_EQ(meta.value(QMediaMetaData::AudioCodec).value<QMediaFormat::AudioCodec>(),
            QMediaFormat::AudioCodec::MP3);
  // libvlc's estimate of an MP3's length.
  EXPECT_NEAR(meta.value(QMediaMetaData::Duration).toLongLong(), 2000, 500);
  // The metadata and the player must give one and the same length, even though that length is an
  // estimate.
  EXPECT_EQ(meta.value(QMediaMetaData::Duration).toLongLong(), player->duration());
  const QImage cover = meta.value(QMediaMetaData::CoverArtImage).value<QImage>();
  // Stops here on a missing cover, because the pixel checks below need a real image.
  ASSERT_FALSE(cover.isNull());
  EXPECT_EQ(cover.size(), QSize(64, 64));
  // The middle of the cover must be strongly red with hardly any green. Limits instead of exact
  // values allow for small differences in decoding.
  EXPECT_GT(qRed(cover.pixel(32, 32)), 240);
  EXPECT_LT(qGreen(cover.pixel(32, 32)), 16);
  // The embedded cover is a picture too, but it must not make the file count as one with video.
  EXPECT_FALSE(player->hasVideo());
  EXPECT_TRUE(player->hasAudio());
}

}  // namespace
}  // namespace MardelPlayerTest
