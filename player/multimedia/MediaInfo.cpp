// Reading a libvlc media's duration, tracks and meta into Qt Multimedia's terms.
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QSize>
#include <QUrl>

#include "player/core/MediaFacts_p.h"
#include "player/multimedia/MediaInfo_p.h"

namespace Mardel {

namespace {

// The array reference of five chars accepts only four-character literals plus their terminator,
// which is why short names are padded with spaces. The first character lands in the lowest byte:
// "h264" gives 0x34363268. The casts through unsigned char stop a character above 0x7F from being
// sign-extended over the other bytes.
constexpr std::uint32_t Fourcc(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

struct AudioCodecName {
  std::uint32_t fourcc;
  QMediaFormat::AudioCodec codec;
};
// Several codes may share one Qt codec. The match is on the exact number, so letter case and
// padding count.
constexpr AudioCodecName kAudioCodecs[] = {
    {Fourcc("mpga"), QMediaFormat::AudioCodec::MP3},
    {Fourcc("mp3 "), QMediaFormat::AudioCodec::MP3},
    {Fourcc("mp4a"), QMediaFormat::AudioCodec::AAC},
    {Fourcc("a52 "), QMediaFormat::AudioCodec::AC3},
    {Fourcc("eac3"), QMediaFormat::AudioCodec::EAC3},
    {Fourcc("flac"), QMediaFormat::AudioCodec::FLAC},
    {Fourcc("trhd"), QMediaFormat::AudioCodec::DolbyTrueHD},
    {Fourcc("mlp "), QMediaFormat::AudioCodec::DolbyTrueHD},
    {Fourcc("Opus"), QMediaFormat::AudioCodec::Opus},
    {Fourcc("vorb"), QMediaFormat::AudioCodec::Vorbis},
    {Fourcc("araw"), QMediaFormat::AudioCodec::Wave},
    {Fourcc("s16l"), QMediaFormat::AudioCodec::Wave},
    {Fourcc("s24l"), QMediaFormat::AudioCodec::Wave},
    {Fourcc("u8  "), QMediaFormat::AudioCodec::Wave},
    {Fourcc("WMA1"), QMediaFormat::AudioCodec::WMA},
    {Fourcc("WMA2"), QMediaFormat::AudioCodec::WMA},
    {Fourcc("WMAP"), QMediaFormat::AudioCodec::WMA},
    {Fourcc("WMAL"), QMediaFormat::AudioCodec::WMA},
    {Fourcc("alac"), QMediaFormat::AudioCodec::ALAC},
};

struct VideoCodecName {
  std::uint32_t fourcc;
  QMediaFormat::VideoCodec codec;
};
constexpr VideoCodecName kVideoCodecs[] = {
    {Fourcc("mp1v"), QMediaFormat::VideoCodec::MPEG1},
    {Fourcc("mp2v"), QMediaFormat::VideoCodec::MPEG2},
    {Fourcc("mpgv"), QMediaFormat::VideoCodec::MPEG2},
    {Fourcc("mp4v"), QMediaFormat::VideoCodec::MPEG4},
    {Fourcc("h264"), QMediaFormat::VideoCodec::H264},
    {Fourcc("hevc"), QMediaFormat::VideoCodec::H265},
    {Fourcc("VP80"), QMediaFormat::VideoCodec::VP8},
    {Fourcc("VP90"), QMediaFormat::VideoCodec::VP9},
    {Fourcc("av01"), QMediaFormat::VideoCodec::AV1},
    {Fourcc("theo"), QMediaFormat::VideoCodec::Theora},
    {Fourcc("WMV1"), QMediaFormat::VideoCodec::WMV},
    {Fourcc("WMV2"), QMediaFormat::VideoCodec::WMV},
    {Fourcc("WMV3"), QMediaFormat::VideoCodec::WMV},
    {Fourcc("WVC1"), QMediaFormat::VideoCodec::WMV},
    {Fourcc("MJPG"), QMediaFormat::VideoCodec::MotionJPEG},
};

QString MetaText(libvlc_media_t* media, libvlc_meta_t meta) {
  // Trimming makes a tag of blanks come out empty, so the callers' isEmpty tests leave it out.
  return QString::fromStdString(MediaMetaText(media, meta)).trimmed();
}

// libvlc's date: a year, or an ISO date.
QDateTime DateOf(const QString& text) {
  // The strictest form is tried first and the bare year last, so that a full date isn't cut down
  // to its year.
  QDateTime date = QDateTime::fromString(text, Qt::ISODate);
  if (date.isValid()) return date;
  const QDate day = QDate::fromString(text, Qt::ISODate);
  if (day.isValid()) return day.startOfDay();
  bool number = false;
  // Only the first four characters are read: "1999-07" is no complete ISO date and ends as 1
  // January 1999. Text without a leading year gives an invalid date, which ReadMediaInfo leaves
  // out.
  const int year = text.left(4).toInt(&number);
  if (number && year > 0) return QDate(year, 1, 1).startOfDay();
  return {};
}

QMediaMetaData TrackData(const MediaTrackFacts& track) {
  QMediaMetaData data;
  const QString language = QString::fromStdString(track.language);
  if (!language.isEmpty()) {
    const QLocale::Language known = LanguageOf(language);
    // A code Qt doesn't know adds no key, rather than a language of AnyLanguage.
    if (known != QLocale::AnyLanguage)
      data.insert(QMediaMetaData::Language, QVariant::fromValue(known));
  }
  const QString title = QString::fromStdString(track.description);
  if (!title.isEmpty()) data.insert(QMediaMetaData::Title, title);
  switch (track.type) {
    case libvlc_track_audio:
      // The codec goes in even when it is Unspecified, while an unknown bit rate, size or frame
      // rate leaves its key out.
      data.insert(QMediaMetaData::AudioCodec, QVariant::fromValue(AudioCodecOf(track.codec)));
      if (track.bitrate > 0) data.insert(QMediaMetaData::AudioBitRate, int(track.bitrate));
      break;
    case libvlc_track_video:
      data.insert(QMediaMetaData::VideoCodec, QVariant::fromValue(VideoCodecOf(track.codec)));
      if (track.bitrate > 0) data.insert(QMediaMetaData::VideoBitRate, int(track.bitrate));
      if (track.width > 0 && track.height > 0)
        data.insert(QMediaMetaData::Resolution, QSize(int(track.width), int(track.height)));
      // Both parts must be above zero, which also rules out dividing by zero. The qreal cast keeps
      // the fraction: 30000 / 1001 gives about 29.97.
      if (track.frameRateNum > 0 && track.frameRateDen > 0)
        data.insert(QMediaMetaData::VideoFrameRate, qreal(track.frameRateNum) / track.frameRateDen);
      break;
    // Other kinds, such as subtitles, carry only the language and title set above.
    default:
      break;
  }
  return data;
}

MediaTracks ReadTracks(libvlc_media_t* media) {
  MediaTracks tracks;
  for (const MediaTrackFacts& track : MediaTrackList(media)) {
    // The track type is itself the index, which relies on TrackKind having libvlc's order and on
    // the types being 0 to 2. Both lists grow together, so an entry and its id share one position.
    tracks.lists[track.type].append(TrackData(track));
    tracks.ids[track.type].append(track.id);
  }
  return tracks;
}

}  // namespace

bool MediaTracks::operator==(const MediaTracks& other) const {
  // The ids count as well: tracks with equal descriptions but other ids are a change.
  for (int kind = 0; kind < kTrackKinds; ++kind)
    if (lists[kind] != other.lists[kind] || ids[kind] != other.ids[kind]) return false;
  return true;
}

QMediaFormat::AudioCodec AudioCodecOf(std::uint32_t fourcc) {
  for (const AudioCodecName& name : kAudioCodecs)
    if (name.fourcc == fourcc) return name.codec;
  return QMediaFormat::AudioCodec::Unspecified;
}

QMediaFormat::VideoCodec VideoCodecOf(std::uint32_t fourcc) {
  for (const VideoCodecName& name : kVideoCodecs)
    if (name.fourcc == fourcc) return name.codec;
  return QMediaFormat::VideoCodec::Unspecified;
}

QLocale::Language LanguageOf(const QString& code) {
  // "ENG " becomes "eng" and is looked up; "English" has seven letters and gives AnyLanguage
  // without a lookup.
  const QString lower = code.trimmed().toLower();
  if (lower.size() < 2 || lower.size() > 3) return QLocale::AnyLanguage;
  return QLocale::codeToLanguage(lower);
}

MediaInfo ReadMediaInfo(libvlc_media_t* media) {
  MediaInfo info;
  // Without a media the result is the default one: duration 0, no tracks and no meta.
  if (media == nullptr) return info;
  // A negative duration becomes 0, the value that stands for unknown.
  info.duration = std::max<qint64>(MediaDuration(media), 0);
  info.tracks = ReadTracks(media);

  QMediaMetaData& meta = info.meta;
  struct TextKey {
    libvlc_meta_t meta;
    QMediaMetaData::Key key;
  };
  static constexpr TextKey kTexts[] = {
      {libvlc_meta_Title, QMediaMetaData::Title},
      {libvlc_meta_Artist, QMediaMetaData::ContributingArtist},
      {libvlc_meta_AlbumArtist, QMediaMetaData::AlbumArtist},
      {libvlc_meta_Album, QMediaMetaData::AlbumTitle},
      {libvlc_meta_Genre, QMediaMetaData::Genre},
      {libvlc_meta_Description, QMediaMetaData::Description},
      {libvlc_meta_Copyright, QMediaMetaData::Copyright},
      {libvlc_meta_Publisher, QMediaMetaData::Publisher},
      {libvlc_meta_Director, QMediaMetaData::Author},
  };
  // Keys are added only for tags that hold text, so a reader can tell a missing tag by its missing
  // key.
  for (const TextKey& text : kTexts) {
    const QString value = MetaText(media, text.meta);
    if (!value.isEmpty()) meta.insert(text.key, value);
  }
  const QDateTime date = DateOf(MetaText(media, libvlc_meta_Date));
  if (date.isValid()) meta.insert(QMediaMetaData::Date, date);
  bool number = false;
  // toInt needs the whole text to be a number: "7" is stored, "3/12" is left out.
  const int track = MetaText(media, libvlc_meta_TrackNumber).toInt(&number);
  if (number) meta.insert(QMediaMetaData::TrackNumber, track);
  const QString language = MetaText(media, libvlc_meta_Language);
  if (LanguageOf(language) != QLocale::AnyLanguage)
    meta.insert(QMediaMetaData::Language, QVariant::fromValue(LanguageOf(language)));
  const QString url = MetaText(media, libvlc_meta_URL);
  if (!url.isEmpty()) meta.insert(QMediaMetaData::Url, QUrl(url));
  const QUrl art(MetaText(media, libvlc_meta_ArtworkURL));
  // An empty or remote address is not a local file, so no download starts here. An image that
  // fails to decode is null and skipped.
  if (art.isLocalFile()) {
    const QImage cover(art.toLocalFile());
    if (!cover.isNull()) meta.insert(QMediaMetaData::CoverArtImage, cover);
  }

  if (info.duration > 0) meta.insert(QMediaMetaData::Duration, info.duration);
  // The first track of each kind describes the media, as Qt's backends do.
  const auto copy = [&](TrackKind kind, std::initializer_list<QMediaMetaData::Key> keys) {
    // Without this return, front() would be called on an empty list.
    if (info.tracks.lists[kind].isEmpty()) return;
    const QMediaMetaData& first = info.tracks.lists[kind].front();
    // Only keys the track has are copied, so a missing bit rate stays missing instead of becoming
    // an empty value.
    for (QMediaMetaData::Key key : keys)
      if (first.keys().contains(key)) meta.insert(key, first.value(key));
  };
  copy(kAudioTracks, {QMediaMetaData::AudioCodec, QMediaMetaData::AudioBitRate});
  copy(kVideoTracks, {QMediaMetaData::VideoCodec, QMediaMetaData::VideoBitRate,
                      QMediaMetaData::Resolution, QMediaMetaData::VideoFrameRate});
  const bool video = !info.tracks.lists[kVideoTracks].isEmpty();
  const bool audio = !info.tracks.lists[kAudioTracks].isEmpty();
  // Video wins when both kinds exist; a media with subtitles alone gets no media type.
  if (video || audio) meta.insert(QMediaMetaData::MediaType, video ? "video" : "audio");
  return info;
}

}  // namespace Mardel
