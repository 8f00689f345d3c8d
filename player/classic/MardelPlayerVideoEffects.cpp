// TMardelPlayer's video effects: picture adjustment, teletext, logo and marquee.
#include <cmath>

#include "binding/MardelUnit.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {
namespace {

// From 3.0.0 libvlc keeps hue as a float and refuses the integer calls for it.
constexpr std::uint32_t kFloatHueVersion = kLibvlc3;

}  // namespace

// --- Picture adjustment -------------------------------------------------------------------

void TMardelPlayer::SetVideoAdjustEnable(bool enable) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_adjust_int(d->FCore.Handle(), libvlc_adjust_Enable, enable ? 1 : 0);
}

void TMardelPlayer::SetVideoAdjustContrast(float value) {
  if (d->FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(d->FCore.Handle(), libvlc_adjust_Contrast, value);
}

float TMardelPlayer::GetVideoAdjustContrast() {
  if (d->FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(d->FCore.Handle(), libvlc_adjust_Contrast);
}

void TMardelPlayer::SetVideoAdjustBrightness(float value) {
  if (d->FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(d->FCore.Handle(), libvlc_adjust_Brightness, value);
}

float TMardelPlayer::GetVideoAdjustBrightness() {
  if (d->FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(d->FCore.Handle(), libvlc_adjust_Brightness);
}

void TMardelPlayer::SetVideoAdjustHue(std::int32_t value) {
  if (d->FCore.Handle() == nullptr) return;
  if (d->FCore.GetVlcInstance()->GetVersion() >= kFloatHueVersion)
    libvlc_video_set_adjust_float(d->FCore.Handle(), libvlc_adjust_Hue, static_cast<float>(value));
  else
    libvlc_video_set_adjust_int(d->FCore.Handle(), libvlc_adjust_Hue, value);
}

std::int32_t TMardelPlayer::GetVideoAdjustHue() {
  if (d->FCore.Handle() == nullptr) return 0;
  if (d->FCore.GetVlcInstance()->GetVersion() >= kFloatHueVersion)
    return static_cast<std::int32_t>(
        std::lround(libvlc_video_get_adjust_float(d->FCore.Handle(), libvlc_adjust_Hue)));
  return libvlc_video_get_adjust_int(d->FCore.Handle(), libvlc_adjust_Hue);
}

void TMardelPlayer::SetVideoAdjustSaturation(float value) {
  if (d->FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(d->FCore.Handle(), libvlc_adjust_Saturation, value);
}

float TMardelPlayer::GetVideoAdjustSaturation() {
  if (d->FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(d->FCore.Handle(), libvlc_adjust_Saturation);
}

void TMardelPlayer::SetVideoAdjustGamma(float value) {
  if (d->FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(d->FCore.Handle(), libvlc_adjust_Gamma, value);
}

float TMardelPlayer::GetVideoAdjustGamma() {
  if (d->FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(d->FCore.Handle(), libvlc_adjust_Gamma);
}

// --- Teletext: switched only by toggling, so the flag records what was last done ------------

bool TMardelPlayer::ShowTeletext() {
  if (d->FTeletext) return true;
  if (d->FCore.Handle() == nullptr || libvlc_media_player_is_playing(d->FCore.Handle()) == 0)
    return d->FTeletext;
  libvlc_toggle_teletext(d->FCore.Handle());
  d->FTeletext = true;
  emit viewTeletextChanged(true);
  return true;
}

bool TMardelPlayer::HideTeletext() {
  if (!d->FTeletext) return false;
  if (d->FCore.Handle() == nullptr || libvlc_media_player_is_playing(d->FCore.Handle()) == 0)
    return d->FTeletext;
  libvlc_toggle_teletext(d->FCore.Handle());
  d->FTeletext = false;
  emit viewTeletextChanged(false);
  return false;
}

// --- Logo ---------------------------------------------------------------------------------

void TMardelPlayer::SetLogoFile(const QString& files) {
  // A NUL inside would name other files than the ones asked for.
  if (d->FCore.Handle() == nullptr || files.contains(QChar(u'\0'))) return;
  const std::string text = WideToUtf8(files.toStdU16String());
  libvlc_video_set_logo_string(d->FCore.Handle(), libvlc_logo_file, text.c_str());
}

void TMardelPlayer::SetLogoPosition(std::int8_t position) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_logo_int(d->FCore.Handle(), libvlc_logo_position, position);
}

void TMardelPlayer::SetLogoOpacity(std::uint8_t opacity) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_logo_int(d->FCore.Handle(), libvlc_logo_opacity, opacity);
}

void TMardelPlayer::SetLogoDelay(std::int32_t delay) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_logo_int(d->FCore.Handle(), libvlc_logo_delay, delay);
}

void TMardelPlayer::SetLogoRepeat(bool repeat) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_logo_int(d->FCore.Handle(), libvlc_logo_repeat, repeat ? -1 : 0);
}

void TMardelPlayer::SetLogoEnable(std::int32_t value) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_logo_int(d->FCore.Handle(), libvlc_logo_enable, value);
}

void TMardelPlayer::LogoShowFiles(const QStringList& files, std::int32_t delay, bool repeat) {
  QString joined;
  for (const QString& file : files) joined += file + QLatin1Char(';');
  if (!joined.isEmpty()) joined.chop(1);
  SetLogoFile(joined);
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
}

void TMardelPlayer::LogoShow(const QStringList& files, std::int8_t position, std::uint8_t opacity,
                             std::int32_t delay, bool repeat) {
  LogoShowFiles(files, 1000, true);
  SetLogoPosition(position);
  SetLogoOpacity(opacity);
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
  SetLogoEnable(1);
}

// --- Marquee ------------------------------------------------------------------------------

void TMardelPlayer::SetMarqueeText(const QString& text) {
  if (d->FCore.Handle() == nullptr) return;
  if (text.isEmpty()) {
    libvlc_video_set_marquee_string(d->FCore.Handle(), libvlc_marquee_Text, nullptr);
    return;
  }
  const std::string utf8 = WideToUtf8(text.toStdU16String());
  libvlc_video_set_marquee_string(d->FCore.Handle(), libvlc_marquee_Text, utf8.c_str());
}

void TMardelPlayer::SetMarqueePosition(std::int8_t position) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(d->FCore.Handle(), libvlc_marquee_Position, position);
}

void TMardelPlayer::SetMarqueeColor(std::int32_t colour) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(d->FCore.Handle(), libvlc_marquee_Color, colour);
}

void TMardelPlayer::SetMarqueeSize(std::int32_t size) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(d->FCore.Handle(), libvlc_marquee_Size, size);
}

