// TMardelPlayer: construction, destruction, properties, and the operations of its core.
#include <QPalette>

#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/classic/MouseOverlay.h"

namespace Mardel {

const QString TMardelPlayer::kDefaultSiteDomain = QStringLiteral("youtube.com");
const QString TMardelPlayer::kDefaultSiteWebHost = QStringLiteral("www.youtube.com");

// The core receives *this while this object, and the player behind q, are still being constructed.
// It may keep the reference, but nothing may be called through it until both constructors are
// further on.
TMardelPlayerPrivate::TMardelPlayerPrivate(TMardelPlayer& player, bool designing)
    : q(player), FCore(*this, designing) {}

// TMardelPlayer makes only TMardelPlayerPrivate its friend, so a free function reaches the core
// through Of. The reference is good only as long as the player lives.
PlayerCore& CoreOf(TMardelPlayer& player) { return TMardelPlayerPrivate::Of(player).Core(); }

// Runs in two stages: what a designing player needs too (colours, size, site hosts, relayed
// signals), then the child windows, which only a running player gets.
TMardelPlayer::TMardelPlayer(QWidget* parent, bool designing)
    : QWidget(parent), d(std::make_unique<TMardelPlayerPrivate>(*this, designing)) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  // Without this Qt would not fill a child widget with its palette's Window colour, and the black
  // set above would not show.
  setAutoFillBackground(true);
  resize(320, 240);
  // Qt otherwise reports mouse moves only while a button is held down.
  setMouseTracking(true);
  SetSiteHosts(kDefaultSiteDomain, kDefaultSiteWebHost);
  PlayerCore& core = d->FCore;
  // Signal to signal: the core's notifications leave under the player's name. They are connected
  // before the designing check, so writing LastError notifies there as well.
  connect(&core, &PlayerCore::lastErrorChanged, this, &TMardelPlayer::lastErrorChanged);
  connect(&core, &PlayerCore::lastAudioOutputChanged, this, &TMardelPlayer::lastAudioOutputChanged);
  connect(&core, &PlayerCore::lastAudioOutputDeviceIdChanged, this,
          &TMardelPlayer::lastAudioOutputDeviceIdChanged);
  if (designing) return;
  // Comes after resize, since CreateChildren takes the first geometry of the video window and the
  // overlay from the player's width and height, here 320 by 240.
  d->CreateChildren();
}

TMardelPlayer::~TMardelPlayer() {
  // Must come first: until the media player is stopped and released, libvlc may still draw into
  // the video window and deliver events to the private object.
  d->FCore.ReleasePlayer();
  // Ends the core and the video view while this is still a complete TMardelPlayer; ~QWidget runs
  // afterwards and deletes the child widgets that are left.
  d.reset();
}

bool TMardelPlayer::IsDesigning() const { return d->FCore.IsDesigning(); }

// --- Properties ---------------------------------------------------------------------------

