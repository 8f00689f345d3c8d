// Construction, destruction, the instance wrapper and the media player.
#include <QGuiApplication>
#include <QMetaMethod>
#include <QPalette>
#include <array>

#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "player/MardelPlayerUnit.h"
#include "player/VideoSurface.h"
#include "player/VideoWindow.h"

namespace Mardel {

const QString TMardelPlayer::kDefaultSiteDomain = QStringLiteral("youtube.com");
const QString TMardelPlayer::kDefaultSiteWebHost = QStringLiteral("www.youtube.com");

TMardelPlayer::TMardelPlayer(QWidget* parent, bool designing)
    : QWidget(parent), FDesigning(designing) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  resize(320, 240);
  setMouseTracking(true);
  FStartOptions = std::make_unique<TStringList>();
  SetSiteHosts(kDefaultSiteDomain, kDefaultSiteWebHost);
  // In design mode there is no video window or mouse overlay, and GetPlayerHandle returns null.
  if (FDesigning) return;
  FVideoWindow = new TVideoWindow(this);
  FVideoWindow->setGeometry(0, 0, width(), height());
  CreateMouseOverlay();
}

TMardelPlayer::~TMardelPlayer() {
  // The media player is released before FVlc, which holds the instance it was created from.
  ReleasePlayer();
  FStartOptions.reset();
  FVlc.reset();
}

// Events are detached first, so libvlc does not call back into this object while playback stops
// and the handle is released. A repeated call ends at the null check.
void TMardelPlayer::ReleasePlayer() {
  DetachEvents();
  if (FPlayer == nullptr) return;
  Stop(1000);
  libvlc_media_player_release(FPlayer);
  FPlayer = nullptr;
  Platform::SleepMilliseconds(50);
}

// Builds the wrapper on first use and returns the same one afterwards. The options are read from
// the fields at that moment only, so a later change to a field does not alter an existing instance
// through this method. The caller's start options go in before the ones derived from fields.
TMardel* TMardelPlayer::GetVlcInstance() {
  if (FVlc) return FVlc.get();
  FVlc = std::make_unique<TMardel>();
  for (int i = 0; i < FStartOptions->Count(); ++i) FVlc->AddOption(FStartOptions->Strings(i));
  FVlc->AddOption("--drop-late-frames");
  FVlc->TitleShow = FTitleShow;
  FVlc->AddOption(FSpuShow ? "--spu" : "--no-spu");
  FVlc->AddOption(FOsdShow ? "--osd" : "--no-osd");
  FVlc->AddOption(FVideoOnTop ? "--video-on-top" : "--no-video-on-top");
  FVlc->AddOption(FUseOverlay ? "--overlay" : "--no-overlay");
  FVlc->AddOption(FSnapshotPrv ? "--snapshot-preview" : "--no-snapshot-preview");
  // The default choice adds no option and leaves the output module to libvlc.
  if (FVideoOutput != voDefault)
    FVlc->AddOption(std::string("--vout=") + VideoOutputNames[FVideoOutput]);
  if (FAudioOutput != aoDefault)
    FVlc->AddOption(std::string("--aout=") + AudioOutputNames[FAudioOutput]);
  return FVlc.get();
}

// The text is stored before either notification, so a listener can already read it.
void TMardelPlayer::ReportError(const std::string& text) {
  SetLastError(text);
  if (OnMediaPlayerEncounteredError) OnMediaPlayerEncounteredError(this);
  emit mediaPlayerEncounteredError();
}

// Creates the media player on first use. The result is null in design mode and when libvlc gives
// no instance or no player. Title display and event subscription are applied again on each call
// outside design mode, not just after creation.
libvlc_media_player_t* TMardelPlayer::GetPlayerHandle() {
  if (FDesigning) return nullptr;
  if (FPlayer == nullptr) {
    TMardel* vlc = GetVlcInstance();
    if (libvlc_instance_t* handle = vlc->GetHandle()) {
      FPlayer = libvlc_media_player_new(handle);
      if (FPlayer != nullptr) {
        // Only with mehVideoLAN does libvlc handle mouse and keys over the video itself.
        const unsigned on = FMouseEventsHandler == mehVideoLAN ? 1 : 0;
        libvlc_video_set_mouse_input(FPlayer, on);
        libvlc_video_set_key_input(FPlayer, on);
      }
    } else {
      const std::u16string text = vlc->GetErrorText();
      // A connected slot counts as an assigned handler.
      const bool listened =
          OnMediaPlayerEncounteredError ||
          isSignalConnected(QMetaMethod::fromSignal(&TMardelPlayer::mediaPlayerEncounteredError));
      // Without a listener the text is not stored as the last error either.
      if (!text.empty() && listened) ReportError(Platform::Utf8ToSystem(WideToUtf8(text)));
    }
  }
  ApplyTitleDisplay();
  if (FUseEvents) AttachEvents();
  return FPlayer;
}

void TMardelPlayer::ApplyTitleDisplay() {
  // The null check comes first, so no instance is created merely to ask for its version.
  if (FPlayer == nullptr || GetVlcInstance()->GetVersion() < 0x00020100) return;
  // libvlc's own position numbering, in the order of TMardelTitlePosition.
  static constexpr std::array<libvlc_position_t, 9> kPositions = {
      libvlc_position_center, libvlc_position_left,        libvlc_position_right,
      libvlc_position_top,    libvlc_position_top_left,    libvlc_position_top_right,
      libvlc_position_bottom, libvlc_position_bottom_left, libvlc_position_bottom_right};
  // A position of 3 picks libvlc_position_top; at() throws for a value beyond the nine entries
  // instead of reading past them.
  const libvlc_position_t position =
      FTitleShow ? kPositions.at(FTitleShowPos) : libvlc_position_disable;
  libvlc_media_player_set_video_title_display(FPlayer, position, FTitleShowTimeOut);
}

void TMardelPlayer::ApplyDeinterlace() {
  if (FPlayer == nullptr) return;
  if (FDeinterlaceFilter == deON)
    libvlc_video_set_deinterlace(FPlayer, DeinterlaceModeNames[FDeinterlaceMode]);
  else
    libvlc_video_set_deinterlace(FPlayer, nullptr);
}

// Matters only where the window system is X11: on any Qt platform but xcb it reports the error and
// returns false. Elsewhere the answer is true.
bool TMardelPlayer::CanEmbedVideo() {
  if constexpr (Platform::kWindowSystem == Platform::WindowSystem::x11) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb")) {
      ReportError("The video cannot be shown inside the player: Qt runs on the \"" +
                  platform.toStdString() +
                  "\" platform, and libvlc draws only into X11 windows (start the program on "
                  "Qt's xcb platform, for instance with QT_QPA_PLATFORM=xcb)");
      return false;
    }
  }
  return true;
}

Platform::WindowHandle TMardelPlayer::VideoWindowHandle() {
  // Zero means no window, as in design mode. Past this check FVideoSurface has to be set.
  if (FVideoWindow == nullptr) return 0;
  return FVideoSurface->Handle();
}

void TMardelPlayer::BindVideoWindow() {
  if (FPlayer == nullptr) return;
  SetPlayerWindow(FPlayer, VideoWindowHandle());
}

}  // namespace Mardel
