// What libvlc knows of a media: its duration, its tracks and its metadata, in Qt
// Multimedia's terms.
#pragma once

#include <QList>
#include <QLocale>
#include <QMediaFormat>
#include <QMediaMetaData>
#include <QString>
#include <cstdint>

#include "binding/LibvlcTypes.h"

namespace Mardel {

// The track kinds in the order of libvlc_track_type_t's audio, video and text.
enum TrackKind { kAudioTracks = 0, kVideoTracks = 1, kSubtitleTracks = 2, kTrackKinds = 3 };

struct MediaTracks {
  QList<QMediaMetaData> lists[kTrackKinds];
  QList<int> ids[kTrackKinds];  // libvlc's track id of each entry
  bool operator==(const MediaTracks& other) const;
  bool operator!=(const MediaTracks& other) const { return !(*this == other); }
};

struct MediaInfo {
  qint64 duration = 0;  // milliseconds, 0 while unknown
  MediaTracks tracks;
  QMediaMetaData meta;
};

// Reads the media's duration, tracks and meta (any thread but libvlc's event callbacks
// of that media). Cover art is read from libvlc's artwork file when it is a local file.
MediaInfo ReadMediaInfo(libvlc_media_t* media);

// Qt's codec of a libvlc fourcc; Unspecified when Qt names none.
QMediaFormat::AudioCodec AudioCodecOf(std::uint32_t fourcc);
QMediaFormat::VideoCodec VideoCodecOf(std::uint32_t fourcc);
// The language of an ISO 639 code (two or three letters); AnyLanguage when unknown.
QLocale::Language LanguageOf(const QString& code);

}  // namespace Mardel
