// Mardel::MediaPlayer: plays media through libvlc in the vocabulary of Qt 6's QMediaPlayer.
#pragma once

#include <mardel/DurationFormat.h>
#include <mardel/Initialize.h>
#include <mardel/MardelExport.h>

#include <QAudioOutput>
#include <QList>
#include <QMediaMetaData>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QIODevice;

namespace Mardel {

class MediaPlayerPrivate;

// Every member is called on the thread that made the player (the UI thread); none of them
// waits for libvlc, which works on a thread of the player's own. Signals come on that thread.
class MARDEL_PLAYER_API MediaPlayer : public QObject {
  Q_OBJECT
  Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(PlaybackState playbackState READ playbackState NOTIFY playbackStateChanged)
  Q_PROPERTY(MediaStatus mediaStatus READ mediaStatus NOTIFY mediaStatusChanged)
  Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
  Q_PROPERTY(qint64 position READ position WRITE setPosition NOTIFY positionChanged)
  Q_PROPERTY(bool seekable READ isSeekable NOTIFY seekableChanged)
  Q_PROPERTY(qreal playbackRate READ playbackRate WRITE setPlaybackRate NOTIFY playbackRateChanged)
  Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY volumeChanged)
  Q_PROPERTY(bool muted READ isMuted WRITE setMuted NOTIFY mutedChanged)
  Q_PROPERTY(Error error READ error NOTIFY errorChanged)
  Q_PROPERTY(QString errorString READ errorString NOTIFY errorChanged)
  Q_PROPERTY(QObject* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
  Q_PROPERTY(
      QAudioOutput* audioOutput READ audioOutput WRITE setAudioOutput NOTIFY audioOutputChanged)
  Q_PROPERTY(bool hasAudio READ hasAudio NOTIFY hasAudioChanged)
  Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY hasVideoChanged)
  Q_PROPERTY(float bufferProgress READ bufferProgress NOTIFY bufferProgressChanged)
  Q_PROPERTY(QMediaMetaData metaData READ metaData NOTIFY metaDataChanged)
  Q_PROPERTY(QList<QMediaMetaData> audioTracks READ audioTracks NOTIFY tracksChanged)
  Q_PROPERTY(QList<QMediaMetaData> videoTracks READ videoTracks NOTIFY tracksChanged)
  Q_PROPERTY(QList<QMediaMetaData> subtitleTracks READ subtitleTracks NOTIFY tracksChanged)
  Q_PROPERTY(int activeAudioTrack READ activeAudioTrack WRITE setActiveAudioTrack NOTIFY
                 activeTracksChanged)
  Q_PROPERTY(int activeVideoTrack READ activeVideoTrack WRITE setActiveVideoTrack NOTIFY
                 activeTracksChanged)
  Q_PROPERTY(int activeSubtitleTrack READ activeSubtitleTrack WRITE setActiveSubtitleTrack NOTIFY
                 activeTracksChanged)
  Q_PROPERTY(int loops READ loops WRITE setLoops NOTIFY loopsChanged)
  Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)

 public:
  enum PlaybackState { StoppedState, PlayingState, PausedState };
  Q_ENUM(PlaybackState)
  enum MediaStatus {
    NoMedia,
    LoadingMedia,
    LoadedMedia,
    StalledMedia,
    BufferingMedia,
    BufferedMedia,
    EndOfMedia,
    InvalidMedia
  };
  Q_ENUM(MediaStatus)
  enum Error { NoError, ResourceError, FormatError, NetworkError, AccessDeniedError };
  Q_ENUM(Error)
  enum Loops { Infinite = -1, Once = 1 };
  Q_ENUM(Loops)
  // The levels of libvlc's log lines, with libvlc's numbers.
  enum LogLevel { DebugLevel = 0, NoticeLevel = 2, WarningLevel = 3, ErrorLevel = 4 };
  Q_ENUM(LogLevel)

  explicit MediaPlayer(QObject* parent = nullptr);
  // Returns at once, also while libvlc opens, plays or waits on a stream: libvlc is stopped
  // and released afterwards on a thread of the player's own. A VideoWidget that libvlc drew
  // into, deleted before that stop, waits for it (up to 10 s).
  ~MediaPlayer() override;

  // A local file (QUrl::fromLocalFile, or a path without a scheme) or any MRL libvlc takes.
  // Returns at once: stops what plays, goes LoadingMedia and reads the media on the player's
  // thread (a remote one for at most 10 s), then LoadedMedia with the duration, tracks and
  // metadata known, or InvalidMedia with the error. Nothing of the previous media is
  // signalled afterwards. An empty URL unloads: NoMedia, StoppedState, NoError; one with a NUL
  // character inside is InvalidMedia with a ResourceError. The same URL again changes nothing.
  QUrl source() const;
  void setSource(const QUrl& source);
  // Plays what libvlc reads from the device, on libvlc's threads (the device must allow
  // reading from a thread other than its own, as a QFile or a QBuffer does); sourceUrl names
  // it. The player stops reading when the device closes or is destroyed. libvlc 3.0 reads a
  // device only when it plays it: LoadedMedia comes at once, and the duration, tracks and
  // metadata once playing. nullptr is setSource(sourceUrl).
  void setSourceDevice(QIODevice* device, const QUrl& sourceUrl = QUrl());
  const QIODevice* sourceDevice() const;
  // A subtitle file for the current source, as libvlc takes it (a file or any URL libvlc
  // reads; libvlc 3.0 and later): it is listed in subtitleTracks once playing, and shown
  // when select is true. libvlc also finds a subtitle file of the media's own name beside a
  // local media (name.srt, name.en.srt, ...) by itself.
  void addSubtitleFile(const QUrl& file, bool select = true);

  PlaybackState playbackState() const;
  MediaStatus mediaStatus() const;
  // In milliseconds; 0 while unknown.
  qint64 duration() const;
  // In milliseconds from the start, 0 to duration; while playing updated at least ten
  // times a second between libvlc's own reports. setPosition seeks; set before playing,
  // playback starts there.
  qint64 position() const;
  void setPosition(qint64 position);
  bool isSeekable() const;
  // 1.0 is normal speed; libvlc takes 0.01 to 10.0, values outside are clamped and NaN is
  // refused. Holds across media.
  qreal playbackRate() const;
  void setPlaybackRate(qreal rate);
  // A linear gain as QAudioOutput::volume: 0.0 to 2.0, 1.0 unamplified, 0.5 half the
  // amplitude (-6 dB); values outside are clamped, NaN is refused. It multiplies the audio
  // output's volume, and either's mute silences; both hold across media, and when set before
  // playing.
  float volume() const;
  void setVolume(float volume);
  bool isMuted() const;
  void setMuted(bool muted);
  // Where the sound goes, as QMediaPlayer takes it: its volume, muted and device are applied
  // and followed (the device is libvlc's PulseAudio or ALSA sink of the same name; other
  // devices leave libvlc's default). nullptr keeps libvlc's default output. The player does
  // not own it.
  QAudioOutput* audioOutput() const;
  void setAudioOutput(QAudioOutput* output);

  // Known on LoadedMedia, updated while playing.
  bool hasAudio() const;
  bool hasVideo() const;
  // libvlc's buffering, 0.0 to 1.0.
  float bufferProgress() const;
  // Title, artist, album, genre, date, description, copyright, language, duration,
  // resolution, codecs, bit rates, frame rate, and cover art when libvlc has it.
  QMediaMetaData metaData() const;
  // One entry per track: language, title, codec; for video the resolution and frame rate.
  QList<QMediaMetaData> audioTracks() const;
  QList<QMediaMetaData> videoTracks() const;
  QList<QMediaMetaData> subtitleTracks() const;
  // Indexes into the lists; -1 is no track (and turns subtitles off). Set before playing,
  // they apply when the media plays.
  int activeAudioTrack() const;
  int activeVideoTrack() const;
  int activeSubtitleTrack() const;
  void setActiveAudioTrack(int index);
  void setActiveVideoTrack(int index);
  void setActiveSubtitleTrack(int index);
  // How often the media plays before the player stops: Once (the default), a count, or
  // Infinite; 0 changes nothing. Each further round starts from the beginning.
  int loops() const;
  void setLoops(int loops);
  // Whether the playback state is PlayingState.
  bool isPlaying() const;
  // Whether libvlc can be loaded.
  bool isAvailable() const;
  Error error() const;
  // libvlc's own text for the last error of the current media, else a sentence of the
  // player's that names the MRL; empty after NoError.
  QString errorString() const;

  // What QMediaPlayer takes: a Mardel::VideoWidget, a QVideoWidget, a QML VideoOutput or a
  // QVideoSink (the last three get libvlc's frames, on any platform, also offscreen);
  // nullptr plays the audio only. Takes effect from the next play. An output may be deleted,
  // replaced, shared by several players or given to another, in any order, playing or not.
  QObject* videoOutput() const;
  void setVideoOutput(QObject* output);

 public slots:
  void play();
  void pause();
  void stop();

 signals:
  void sourceChanged(const QUrl& media);
  void playbackStateChanged(Mardel::MediaPlayer::PlaybackState newState);
  void mediaStatusChanged(Mardel::MediaPlayer::MediaStatus status);
  void durationChanged(qint64 duration);
  void positionChanged(qint64 position);
  void seekableChanged(bool seekable);
  void playbackRateChanged(qreal rate);
  void volumeChanged(float volume);
  void mutedChanged(bool muted);
  void errorChanged();
  void errorOccurred(Mardel::MediaPlayer::Error error, const QString& errorString);
  void videoOutputChanged();
  void audioOutputChanged();
  void hasAudioChanged(bool available);
  void hasVideoChanged(bool videoAvailable);
  void bufferProgressChanged(float progress);
  void metaDataChanged();
  void tracksChanged();
  void activeTracksChanged();
  void loopsChanged();
  void playingChanged(bool playing);
  // One line of libvlc's log; level is a LogLevel, module the libvlc module that wrote it.
  void logMessage(int level, const QString& module, const QString& text);

 protected:
  bool event(QEvent* e) override;

 private:
  friend class MediaPlayerPrivate;
  std::unique_ptr<MediaPlayerPrivate> d;
};

}  // namespace Mardel