void TMardelPlayer::SetMarqueeOpacity(std::uint8_t opacity) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(d->FCore.Handle(), libvlc_marquee_Opacity, opacity);
}

void TMardelPlayer::SetMarqueeTimeOut(std::int32_t timeOut) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(d->FCore.Handle(), libvlc_marquee_Timeout, timeOut);
}

void TMardelPlayer::SetMarqueeRefresh(std::int32_t refresh) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(d->FCore.Handle(), libvlc_marquee_Refresh, refresh);
}

void TMardelPlayer::SetMarqueeEnable(std::int32_t value) {
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(d->FCore.Handle(), libvlc_marquee_Enable, value);
}

void TMardelPlayer::MarqueeShow(const QString& text, std::int8_t position, std::int32_t colour,
                                std::int32_t size, std::uint8_t opacity, std::int32_t timeOut) {
  SetMarqueeText(text);
  SetMarqueePosition(position);
  SetMarqueeColor(colour);
  SetMarqueeOpacity(opacity);
  SetMarqueeSize(size);
  SetMarqueeTimeOut(timeOut);
  SetMarqueeRefresh(0);
  SetMarqueeEnable(1);
  // Each placeholder found refreshes faster; the last match decides.
  if (text.contains(QLatin1String("%H"), Qt::CaseSensitive)) SetMarqueeRefresh(3600000);
  if (text.contains(QLatin1String("%M"), Qt::CaseSensitive)) SetMarqueeRefresh(60000);
  if (text.contains(QLatin1String("%S"), Qt::CaseSensitive)) SetMarqueeRefresh(1000);
}

}  // namespace Mardel
