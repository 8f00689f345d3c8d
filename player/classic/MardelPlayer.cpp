// TMardelPlayer: construction, destruction, properties, and the operations of its core.
#include <QPalette>

#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/classic/MouseOverlay.h"

namespace Mardel {

const QString TMardelPlayer::kDefaultSiteDomain = QStringLiteral("youtube.com");
const QString TMardelPlayer::kDefaultSiteWebHost = QStringLiteral("www.youtube.com");

TMardelPlayerPrivate::TMardelPlayerPrivate(TMardelPlayer& player, bool designing)
    : q(player), FCore(*this, designing) {}

PlayerCore& CoreOf(TMardelPlayer& player) { return TMardelPlayerPrivate::Of(player).Core(); }

TMardelPlayer::TMardelPlayer(QWidget* parent, bool designing)
    : QWidget(parent), d(std::make_unique<TMardelPlayerPrivate>(*this, designing)) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  resize(320, 240);
  setMouseTracking(true);
  SetSiteHosts(kDefaultSiteDomain, kDefaultSiteWebHost);
  PlayerCore& core = d->FCore;
  connect(&core, &PlayerCore::lastErrorChanged, this, &TMardelPlayer::lastErrorChanged);
  d->FEffects.SetTeletextChanged([this](bool value) { emit viewTeletextChanged(value); });
  connect(&core, &PlayerCore::lastAudioOutputChanged, this, &TMardelPlayer::lastAudioOutputChanged);
  connect(&core, &PlayerCore::lastAudioOutputDeviceIdChanged, this,
          &TMardelPlayer::lastAudioOutputDeviceIdChanged);
  if (designing) return;
  d->CreateChildren();
}

TMardelPlayer::~TMardelPlayer() {
  d->FCore.ReleasePlayer();
  d.reset();
}

bool TMardelPlayer::IsDesigning() const { return d->FCore.IsDesigning(); }

// --- Properties ---------------------------------------------------------------------------

