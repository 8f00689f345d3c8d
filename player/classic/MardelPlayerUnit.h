// TMardelPlayer: a Qt panel inside which libvlc plays media.
#pragma once

#include <mardel/Initialize.h>
#include <mardel/LibvlcTypes.h>
#include <mardel/MardelClassUnit.h>
#include <mardel/MardelExport.h>
#include <mardel/PlayerTypes.h>
#include <mardel/TextSplit.h>
#include <mardel/WindowStyle.h>

#include <QMetaType>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

// Renderer items are libvlc's opaque handles.
Q_DECLARE_OPAQUE_POINTER(Mardel::libvlc_renderer_item_t*)

namespace Mardel {

class TMardelMouseEventWinCtrl;
class TMardelPlayerPrivate;

class MARDEL_PLAYER_API TMardelPlayer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool SpuShow READ SpuShow WRITE SetSpuShow)
  Q_PROPERTY(bool OsdShow READ OsdShow WRITE SetOsdShow)
  Q_PROPERTY(bool TitleShow READ TitleShow WRITE SetTitleShow)
  Q_PROPERTY(Mardel::TMardelTitlePosition TitleShowPos READ TitleShowPos WRITE SetTitleShowPos)
  Q_PROPERTY(std::uint32_t TitleShowTimeOut READ TitleShowTimeOut WRITE SetTitleShowTimeOut)
  Q_PROPERTY(Mardel::TVideoOutput VideoOutput READ VideoOutput WRITE SetVideoOutput)
  Q_PROPERTY(Mardel::TAudioOutput AudioOutput READ AudioOutput WRITE SetAudioOutput)
  Q_PROPERTY(bool VideoOnTop READ VideoOnTop WRITE SetVideoOnTop)
  Q_PROPERTY(bool UseOverlay READ UseOverlay WRITE SetUseOverlay)
  Q_PROPERTY(std::string SnapShotFmt READ SnapShotFmt WRITE SetSnapShotFmt)
  Q_PROPERTY(bool SnapshotPrv READ SnapshotPrv WRITE SetSnapshotPrv)
  Q_PROPERTY(Mardel::TDeinterlaceFilter DeinterlaceFilter READ DeinterlaceFilter WRITE
                 SetDeinterlaceFilter)
  Q_PROPERTY(QString DeinterlaceModeName READ DeinterlaceModeName)
  Q_PROPERTY(Mardel::TDeinterlaceMode DeinterlaceMode READ DeinterlaceMode WRITE SetDeinterlaceMode)
  Q_PROPERTY(bool ViewTeletext READ ViewTeletext WRITE SetViewTeletext NOTIFY viewTeletextChanged
                 DESIGNABLE false)
  Q_PROPERTY(std::string LastError READ LastError WRITE SetLastError NOTIFY lastErrorChanged
                 DESIGNABLE false)
  Q_PROPERTY(bool UseEvents READ UseEvents WRITE SetUseEvents)
  Q_PROPERTY(Mardel::TMardelPlayerMouseEventsHandler MouseEventsHandler READ MouseEventsHandler
                 WRITE SetMouseEventsHandler)
  Q_PROPERTY(QString LastAudioOutput READ LastAudioOutput NOTIFY lastAudioOutputChanged)
  Q_PROPERTY(QString LastAudioOutputDeviceId READ LastAudioOutputDeviceId NOTIFY
                 lastAudioOutputDeviceIdChanged)
  Q_PROPERTY(QString SiteDomain READ SiteDomain)
  Q_PROPERTY(QString SiteWebHost READ SiteWebHost)
  Q_PROPERTY(bool Designing READ IsDesigning DESIGNABLE false)

 public:
  // Every method is called on the thread that owns the player (the user-interface thread),
  // unless its comment says otherwise. Without a media player (libvlc missing, or nothing
  // played yet) an operation does nothing and a query gives the neutral value it names.
  // "libvlc X" names the oldest libvlc the operation needs: with an older one its entry
  // point's placeholder reports the version needed and the neutral value comes back.

  // A player constructed while designing has no child window and touches no libvlc.
  explicit TMardelPlayer(QWidget* parent = nullptr, bool designing = false);
  // Detaches the events, stops (up to 1000 ms), releases the media player, waits 50 ms, then
  // releases the instance.
  ~TMardelPlayer() override;
  TMardelPlayer(const TMardelPlayer&) = delete;
  TMardelPlayer& operator=(const TMardelPlayer&) = delete;

  bool IsDesigning() const;

  // --- Properties -------------------------------------------------------------------------
  // SpuShow, OsdShow, VideoOnTop, UseOverlay (libvlc before 3.0 only), SnapshotPrv,
  // VideoOutput, AudioOutput and StartOptions become libvlc's start-up options: they count
  // only when the instance is made, on the first operation that needs libvlc.
  bool SpuShow() const;
  void SetSpuShow(bool value);
  bool OsdShow() const;
  void SetOsdShow(bool value);
  // The media's title shown over the video at each play (libvlc 2.1; older ones take it as a
  // start-up option); TitleShowPos is one of the nine positions, TitleShowTimeOut in ms.
  // A value outside an enumeration is ignored, here and in every enumeration setter.
  bool TitleShow() const;
  void SetTitleShow(bool value);
  TMardelTitlePosition TitleShowPos() const;
  void SetTitleShowPos(TMardelTitlePosition value);
  std::uint32_t TitleShowTimeOut() const;
  void SetTitleShowTimeOut(std::uint32_t value);
  // The video output libvlc opens (on the native path; the frames path takes the frames). On
  // X11 the Windows-only ones name their counterparts: voWinGdi libvlc's plain X11 output
  // (xcb_x11, the cheapest without a GPU), voDirectX XVideo else plain X11, voDirect3d OpenGL.
  TVideoOutput VideoOutput() const;
  void SetVideoOutput(TVideoOutput value);
  TAudioOutput AudioOutput() const;
  void SetAudioOutput(TAudioOutput value);
  bool VideoOnTop() const;
  void SetVideoOnTop(bool value);
  bool UseOverlay() const;
  void SetUseOverlay(bool value);
  // "png" or "jpg", any letter case; anything else gives "png".
  const std::string& SnapShotFmt() const;
  void SetSnapShotFmt(const std::string& value);
  bool SnapshotPrv() const;
  void SetSnapshotPrv(bool value);
  // Deinterlacing of the live media player at once (libvlc 1.1) and of every media played.
  TDeinterlaceFilter DeinterlaceFilter() const;
  void SetDeinterlaceFilter(TDeinterlaceFilter value);
  QString DeinterlaceModeName() const;
  TDeinterlaceMode DeinterlaceMode() const;
  void SetDeinterlaceMode(TDeinterlaceMode value);
  // Teletext page 100 shown or hidden; changes only while playing (ShowTeletext).
  bool ViewTeletext() const;
  void SetViewTeletext(bool value);
  // The text of the last error: libvlc's own message, the load failure, or the player's.
  const std::string& LastError() const;
  void SetLastError(const std::string& value);
  // The player's own list; the setter copies the given list's texts.
  TStringList* StartOptions() const;
  void SetStartOptions(const TStringList& value);
  // Whether the media player's events are subscribed when it is made.
  bool UseEvents() const;
  void SetUseEvents(bool value);
  // Who receives mouse input over the video: the player's events, or libvlc (libvlc 1.1).
  // On a platform other than X11 libvlc has no window: the player's events always get it.
  TMardelPlayerMouseEventsHandler MouseEventsHandler() const;
  void SetMouseEventsHandler(TMardelPlayerMouseEventsHandler value);
  // The audio output and device chosen last (Play or SetAudioOutputDevice).
  const QString& LastAudioOutput() const;
  const QString& LastAudioOutputDeviceId() const;

  // Setters under Qt's names, which code that uic generates from a .ui file calls.
  void setSpuShow(bool value) { SetSpuShow(value); }
  void setOsdShow(bool value) { SetOsdShow(value); }
  void setTitleShow(bool value) { SetTitleShow(value); }
  void setTitleShowPos(TMardelTitlePosition value) { SetTitleShowPos(value); }
  void setTitleShowTimeOut(std::uint32_t value) { SetTitleShowTimeOut(value); }
  void setVideoOutput(TVideoOutput value) { SetVideoOutput(value); }
  void setAudioOutput(TAudioOutput value) { SetAudioOutput(value); }
  void setVideoOnTop(bool value) { SetVideoOnTop(value); }
  void setUseOverlay(bool value) { SetUseOverlay(value); }
  void setSnapshotPrv(bool value) { SetSnapshotPrv(value); }
  void setDeinterlaceFilter(TDeinterlaceFilter value) { SetDeinterlaceFilter(value); }
  void setDeinterlaceMode(TDeinterlaceMode value) { SetDeinterlaceMode(value); }
  void setUseEvents(bool value) { SetUseEvents(value); }
  void setMouseEventsHandler(TMardelPlayerMouseEventsHandler value) {
    SetMouseEventsHandler(value);
  }

  // The two host names of the video-sharing site whose pages are resolved into sub-items
  // (bare domain and web host), matched exactly against the lower-cased host of an MRL.
  static const QString kDefaultSiteDomain;
  static const QString kDefaultSiteWebHost;
  const QString& SiteDomain() const;
  const QString& SiteWebHost() const;
  void SetSiteHosts(const QString& domain, const QString& webHost);

  // The panel's bounds; the children follow.
  void SetBounds(int left, int top, int width, int height);

  // --- Instance and media player ----------------------------------------------------------
  // The instance wrapper, made with the start-up options on first use (libvlc is not loaded
  // until its GetHandle); never nullptr. The player owns it.
  TMardel* GetVlcInstance();
  // The media player, made with its events on first use; nullptr while designing or when
  // libvlc or its instance cannot be had (then the error event, when anybody listens).
  libvlc_media_player_t* GetPlayerHandle();

  // --- Playback ---------------------------------------------------------------------------
  // Plays the MRL: a local path, a location such as file://, http://, rtsp://, or a page of
  // the video-sharing site (resolved for up to 10 s into its first sub-item). Blocks: it stops
  // the previous media (up to 1000 ms); events of the previous media still queued are raised
  // first, in order. audioOutput and audioOutputDeviceId choose the audio output module and
  // device (empty: the last chosen, or libvlc's default); with a choice it waits up to
  // playWait ms for playback before switching the device. An empty or blank MRL reaches no
  // libvlc: LastError becomes "No media: the MRL is empty" and the error event is raised.
  void Play(const QString& mrl, const QString& audioOutput = {},
            const QString& audioOutputDeviceId = {}, std::uint32_t playWait = 1000);
  // Pauses while playing; resumes while paused.
  void Pause();
  void Resume();
  bool IsPlaying();
  // Stops, polling every 50 ms up to timeOut ms; true when the media player still plays after
  // the time-out, false at once when it was not playing (a paused one is paused first).
  bool Stop(std::uint32_t timeOut = 1000);
  // libvlc's state, 0 to 7 (nothing special, opening, buffering, playing, paused, stopped,
  // ended, error); 0 without a media player.
  int GetState();
  // The video's size in pixels; 0 without a media player or video.
  std::uint32_t GetVideoWidth();
  std::uint32_t GetVideoHeight();
  // The scale in percent (0: fit the window); -1.0 without a media player.
  float GetVideoScale();
  void SetVideoScale(float percent);
  // The aspect ratio as "16:9" and so on; empty for the media's own or without a media player.
  std::string GetAspectRatio();
  void SetAspectRatio(const std::string& ratio);
  // Length and time in ms; 0 without a media player, -1 from libvlc without a media.
  std::int64_t GetLength();
  std::int64_t GetTime();
  // Seeks to the time in ms; while not playing the time event is raised at once.
  void SetTime(std::int64_t time);
  bool IsSeekable();
  // Writes the current picture at the video's size into the file; false without a media
  // player or video, or when libvlc fails.
  bool TakeSnapshot(const QString& fileName);
  // One frame forward while paused (libvlc 1.1).
  void NextFrame();
  // Volume in percent, 0 to 200 (others are ignored); -1 without a media player.
  int GetVolume();
  void SetVolume(int volume);
  // Rate in percent, 1 to 1000 (others are ignored; 100 is normal); -1 without a media player.
  void SetPlayRate(int rate);
  int GetPlayRate();

  // --- Audio ------------------------------------------------------------------------------
  // Every list is new and belongs to the caller; it is empty without libvlc or media player.
  // Filter lists (libvlc 2.0) give one field of each module: 0 name, 1 short name, 2 long
  // name, 3 help. Track lists carry the track's id as object, preset lists the preset index.
  // The equalizer calls need libvlc 2.2 (0xFFFF removes the equalizer); the output device list
  // libvlc 2.1, the devices of the playing output libvlc 2.2. withDescription appends the
  // separator and libvlc's description to each item. Band frequencies are in Hz; channels are
  // libvlc's numbers, -1 without a media player.
  std::unique_ptr<TStringList> GetAudioFilterList(std::int32_t field);
  std::unique_ptr<TStringList> GetVideoFilterList(std::int32_t field);
  std::unique_ptr<TStringList> GetAudioTrackList();
  std::unique_ptr<TStringList> GetEqualizerPresetList();
  std::uint16_t GetEqualizerBandCount();
  float GetEqualizerBandFrequency(std::uint32_t band);
  void SetEqualizerPreset(std::uint32_t preset);
  std::unique_ptr<TStringList> GetAudioOutputList(bool withDescription,
                                                  const std::string& separator);
  std::unique_ptr<TStringList> GetAudioOutputDeviceList(const QString& output, bool withDescription,
                                                        const std::string& separator);
  std::unique_ptr<TStringList> GetAudioOutputDeviceEnum(bool withDescription,
                                                        const std::string& separator);
  void SetAudioOutputDevice(const QString& output, const QString& device);
  void SetAudioOutputDeviceId(const QString& device);
  std::int32_t GetAudioChannel();
  void SetAudioChannel(std::int32_t channel);

  // --- Video effects ----------------------------------------------------------------------
  // Picture adjustment (libvlc 1.1.1): contrast, brightness and saturation 0.0 to 2.0 (1.0
  // neutral), gamma 0.01 to 10.0, hue in degrees (a float from libvlc 3.0); the getters give 0
  // without a media player. Logo and marquee (libvlc 1.1): positions are the shared codes (0
  // centre, 1 left, 2 right, 4 top, 8 bottom, and the corners as their sums), opacity 0 to 255,
  // delays and time-outs in ms, colour 0xRRGGBB, size in pixels. Show/HideTeletext act only
  // while playing and return ViewTeletext.
  void SetVideoAdjustEnable(bool enable);
  void SetVideoAdjustContrast(float value);
  float GetVideoAdjustContrast();
  void SetVideoAdjustBrightness(float value);
  float GetVideoAdjustBrightness();
  void SetVideoAdjustHue(std::int32_t value);
  std::int32_t GetVideoAdjustHue();
  void SetVideoAdjustSaturation(float value);
  float GetVideoAdjustSaturation();
  void SetVideoAdjustGamma(float value);
  float GetVideoAdjustGamma();
  bool ShowTeletext();
  bool HideTeletext();
  void SetLogoFile(const QString& files);
  void SetLogoPosition(std::int8_t position);
  void SetLogoOpacity(std::uint8_t opacity);
  void SetLogoDelay(std::int32_t delay);
  void SetLogoRepeat(bool repeat);
  void SetLogoEnable(std::int32_t value);
  void LogoShowFiles(const QStringList& files, std::int32_t delay, bool repeat);
  void LogoShow(const QStringList& files, std::int8_t position, std::uint8_t opacity,
                std::int32_t delay, bool repeat);
  void SetMarqueeText(const QString& text);
  void SetMarqueePosition(std::int8_t position);
  void SetMarqueeColor(std::int32_t colour);
  void SetMarqueeSize(std::int32_t size);
  void SetMarqueeOpacity(std::uint8_t opacity);
  void SetMarqueeTimeOut(std::int32_t timeOut);
  void SetMarqueeRefresh(std::int32_t refresh);
  void SetMarqueeEnable(std::int32_t value);
  void MarqueeShow(const QString& text, std::int8_t position, std::int32_t colour,
                   std::int32_t size, std::uint8_t opacity, std::int32_t timeOut);

  // --- Events of the panel (empty when unassigned) ----------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TNotifyEvent OnResize;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // --- Events of the media player (empty when unassigned) ---------------------------------
  // Runs on libvlc's own thread, not the player's, for every event libvlc delivers (also
  // types the player does not post), before the event is posted; libvlc holds its event lock
  // meanwhile. The record and what it points to are valid only during the call. Calling
  // libvlc_media_player_stop or libvlc_media_player_set_media (so Stop, Play and the like)
  // from it deadlocks; libvlc's getters are fine. Assign it before the first play.
  TSharedPlayerEvent OnMediaPlayerEvent;
  TNotifyMediaChanged OnMediaPlayerMediaChanged;
  TNotifyEvent OnMediaPlayerNothingSpecial;
  TNotifyEvent OnMediaPlayerOpening;
  TNotifyMediaBuffering OnMediaPlayerBuffering;
  TNotifyEvent OnMediaPlayerPlaying;
  TNotifyEvent OnMediaPlayerPaused;
  TNotifyEvent OnMediaPlayerStopped;
  TNotifyEvent OnMediaPlayerForward;
  TNotifyEvent OnMediaPlayerBackward;
  TNotifyEvent OnMediaPlayerEndReached;
  TNotifyEvent OnMediaPlayerEncounteredError;
  TNotifyTimeChanged OnMediaPlayerTimeChanged;
  TNotifyPositionChanged OnMediaPlayerPositionChanged;
  TNotifySeekableChanged OnMediaPlayerSeekableChanged;
  TNotifyPausableChanged OnMediaPlayerPausableChanged;
  TNotifyTitleChanged OnMediaPlayerTitleChanged;
  TNotifySnapshotTaken OnMediaPlayerSnapshotTaken;
  TNotifyLengthChanged OnMediaPlayerLengthChanged;
  TNotifyVideoOutChanged OnMediaPlayerVideoOutChanged;
  TNotifyScrambledChanged OnMediaPlayerScrambledChanged;
  TNotifyMediaPlayerEsAdded OnMediaPlayerEsAdded;
  TNotifyMediaPlayerEsDeleted OnMediaPlayerEsDeleted;
  TNotifyMediaPlayerEsSelected OnMediaPlayerEsSelected;
  TNotifyEvent OnMediaPlayerCorked;
  TNotifyEvent OnMediaPlayerUnCorked;
  TNotifyEvent OnMediaPlayerMuted;
  TNotifyEvent OnMediaPlayerUnMuted;
  TNotifyAudioVolumeChanged OnMediaPlayerAudioVolumeChanged;
  TNotifyMediaPlayerAudioDevice OnMediaPlayerAudioDevice;
  TNotifyMediaPlayerChapterChanged OnMediaPlayerChapterChanged;
  TNotifyRendererDiscoveredItemAdded OnRendererDiscoveredItemAdded;
  TNotifyRendererDiscoveredItemDeleted OnRendererDiscoveredItemDeleted;

  // The window libvlc draws into (the video child, or what BindVideoWindow chooses inside
  // it); 0 while designing.
  Platform::WindowHandle VideoWindowHandle();
  QWidget* VideoWindow() const;
  TMardelMouseEventWinCtrl* MouseOverlay() const;

 signals:
  // Each media-player signal follows the event property of the same name, on the thread that
  // owns the player, right after its callable (also when none is assigned). Texts are
  // decoded from libvlc's UTF-8 without loss.
  void mediaPlayerMediaChanged(const QString& mrl);
  void mediaPlayerNothingSpecial();
  void mediaPlayerOpening();
  void mediaPlayerBuffering(float val);
  void mediaPlayerPlaying();
  void mediaPlayerPaused();
  void mediaPlayerStopped();
  void mediaPlayerForward();
  void mediaPlayerBackward();
  void mediaPlayerEndReached();
  void mediaPlayerEncounteredError();
  void mediaPlayerTimeChanged(qint64 time);
  void mediaPlayerPositionChanged(float position);
  void mediaPlayerSeekableChanged(bool val);
  void mediaPlayerPausableChanged(bool val);
  void mediaPlayerTitleChanged(int title);
  void mediaPlayerSnapshotTaken(const QString& fileName);
  void mediaPlayerLengthChanged(qint64 time);
  void mediaPlayerVideoOutChanged(int video_out);
  void mediaPlayerScrambledChanged(int scrambled);
  void mediaPlayerEsAdded(Mardel::libvlc_track_type_t i_type, int i_id);
  void mediaPlayerEsDeleted(Mardel::libvlc_track_type_t i_type, int i_id);
  void mediaPlayerEsSelected(Mardel::libvlc_track_type_t i_type, int i_id);
  void mediaPlayerCorked();
  void mediaPlayerUnCorked();
  void mediaPlayerMuted();
  void mediaPlayerUnMuted();
  void mediaPlayerAudioVolumeChanged(float volume);
  void mediaPlayerAudioDevice(const QString& audio_device);
  void mediaPlayerChapterChanged(int chapter);
  void rendererDiscoveredItemAdded(Mardel::libvlc_renderer_item_t* item);
  void rendererDiscoveredItemDeleted(Mardel::libvlc_renderer_item_t* item);

  // The panel's mouse events, also for the mouse over the video while MouseEventsHandler is
  // mehComponent; coordinates are the player's. A dragOver slot may set accept.
  void clicked();
  void doubleClicked();
  void mouseDown(Qt::MouseButton button, Mardel::TShiftState shift, int x, int y);
  void mouseMove(Mardel::TShiftState shift, int x, int y);
  void mouseUp(Qt::MouseButton button, Mardel::TShiftState shift, int x, int y);
  void dragOver(QObject* source, int x, int y, Mardel::TDragState state, bool& accept);
  void dragDrop(QObject* source, int x, int y);

  // Notifications of the properties that change without being written.
  void lastErrorChanged();
  void viewTeletextChanged(bool value);
  void lastAudioOutputChanged();
  void lastAudioOutputDeviceIdChanged();

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  friend class TMardelPlayerPrivate;
  std::unique_ptr<TMardelPlayerPrivate> d;
};

}  // namespace Mardel
