// Mardel::MediaPlayer: plays media through libvlc in the vocabulary of Qt 6's QMediaPlayer.
#pragma once

#include <mardel/DurationFormat.h>
#include <mardel/Initialize.h>
#include <mardel/MardelExport.h>

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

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
  // The levels of libvlc's log lines, with libvlc's numbers.
  enum LogLevel { DebugLevel = 0, NoticeLevel = 2, WarningLevel = 3, ErrorLevel = 4 };
  Q_ENUM(LogLevel)

  explicit MediaPlayer(QObject* parent = nullptr);
  // Returns at once, also while libvlc opens, plays or waits on a stream: libvlc is stopped
  // and released afterwards on a thread of the player's own. A VideoWidget that libvlc drew
  // into, deleted before that stop, waits for it (up to 10 s).
  ~MediaPlayer() override;

  // A local file (QUrl::fromLocalFile, or a path without a scheme) or any MRL libvlc takes.
  // Stops what plays; nothing of the previous media is signalled afterwards. An empty URL
  // leaves no media; one with a NUL character inside is refused with a ResourceError.
  QUrl source() const;
  void setSource(const QUrl& source);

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
  // 0.0 to 2.0, 1.0 is libvlc's 100 (unamplified); values outside are clamped and NaN is
  // refused. Holds across media, and when set before playing.
  float volume() const;
  void setVolume(float volume);
  bool isMuted() const;
  void setMuted(bool muted);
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
  // One line of libvlc's log; level is a LogLevel, module the libvlc module that wrote it.
  void logMessage(int level, const QString& module, const QString& text);

 protected:
  bool event(QEvent* e) override;

 private:
  friend class MediaPlayerPrivate;
  std::unique_ptr<MediaPlayerPrivate> d;
};

}  // namespace Mardel