bool TMardelPlayer::SpuShow() const { return d->FCore.FSpuShow; }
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
  return QString::fromLatin1(DeinterlaceModeNames[d->FCore.FDeinterlaceMode]);
}
TDeinterlaceMode TMardelPlayer::DeinterlaceMode() const { return d->FCore.FDeinterlaceMode; }
void TMardelPlayer::SetDeinterlaceMode(TDeinterlaceMode value) {
  d->FCore.SetDeinterlaceMode(value);
}
bool TMardelPlayer::ViewTeletext() const { return d->FEffects.Teletext(); }
void TMardelPlayer::SetViewTeletext(bool value) {
  if (value == d->FEffects.Teletext()) return;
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
std::uint32_t TMardelPlayer::GetVideoWidth() { return d->FCore.GetVideoWidth(); }
std::uint32_t TMardelPlayer::GetVideoHeight() { return d->FCore.GetVideoHeight(); }
float TMardelPlayer::GetVideoScale() { return d->FCore.GetVideoScale(); }
void TMardelPlayer::SetVideoScale(float percent) { d->FCore.SetVideoScale(percent); }
std::string TMardelPlayer::GetAspectRatio() { return d->FCore.GetAspectRatio(); }
void TMardelPlayer::SetAspectRatio(const std::string& ratio) { d->FCore.SetAspectRatio(ratio); }
std::int64_t TMardelPlayer::GetLength() { return d->FCore.GetLength(); }
std::int64_t TMardelPlayer::GetTime() { return d->FCore.GetTime(); }
void TMardelPlayer::SetTime(std::int64_t time) { d->FCore.SetTime(time); }
bool TMardelPlayer::IsSeekable() { return d->FCore.IsSeekable(); }
bool TMardelPlayer::TakeSnapshot(const QString& fileName) {
  return d->FCore.TakeSnapshot(fileName);
}
void TMardelPlayer::NextFrame() { d->FCore.NextFrame(); }
int TMardelPlayer::GetVolume() { return d->FCore.GetVolume(); }
void TMardelPlayer::SetVolume(int volume) { d->FCore.SetVolume(volume); }
void TMardelPlayer::SetPlayRate(int rate) { d->FCore.SetPlayRate(rate); }
int TMardelPlayer::GetPlayRate() { return d->FCore.GetPlayRate(); }

// --- Audio --------------------------------------------------------------------------------

std::unique_ptr<TStringList> TMardelPlayer::GetAudioFilterList(std::int32_t field) {
  return d->FAudio.GetAudioFilterList(field);
}
std::unique_ptr<TStringList> TMardelPlayer::GetVideoFilterList(std::int32_t field) {
  return d->FAudio.GetVideoFilterList(field);
}
std::unique_ptr<TStringList> TMardelPlayer::GetAudioTrackList() {
  return d->FAudio.GetAudioTrackList();
}
std::unique_ptr<TStringList> TMardelPlayer::GetEqualizerPresetList() {
  return d->FAudio.GetEqualizerPresetList();
}
std::uint16_t TMardelPlayer::GetEqualizerBandCount() { return d->FAudio.GetEqualizerBandCount(); }
float TMardelPlayer::GetEqualizerBandFrequency(std::uint32_t band) {
  return d->FAudio.GetEqualizerBandFrequency(band);
}
void TMardelPlayer::SetEqualizerPreset(std::uint32_t preset) {
  d->FAudio.SetEqualizerPreset(preset);
}
std::unique_ptr<TStringList> TMardelPlayer::GetAudioOutputList(bool withDescription,
                                                               const std::string& separator) {
  return d->FAudio.GetAudioOutputList(withDescription, separator);
}
std::unique_ptr<TStringList> TMardelPlayer::GetAudioOutputDeviceList(const QString& output,
                                                                     bool withDescription,
                                                                     const std::string& separator) {
  return d->FAudio.GetAudioOutputDeviceList(output, withDescription, separator);
}
std::unique_ptr<TStringList> TMardelPlayer::GetAudioOutputDeviceEnum(bool withDescription,
                                                                     const std::string& separator) {
  return d->FAudio.GetAudioOutputDeviceEnum(withDescription, separator);
}
void TMardelPlayer::SetAudioOutputDevice(const QString& output, const QString& device) {
  d->FCore.SetAudioOutputDevice(output, device);
}
void TMardelPlayer::SetAudioOutputDeviceId(const QString& device) {
  d->FCore.SetAudioOutputDevice(QString(), device);
}
std::int32_t TMardelPlayer::GetAudioChannel() { return d->FAudio.GetAudioChannel(); }
void TMardelPlayer::SetAudioChannel(std::int32_t channel) { d->FAudio.SetAudioChannel(channel); }

// --- Video effects ------------------------------------------------------------------------

void TMardelPlayer::SetVideoAdjustEnable(bool enable) { d->FEffects.SetVideoAdjustEnable(enable); }
void TMardelPlayer::SetVideoAdjustContrast(float value) {
  d->FEffects.SetVideoAdjustContrast(value);
}
float TMardelPlayer::GetVideoAdjustContrast() { return d->FEffects.GetVideoAdjustContrast(); }
void TMardelPlayer::SetVideoAdjustBrightness(float value) {
  d->FEffects.SetVideoAdjustBrightness(value);
}
float TMardelPlayer::GetVideoAdjustBrightness() { return d->FEffects.GetVideoAdjustBrightness(); }
void TMardelPlayer::SetVideoAdjustHue(std::int32_t value) { d->FEffects.SetVideoAdjustHue(value); }
std::int32_t TMardelPlayer::GetVideoAdjustHue() { return d->FEffects.GetVideoAdjustHue(); }
void TMardelPlayer::SetVideoAdjustSaturation(float value) {
  d->FEffects.SetVideoAdjustSaturation(value);
}
float TMardelPlayer::GetVideoAdjustSaturation() { return d->FEffects.GetVideoAdjustSaturation(); }
void TMardelPlayer::SetVideoAdjustGamma(float value) { d->FEffects.SetVideoAdjustGamma(value); }
float TMardelPlayer::GetVideoAdjustGamma() { return d->FEffects.GetVideoAdjustGamma(); }
bool TMardelPlayer::ShowTeletext() { return d->FEffects.ShowTeletext(); }
bool TMardelPlayer::HideTeletext() { return d->FEffects.HideTeletext(); }
void TMardelPlayer::SetLogoFile(const QString& files) { d->FEffects.SetLogoFile(files); }
void TMardelPlayer::SetLogoPosition(std::int8_t position) { d->FEffects.SetLogoPosition(position); }
void TMardelPlayer::SetLogoOpacity(std::uint8_t opacity) { d->FEffects.SetLogoOpacity(opacity); }
void TMardelPlayer::SetLogoDelay(std::int32_t delay) { d->FEffects.SetLogoDelay(delay); }
void TMardelPlayer::SetLogoRepeat(bool repeat) { d->FEffects.SetLogoRepeat(repeat); }
void TMardelPlayer::SetLogoEnable(std::int32_t value) { d->FEffects.SetLogoEnable(value); }
void TMardelPlayer::LogoShowFiles(const QStringList& files, std::int32_t delay, bool repeat) {
  d->FEffects.LogoShowFiles(files, delay, repeat);
}
void TMardelPlayer::LogoShow(const QStringList& files, std::int8_t position, std::uint8_t opacity,
                             std::int32_t delay, bool repeat) {
  d->FEffects.LogoShow(files, position, opacity, delay, repeat);
}
void TMardelPlayer::SetMarqueeText(const QString& text) { d->FEffects.SetMarqueeText(text); }
void TMardelPlayer::SetMarqueePosition(std::int8_t position) {
  d->FEffects.SetMarqueePosition(position);
}
void TMardelPlayer::SetMarqueeColor(std::int32_t colour) { d->FEffects.SetMarqueeColor(colour); }
void TMardelPlayer::SetMarqueeSize(std::int32_t size) { d->FEffects.SetMarqueeSize(size); }
void TMardelPlayer::SetMarqueeOpacity(std::uint8_t opacity) {
  d->FEffects.SetMarqueeOpacity(opacity);
}
void TMardelPlayer::SetMarqueeTimeOut(std::int32_t timeOut) {
  d->FEffects.SetMarqueeTimeOut(timeOut);
}
void TMardelPlayer::SetMarqueeRefresh(std::int32_t refresh) {
  d->FEffects.SetMarqueeRefresh(refresh);
}
void TMardelPlayer::SetMarqueeEnable(std::int32_t value) { d->FEffects.SetMarqueeEnable(value); }
void TMardelPlayer::MarqueeShow(const QString& text, std::int8_t position, std::int32_t colour,
                                std::int32_t size, std::uint8_t opacity, std::int32_t timeOut) {
  d->FEffects.MarqueeShow(text, position, colour, size, opacity, timeOut);
}

// --- Windows ------------------------------------------------------------------------------

Platform::WindowHandle TMardelPlayer::VideoWindowHandle() {
  return d->FVideo != nullptr ? d->FVideo->Handle() : 0;
}
QWidget* TMardelPlayer::VideoWindow() const {
  return d->FVideo != nullptr ? d->FVideo->Window() : nullptr;
}
TMardelMouseEventWinCtrl* TMardelPlayer::MouseOverlay() const { return d->FMouseOverlay; }

}  // namespace Mardel
