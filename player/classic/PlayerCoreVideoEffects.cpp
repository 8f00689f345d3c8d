// Video effects: picture adjustment, teletext, logo and marquee.
#include <cmath>

#include "binding/MardelUnit.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {
namespace {

// From 3.0.0 libvlc keeps hue as a float and refuses the integer calls for it.
constexpr std::uint32_t kFloatHueVersion = kLibvlc3;

}  // namespace

// --- Picture adjustment -------------------------------------------------------------------

void PlayerCore::SetVideoAdjustEnable(bool enable) {
  // Without a media player the value is dropped, not remembered, so the caller must set it again
  // once a player exists. The other setters here behave the same way.
  if (FPlayer == nullptr) return;
  libvlc_video_set_adjust_int(FPlayer, libvlc_adjust_Enable, enable ? 1 : 0);
}

void PlayerCore::SetVideoAdjustContrast(float value) {
  // NaN and infinity are dropped as well, so the last contrast stays in force. Finite values go on
  // to libvlc without clamping.
  if (FPlayer == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FPlayer, libvlc_adjust_Contrast, value);
}

float PlayerCore::GetVideoAdjustContrast() {
  // A result of 0 can also mean that there is no player; the caller cannot tell the two apart.
  if (FPlayer == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FPlayer, libvlc_adjust_Contrast);
}

void PlayerCore::SetVideoAdjustBrightness(float value) {
  if (FPlayer == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FPlayer, libvlc_adjust_Brightness, value);
}

float PlayerCore::GetVideoAdjustBrightness() {
  if (FPlayer == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FPlayer, libvlc_adjust_Brightness);
}

void PlayerCore::SetVideoAdjustHue(std::int32_t value) {
  if (FPlayer == nullptr) return;
  // Setter and getter must test the same version, so that both use the call type that the loaded
  // libvlc accepts for hue.
  if (GetVlcInstance()->GetVersion() >= kFloatHueVersion)
    libvlc_video_set_adjust_float(FPlayer, libvlc_adjust_Hue, static_cast<float>(value));
  else
    libvlc_video_set_adjust_int(FPlayer, libvlc_adjust_Hue, value);
}

std::int32_t PlayerCore::GetVideoAdjustHue() {
  if (FPlayer == nullptr) return 0;
  // lround goes to the nearest integer, with halves away from zero, where a plain cast would cut
  // off the fraction: 179.6 reads back as 180, not 179.
  if (GetVlcInstance()->GetVersion() >= kFloatHueVersion)
    return static_cast<std::int32_t>(
        std::lround(libvlc_video_get_adjust_float(FPlayer, libvlc_adjust_Hue)));
  return libvlc_video_get_adjust_int(FPlayer, libvlc_adjust_Hue);
}

void PlayerCore::SetVideoAdjustSaturation(float value) {
  if (FPlayer == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FPlayer, libvlc_adjust_Saturation, value);
}

float PlayerCore::GetVideoAdjustSaturation() {
  if (FPlayer == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FPlayer, libvlc_adjust_Saturation);
}

void PlayerCore::SetVideoAdjustGamma(float value) {
  if (FPlayer == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FPlayer, libvlc_adjust_Gamma, value);
}

float PlayerCore::GetVideoAdjustGamma() {
  if (FPlayer == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FPlayer, libvlc_adjust_Gamma);
}

// --- Teletext: switched only by toggling, so the flag records what was last done ------------

bool PlayerCore::ShowTeletext() {
  // Already shown: another toggle would switch it off again.
  if (FTeletext) return true;
  // The toggle is sent only during playback. Otherwise nothing changes, and the flag returned here
  // is still false, which tells the caller that teletext was not shown.
  if (FPlayer == nullptr || libvlc_media_player_is_playing(FPlayer) == 0) return FTeletext;
  libvlc_toggle_teletext(FPlayer);
  FTeletext = true;
  // Emitted after the flag is set, so a slot called directly already finds the new state.
  emit viewTeletextChanged(true);
  return true;
}

bool PlayerCore::HideTeletext() {
  if (!FTeletext) return false;
  // The flag is still true at this point, so a result of true means that hiding did not happen.
  if (FPlayer == nullptr || libvlc_media_player_is_playing(FPlayer) == 0) return FTeletext;
  libvlc_toggle_teletext(FPlayer);
  FTeletext = false;
  emit viewTeletextChanged(false);
  return false;
}

// --- Logo ---------------------------------------------------------------------------------

void PlayerCore::SetLogoFile(const QString& files) {
  // A NUL inside would name other files than the ones asked for.
  if (FPlayer == nullptr || files.contains(QChar(u'\0'))) return;
  // The local string keeps the UTF-8 bytes alive while libvlc reads them through c_str().
  const std::string text = WideToUtf8(files.toStdU16String());
  libvlc_video_set_logo_string(FPlayer, libvlc_logo_file, text.c_str());
}