bool TMardelPlayer::SpuShow() const { return d->FCore.FSpuShow; }
// Only records the value in the core's field. Setters that call a Set method of FCore instead
// leave it to the core to act on the new value.
void TMardelPlayer::SetSpuShow(bool value) { d->FCore.FSpuShow = value; }
bool TMardelPlayer::OsdShow() const { return d->FCore.FOsdShow; }
void TMardelPlayer::SetOsdShow(bool value) { d->FCore.FOsdShow = value; }
bool TMardelPlayer::TitleShow() const { return d->FCore.FTitleShow; }
void TMardelPlayer::SetTitleShow(bool value) { d->FCore.SetTitleShow(value); }
TMardelTitlePosition TMardelPlayer::TitleShowPos() const { return d->FCore.FTitleShowPos; }
void TMardelPlayer::SetTitleShowPos(TMardelTitlePosition value) { d->FCore.SetTitleShowPos(value); }
std::uint32_t TMardelPlayer::TitleShowTimeOut() const { return d->FCore.FTitleShowTimeOut; }
void TMardelPlayer::SetTitleShowTimeOut(std::uint32_t value) {
  d->FCore.SetTitleShowTimeOut(value);
}
TVideoOutput TMardelPlayer::VideoOutput() const { return d->FCore.FVideoOutput; }
void TMardelPlayer::SetVideoOutput(TVideoOutput value) {
  if (IsInRange(value)) d->FCore.FVideoOutput = value;
}
TAudioOutput TMardelPlayer::AudioOutput() const { return d->FCore.FAudioOutput; }
void TMardelPlayer::SetAudioOutput(TAudioOutput value) {
  if (IsInRange(value)) d->FCore.FAudioOutput = value;
}
bool TMardelPlayer::VideoOnTop() const { return d->FCore.FVideoOnTop; }
void TMardelPlayer::SetVideoOnTop(bool value) { d->FCore.FVideoOnTop = value; }
bool TMardelPlayer::UseOverlay() const { return d->FCore.FUseOverlay; }
void TMardelPlayer::SetUseOverlay(bool value) { d->FCore.FUseOverlay = value; }
const std::string& TMardelPlayer::SnapShotFmt() const { return d->FCore.FSnapShotFmt; }
void TMardelPlayer::SetSnapShotFmt(const std::string& value) { d->FCore.SetSnapShotFmt(value); }
bool TMardelPlayer::SnapshotPrv() const { return d->FCore.FSnapshotPrv; }
void TMardelPlayer::SetSnapshotPrv(bool value) { d->FCore.FSnapshotPrv = value; }
TDeinterlaceFilter TMardelPlayer::DeinterlaceFilter() const { return d->FCore.FDeinterlaceFilter; }
void TMardelPlayer::SetDeinterlaceFilter(TDeinterlaceFilter value) {
  d->FCore.SetDeinterlaceFilter(value);
}
QString TMardelPlayer::DeinterlaceModeName() const {
  // The mode itself is the index, so the names must stay in the enumeration's order, and a mode
  // added there needs its name at the same position.
  return QString::fromLatin1(DeinterlaceModeNames[d->FCore.FDeinterlaceMode]);
}
TDeinterlaceMode TMardelPlayer::DeinterlaceMode() const { return d->FCore.FDeinterlaceMode; }
void TMardelPlayer::SetDeinterlaceMode(TDeinterlaceMode value) {
  d->FCore.SetDeinterlaceMode(value);
}
bool TMardelPlayer::ViewTeletext() const { return d->FTeletext; }
// Never writes FTeletext itself: ShowTeletext and HideTeletext do the work and may decline, so the
// property can read false right after true was assigned.
void TMardelPlayer::SetViewTeletext(bool value) {
  if (value == d->FTeletext) return;
  if (value)
    ShowTeletext();
  else
    HideTeletext();
}
const std::string& TMardelPlayer::LastError() const { return d->FCore.LastError(); }
void TMardelPlayer::SetLastError(const std::string& value) { d->FCore.SetLastError(value); }
TStringList* TMardelPlayer::StartOptions() const { return d->FCore.FStartOptions.get(); }
void TMardelPlayer::SetStartOptions(const TStringList& value) {
  TStringList& options = *d->FCore.FStartOptions;
  // StartOptions hands out this very list; given back here, it would be emptied by Clear before
  // anything was copied from it.
  if (&value == &options) return;
  options.Clear();
  for (int i = 0; i < value.Count(); ++i) options.AddObject(value[i], value.Objects(i));
}
bool TMardelPlayer::UseEvents() const { return d->FCore.FUseEvents; }
void TMardelPlayer::SetUseEvents(bool value) { d->FCore.FUseEvents = value; }
TMardelPlayerMouseEventsHandler TMardelPlayer::MouseEventsHandler() const {
  return d->FCore.FMouseEventsHandler;
}
void TMardelPlayer::SetMouseEventsHandler(TMardelPlayerMouseEventsHandler value) {
  if (!IsInRange(value)) return;
  d->FCore.SetMouseEventsHandler(value);
  // Needs the core's new value, because LayoutChildren reads FMouseEventsHandler: with
  // mehComponent the overlay covers the whole player, otherwise, on a native view, it shrinks to 1
  // by 1 at (-1, -1) and the video window takes the input.
  if (!IsDesigning()) d->LayoutChildren();
}
const QString& TMardelPlayer::LastAudioOutput() const { return d->FCore.LastAudioOutput(); }
const QString& TMardelPlayer::LastAudioOutputDeviceId() const {
  return d->FCore.LastAudioOutputDeviceId();
}
const QString& TMardelPlayer::SiteDomain() const { return d->FCore.FSiteDomain; }
const QString& TMardelPlayer::SiteWebHost() const { return d->FCore.FSiteWebHost; }
void TMardelPlayer::SetSiteHosts(const QString& domain, const QString& webHost) {
  d->FCore.SetSiteHosts(domain, webHost);
}

// --- Instance, media player and playback --------------------------------------------------

TMardel* TMardelPlayer::GetVlcInstance() { return d->FCore.GetVlcInstance(); }
// May create the media player. Code that only wants to look uses FCore.Handle(), which leaves a
// missing one missing.
libvlc_media_player_t* TMardelPlayer::GetPlayerHandle() { return d->FCore.GetPlayerHandle(); }
void TMardelPlayer::Play(const QString& mrl, const QString& audioOutput,
                         const QString& audioOutputDeviceId, std::uint32_t playWait) {
  d->FCore.Play(mrl, audioOutput, audioOutputDeviceId, playWait);
}
void TMardelPlayer::Pause() { d->FCore.Pause(); }
void TMardelPlayer::Resume() { d->FCore.Resume(); }
bool TMardelPlayer::IsPlaying() { return d->FCore.IsPlaying(); }
bool TMardelPlayer::Stop(std::uint32_t timeOut) { return d->FCore.Stop(timeOut); }
int TMardelPlayer::GetState() { return d->FCore.GetState(); }

// --- Windows ------------------------------------------------------------------------------

Platform::WindowHandle TMardelPlayer::VideoWindowHandle() {
  // FVideo exists only after CreateChildren, which a designing player never runs.
  return d->FVideo != nullptr ? d->FVideo->Handle() : 0;
}
QWidget* TMardelPlayer::VideoWindow() const {
  return d->FVideo != nullptr ? d->FVideo->Window() : nullptr;
}
// Stays owned by Qt as a child of the video window, so a caller must not delete it.
TMardelMouseEventWinCtrl* TMardelPlayer::MouseOverlay() const { return d->FMouseOverlay; }

}  // namespace Mardel
