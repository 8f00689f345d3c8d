// The core's lifecycle, the instance wrapper and the media player.
#include <QCoreApplication>
#include <array>
#include <string>

#include "binding/MardelUnit.h"
#include "binding/VersionNumbers.h"
#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "platform/WindowStyle.h"
#include "player/core/BoxReporter_p.h"
#include "player/core/PlayerCore_p.h"
#include "player/core/PlayerMessageEvent_p.h"

namespace Mardel {

namespace {

// The module libvlc opens for the value: the table's name on Windows; elsewhere X11's
// counterpart of each Windows-only one (GDI: plain X11, DirectDraw: XVideo else plain X11,
// Direct3D: OpenGL), as libvlc has none of them there.
std::string VideoOutputModule(TVideoOutput value) {
  if constexpr (Platform::kWindowSystem != Platform::WindowSystem::win32) {
    switch (value) {
      case voWinGdi:
        return "xcb_x11";
      case voDirectX:
        return "xcb_xv,xcb_x11";
      case voDirect3d:
        return "gl";
      default:
        break;
    }
  }
  // Reached for every value on Windows, and elsewhere for those without a counterpart above; the
  // value is the index into the table.
  return VideoOutputNames[value];
}

}  // namespace

// Makes neither the instance nor the media player: GetVlcInstance and GetPlayerHandle do so when
// first needed, so options set in between still count.
PlayerCore::PlayerCore(PlayerCoreFace& face, bool designing, QObject* parent)
    : QObject(parent), FFace(face), FDesigning(designing) {
  FStartOptions = std::make_unique<TStringList>();
  InstallBoxReporterIfNone();
  connect(&FDeviceCheck, &QTimer::timeout, this, &PlayerCore::CheckChosenDevice);
}

PlayerCore::~PlayerCore() {
  ReleasePlayer();
  // Events still queued give their media back while the instance and its log are here: the
  // last media reference may end the instance, which logs as it goes.
  // A face that closed the events may be gone already; it dropped them then.
  if (!FEventsClosed)
    QCoreApplication::removePostedEvents(&FFace.EventReceiver(), TPlayerMessageEvent::EventType());
  // The log was captured on the instance's handle, so it is released before the instance goes.
  FLog.Release();
  FStartOptions.reset();
  FVlc.reset();
}

void PlayerCore::ReleasePlayer(bool releaseVideo) {
  if (FPlayer == nullptr && FEventManager == nullptr) return;
  Calls("PlayerCore::ReleasePlayer");
  // Detached before the stop, so that the events of stopping and releasing are not posted to the
  // face.
  DetachEvents();
  if (FPlayer == nullptr) return;
  Stop(1000);
  // The video target lets go while the handle is still valid. With FPlayer null afterwards, the
  // next GetPlayerHandle makes a new player.
  if (releaseVideo && FVideo != nullptr) FVideo->ReleaseVideo(FPlayer);
  libvlc_media_player_release(FPlayer);
  FPlayer = nullptr;
  Platform::SleepMilliseconds(50);
}

TMardel* PlayerCore::GetVlcInstance() {
  Calls("PlayerCore::GetVlcInstance");
  // The options below are read once, when the instance is made; a field changed later does not
  // alter an instance that exists.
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
  // A default output adds no option and leaves the choice to libvlc. Outside Windows voWinGdi
  // gives "--vout=xcb_x11".
  if (FVideoOutput != voDefault) FVlc->AddOption("--vout=" + VideoOutputModule(FVideoOutput));
  if (FAudioOutput != aoDefault)
    FVlc->AddOption(std::string("--aout=") + AudioOutputNames[FAudioOutput]);
  return FVlc.get();
}

// The text is stored before the face is told, so its handler can read it. The same error twice
// emits lastErrorChanged once, yet calls PlayerError each time.
void PlayerCore::ReportError(const std::string& text) {
  SetLastError(text);
  FFace.PlayerError();
}

void PlayerCore::SetLastError(const std::string& value) {
  if (value == FLastError) return;
  FLastError = value;
  emit lastErrorChanged();
}

void PlayerCore::SetLastAudioOutput(const QString& output, const QString& device) {
  // Each value is compared and signalled by itself, the output first: a slot run directly by
  // lastAudioOutputChanged still finds the former device.
  if (output != FLastAudioOutput) {
    FLastAudioOutput = output;
    emit lastAudioOutputChanged();
  }
  if (device != FLastAudioOutputDeviceId) {
    FLastAudioOutputDeviceId = device;
    emit lastAudioOutputDeviceIdChanged();
  }
}

// Makes the player at first need and returns null while designing or when libvlc makes none. The
// title display and the event subscription are gone through on every call, also for a player that
// exists; both do nothing without a player.
libvlc_media_player_t* PlayerCore::GetPlayerHandle() {
  Calls("PlayerCore::GetPlayerHandle");
  if (FDesigning) return nullptr;
  if (FPlayer == nullptr) {
    TMardel* vlc = GetVlcInstance();
    if (libvlc_instance_t* handle = vlc->GetHandle()) {
      // Captured before the player is made, so that what libvlc logs while making it is caught
      // too.
      FLog.Capture(handle);
      FPlayer = libvlc_media_player_new(handle);
      if (FPlayer != nullptr) ApplyMouseInput();
    } else {
      const std::u16string text = vlc->GetErrorText();
      if (!text.empty() && FFace.ErrorListened())
        ReportError(Platform::Utf8ToSystem(WideToUtf8(text)));
    }
  }
  ApplyTitleDisplay();
  if (FUseEvents) AttachEvents();
  return FPlayer;
}

void PlayerCore::ApplyMouseInput() {
  if (FPlayer == nullptr) return;
  // Mouse and key input are switched together: libvlc handles them itself only with mehVideoLAN,
  // and any other handler leaves them to the window.
  const unsigned on = FMouseEventsHandler == mehVideoLAN ? 1 : 0;
  libvlc_video_set_mouse_input(FPlayer, on);
  libvlc_video_set_key_input(FPlayer, on);
}

void PlayerCore::ApplyTitleDisplay() {
  // The player is tested first, so that this call alone never brings an instance into being.
  if (FPlayer == nullptr || GetVlcInstance()->GetVersion() < kLibvlc2_1) return;
  // libvlc's own position numbering, in the order of TMardelTitlePosition.
  static constexpr std::array<libvlc_position_t, 9> kPositions = {
      libvlc_position_center, libvlc_position_left,        libvlc_position_right,
      libvlc_position_top,    libvlc_position_top_left,    libvlc_position_top_right,
      libvlc_position_bottom, libvlc_position_bottom_left, libvlc_position_bottom_right};
  // A negative position turns into a huge index and fails the range test below, which disables the
  // title. Position 4 gives libvlc_position_top_left.
  const auto index = static_cast<std::size_t>(FTitleShowPos);
  const libvlc_position_t position =
      FTitleShow && index < kPositions.size() ? kPositions[index] : libvlc_position_disable;
  libvlc_media_player_set_video_title_display(FPlayer, position, FTitleShowTimeOut);
}

void PlayerCore::ApplyDeinterlace() {
  if (FPlayer == nullptr) return;
  // A null mode turns the filter off, so every setting but deON means no deinterlacing here.
  if (FDeinterlaceFilter == deON)
    libvlc_video_set_deinterlace(FPlayer, DeinterlaceModeNames[FDeinterlaceMode]);
  else
    libvlc_video_set_deinterlace(FPlayer, nullptr);
}

// Without a video target the answer is false and no error is reported; a target that refuses has
// its reason reported. PlayMedia asks before it stops the running media, which a refusal thus
// leaves playing.
bool PlayerCore::CanShowVideo() {
  if (FVideo == nullptr) return false;
  std::string reason;
  if (FVideo->CanShowVideo(reason)) return true;
  ReportError(reason);
  return false;
}

}  // namespace Mardel