void PlayerCore::SetLogoPosition(std::int8_t position) {
  if (FPlayer == nullptr) return;
  // The 8-bit value widens to int with its sign, so -1 arrives as -1.
  libvlc_video_set_logo_int(FPlayer, libvlc_logo_position, position);
}

void PlayerCore::SetLogoOpacity(std::uint8_t opacity) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_logo_int(FPlayer, libvlc_logo_opacity, opacity);
}

void PlayerCore::SetLogoDelay(std::int32_t delay) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_logo_int(FPlayer, libvlc_logo_delay, delay);
}

void PlayerCore::SetLogoRepeat(bool repeat) {
  if (FPlayer == nullptr) return;
  // Only the two values -1 and 0 are ever sent; a finite number of repeats cannot be asked for
  // here.
  libvlc_video_set_logo_int(FPlayer, libvlc_logo_repeat, repeat ? -1 : 0);
}

void PlayerCore::SetLogoEnable(std::int32_t value) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_logo_int(FPlayer, libvlc_logo_enable, value);
}

void PlayerCore::LogoShowFiles(const QStringList& files, std::int32_t delay, bool repeat) {
  QString joined;
  // libvlc takes several logo files as one string separated by semicolons. The files a.png and
  // b.png first give "a.png;b.png;", and the chop below removes the last semicolon. An empty list
  // stays an empty string.
  for (const QString& file : files) joined += file + QLatin1Char(';');
  if (!joined.isEmpty()) joined.chop(1);
  SetLogoFile(joined);
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
}

void PlayerCore::LogoShow(const QStringList& files, std::int8_t position, std::uint8_t opacity,
                          std::int32_t delay, bool repeat) {
  // The 1000 and true given here are interim values: SetLogoDelay and SetLogoRepeat below replace
  // them with the caller's own.
  LogoShowFiles(files, 1000, true);
  SetLogoPosition(position);
  SetLogoOpacity(opacity);
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
  // Enabled last, so the logo appears with its files, place, opacity and timing already set.
  SetLogoEnable(1);
}

// --- Marquee ------------------------------------------------------------------------------

void PlayerCore::SetMarqueeText(const QString& text) {
  if (FPlayer == nullptr) return;
  // An empty text is sent as a null pointer, not as an empty UTF-8 string.
  if (text.isEmpty()) {
    libvlc_video_set_marquee_string(FPlayer, libvlc_marquee_Text, nullptr);
    return;
  }
  const std::string utf8 = WideToUtf8(text.toStdU16String());
  libvlc_video_set_marquee_string(FPlayer, libvlc_marquee_Text, utf8.c_str());
}

void PlayerCore::SetMarqueePosition(std::int8_t position) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_marquee_int(FPlayer, libvlc_marquee_Position, position);
}

void PlayerCore::SetMarqueeColor(std::int32_t colour) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_marquee_int(FPlayer, libvlc_marquee_Color, colour);
}

void PlayerCore::SetMarqueeSize(std::int32_t size) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_marquee_int(FPlayer, libvlc_marquee_Size, size);
}

void PlayerCore::SetMarqueeOpacity(std::uint8_t opacity) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_marquee_int(FPlayer, libvlc_marquee_Opacity, opacity);
}

void PlayerCore::SetMarqueeTimeOut(std::int32_t timeOut) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_marquee_int(FPlayer, libvlc_marquee_Timeout, timeOut);
}

void PlayerCore::SetMarqueeRefresh(std::int32_t refresh) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_marquee_int(FPlayer, libvlc_marquee_Refresh, refresh);
}

void PlayerCore::SetMarqueeEnable(std::int32_t value) {
  if (FPlayer == nullptr) return;
  libvlc_video_set_marquee_int(FPlayer, libvlc_marquee_Enable, value);
}

void PlayerCore::MarqueeShow(const QString& text, std::int8_t position, std::int32_t colour,
                             std::int32_t size, std::uint8_t opacity, std::int32_t timeOut) {
  SetMarqueeText(text);
  SetMarqueePosition(position);
  SetMarqueeColor(colour);
  SetMarqueeOpacity(opacity);
  SetMarqueeSize(size);
  SetMarqueeTimeOut(timeOut);
  // Starts from 0 so that a text without placeholders does not keep the refresh of an earlier
  // marquee.
  SetMarqueeRefresh(0);
  SetMarqueeEnable(1);
  // Each placeholder found refreshes faster; the last match decides.
  if (text.contains(QLatin1String("%H"), Qt::CaseSensitive)) SetMarqueeRefresh(3600000);
  // Refresh times are in milliseconds. "%H:%M" first sets 3600000 and then 60000, so the text is
  // renewed once a minute.
  if (text.contains(QLatin1String("%M"), Qt::CaseSensitive)) SetMarqueeRefresh(60000);
  // Tested last because it is the shortest interval: "%H:%M:%S" ends at 1000, one renewal a
  // second. In reverse order the hour would win and the seconds would stand still.
  if (text.contains(QLatin1String("%S"), Qt::CaseSensitive)) SetMarqueeRefresh(1000);
}

}  // namespace Mardel
