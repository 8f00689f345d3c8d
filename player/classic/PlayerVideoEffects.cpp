// Video effects: picture adjustment, teletext, logo and marquee.
#include <cmath>

#include "binding/MardelUnit.h"
#include "player/classic/PlayerVideoEffects_p.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {
namespace {

// From 3.0.0 libvlc keeps hue as a float and refuses the integer calls for it.
constexpr std::uint32_t kFloatHueVersion = kLibvlc3;

}  // namespace

// --- Picture adjustment -------------------------------------------------------------------

void PlayerVideoEffects::SetVideoAdjustEnable(bool enable) {
  // The handle is asked for anew in each call and not cached, so the effect goes to the player the
  // core holds at that moment. With no player the value is dropped, not stored for later.
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_adjust_int(FCore.Handle(), libvlc_adjust_Enable, enable ? 1 : 0);
}

void PlayerVideoEffects::SetVideoAdjustContrast(float value) {
  // A NaN or infinite contrast is ignored like a missing player, with no sign to the caller; any
  // finite value is passed on unclamped.
  if (FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FCore.Handle(), libvlc_adjust_Contrast, value);
}

float PlayerVideoEffects::GetVideoAdjustContrast() {
  // 0 is the answer without a player, which looks the same as a real contrast of 0.
  if (FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FCore.Handle(), libvlc_adjust_Contrast);
}

void PlayerVideoEffects::SetVideoAdjustBrightness(float value) {
  // The finite check stands before the libvlc call, so a failed calculation in the caller leaves
  // the brightness as it was.
  if (FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FCore.Handle(), libvlc_adjust_Brightness, value);
}

float PlayerVideoEffects::GetVideoAdjustBrightness() {
  if (FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FCore.Handle(), libvlc_adjust_Brightness);
}

void PlayerVideoEffects::SetVideoAdjustHue(std::int32_t value) {
  if (FCore.Handle() == nullptr) return;
  // The version decides between the float and the integer call. GetVideoAdjustHue makes the same
  // choice, and the two have to stay in step.
  if (FCore.GetVlcInstance()->GetVersion() >= kFloatHueVersion)
    libvlc_video_set_adjust_float(FCore.Handle(), libvlc_adjust_Hue, static_cast<float>(value));
  else
    libvlc_video_set_adjust_int(FCore.Handle(), libvlc_adjust_Hue, value);
}

std::int32_t PlayerVideoEffects::GetVideoAdjustHue() {
  if (FCore.Handle() == nullptr) return 0;
  // The float is rounded to the nearest integer, so a hue written as 90 and held as 89.9999 still
  // reads back as 90; a plain cast would give 89.
  if (FCore.GetVlcInstance()->GetVersion() >= kFloatHueVersion)
    return static_cast<std::int32_t>(
        std::lround(libvlc_video_get_adjust_float(FCore.Handle(), libvlc_adjust_Hue)));
  return libvlc_video_get_adjust_int(FCore.Handle(), libvlc_adjust_Hue);
}

void PlayerVideoEffects::SetVideoAdjustSaturation(float value) {
  if (FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FCore.Handle(), libvlc_adjust_Saturation, value);
}

float PlayerVideoEffects::GetVideoAdjustSaturation() {
  if (FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FCore.Handle(), libvlc_adjust_Saturation);
}

void PlayerVideoEffects::SetVideoAdjustGamma(float value) {
  if (FCore.Handle() == nullptr || !std::isfinite(value)) return;
  libvlc_video_set_adjust_float(FCore.Handle(), libvlc_adjust_Gamma, value);
}

float PlayerVideoEffects::GetVideoAdjustGamma() {
  if (FCore.Handle() == nullptr) return 0.0f;
  return libvlc_video_get_adjust_float(FCore.Handle(), libvlc_adjust_Gamma);
}

// --- Teletext: switched only by toggling, so the flag records what was last done ------------

bool PlayerVideoEffects::ShowTeletext() {
  // libvlc offers only a toggle here, so a repeated call must stop before it, or it would hide the
  // teletext again.
  if (FTeletext) return true;
  // With no player or no playback the toggle is skipped and the unchanged flag, false here, is
  // returned. The result is thus the recorded state after the call, not a success code.
  if (FCore.Handle() == nullptr || libvlc_media_player_is_playing(FCore.Handle()) == 0)
    return FTeletext;
  libvlc_toggle_teletext(FCore.Handle());
  FTeletext = true;
  // The callback is optional and runs on the caller's thread, after the flag has changed, so
  // Teletext() already gives the new value inside it.
  if (FTeletextChanged) FTeletextChanged(true);
  return true;
}

bool PlayerVideoEffects::HideTeletext() {
  if (!FTeletext) return false;
  // Returns true here, since the flag has not been cleared: teletext still counts as shown and the
  // call can be repeated during playback.
  if (FCore.Handle() == nullptr || libvlc_media_player_is_playing(FCore.Handle()) == 0)
    return FTeletext;
  libvlc_toggle_teletext(FCore.Handle());
  FTeletext = false;
  if (FTeletextChanged) FTeletextChanged(false);
  return false;
}

// --- Logo ---------------------------------------------------------------------------------

void PlayerVideoEffects::SetLogoFile(const QString& files) {
  // A NUL inside would name other files than the ones asked for.
  if (FCore.Handle() == nullptr || files.contains(QChar(u'\0'))) return;
  // Held in a named string because c_str() is valid only as long as its string lives.
  const std::string text = WideToUtf8(files.toStdU16String());
  libvlc_video_set_logo_string(FCore.Handle(), libvlc_logo_file, text.c_str());
}

void PlayerVideoEffects::SetLogoPosition(std::int8_t position) {
  if (FCore.Handle() == nullptr) return;
  // The sign survives the widening to int, so negative positions reach libvlc unchanged.
  libvlc_video_set_logo_int(FCore.Handle(), libvlc_logo_position, position);
}

void PlayerVideoEffects::SetLogoOpacity(std::uint8_t opacity) {
  if (FCore.Handle() == nullptr) return;
  // The 8-bit type limits the opacity to 0 to 255 before it gets here.
  libvlc_video_set_logo_int(FCore.Handle(), libvlc_logo_opacity, opacity);
}

void PlayerVideoEffects::SetLogoDelay(std::int32_t delay) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_logo_int(FCore.Handle(), libvlc_logo_delay, delay);
}

void PlayerVideoEffects::SetLogoRepeat(bool repeat) {
  if (FCore.Handle() == nullptr) return;
  // The flag becomes -1 or 0, so the number of repeats cannot be chosen through this method.
  libvlc_video_set_logo_int(FCore.Handle(), libvlc_logo_repeat, repeat ? -1 : 0);
}

void PlayerVideoEffects::SetLogoEnable(std::int32_t value) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_logo_int(FCore.Handle(), libvlc_logo_enable, value);
}

void PlayerVideoEffects::LogoShowFiles(const QStringList& files, std::int32_t delay, bool repeat) {
  QString joined;
  // Each name gets a semicolon after it and the final one is cut off below: one.png and two.png
  // become "one.png;two.png". With an empty list there is nothing to cut, and an empty string is
  // handed on.
  for (const QString& file : files) joined += file + QLatin1Char(';');
  if (!joined.isEmpty()) joined.chop(1);
  SetLogoFile(joined);
  // Delay and repeat apply to the whole list. This method does not enable the logo; LogoShow does
  // that as its last step.
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
}

void PlayerVideoEffects::LogoShow(const QStringList& files, std::int8_t position,
                                  std::uint8_t opacity, std::int32_t delay, bool repeat) {
  // Used here to join and set the files; its delay of 1000 and its repeat are overwritten a few
  // lines below by the caller's values.
  LogoShowFiles(files, 1000, true);
  SetLogoPosition(position);
  SetLogoOpacity(opacity);
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
  // Comes after the other settings so that the logo is not switched on with the values of an
  // earlier one.
  SetLogoEnable(1);
}

// --- Marquee ------------------------------------------------------------------------------

void PlayerVideoEffects::SetMarqueeText(const QString& text) {
  if (FCore.Handle() == nullptr) return;
  // Empty text takes its own path and reaches libvlc as a null pointer.
  if (text.isEmpty()) {
    libvlc_video_set_marquee_string(FCore.Handle(), libvlc_marquee_Text, nullptr);
    return;
  }
  const std::string utf8 = WideToUtf8(text.toStdU16String());
  libvlc_video_set_marquee_string(FCore.Handle(), libvlc_marquee_Text, utf8.c_str());
}

void PlayerVideoEffects::SetMarqueePosition(std::int8_t position) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(FCore.Handle(), libvlc_marquee_Position, position);
}

void PlayerVideoEffects::SetMarqueeColor(std::int32_t colour) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(FCore.Handle(), libvlc_marquee_Color, colour);
}

void PlayerVideoEffects::SetMarqueeSize(std::int32_t size) {
  if (FCore.Handle() == nullptr) return;
  // Passed on unchecked, like the other integer marquee settings; no range is enforced at this
  // level.
  libvlc_video_set_marquee_int(FCore.Handle(), libvlc_marquee_Size, size);
}

void PlayerVideoEffects::SetMarqueeOpacity(std::uint8_t opacity) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(FCore.Handle(), libvlc_marquee_Opacity, opacity);
}

void PlayerVideoEffects::SetMarqueeTimeOut(std::int32_t timeOut) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(FCore.Handle(), libvlc_marquee_Timeout, timeOut);
}

void PlayerVideoEffects::SetMarqueeRefresh(std::int32_t refresh) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(FCore.Handle(), libvlc_marquee_Refresh, refresh);
}

void PlayerVideoEffects::SetMarqueeEnable(std::int32_t value) {
  if (FCore.Handle() == nullptr) return;
  libvlc_video_set_marquee_int(FCore.Handle(), libvlc_marquee_Enable, value);
}

void PlayerVideoEffects::MarqueeShow(const QString& text, std::int8_t position, std::int32_t colour,
                                     std::int32_t size, std::uint8_t opacity,
                                     std::int32_t timeOut) {
  SetMarqueeText(text);
  SetMarqueePosition(position);
  SetMarqueeColor(colour);
  SetMarqueeOpacity(opacity);
  SetMarqueeSize(size);
  SetMarqueeTimeOut(timeOut);
  // Resets the refresh left by an earlier marquee; it stays 0 when none of the placeholders below
  // occurs in the text.
  SetMarqueeRefresh(0);
  SetMarqueeEnable(1);
  // Each placeholder found refreshes faster; the last match decides.
  if (text.contains(QLatin1String("%H"), Qt::CaseSensitive)) SetMarqueeRefresh(3600000);
  // In milliseconds, so 60000 is a minute. For "%H:%M" this replaces the 3600000 set just before.
  if (text.contains(QLatin1String("%M"), Qt::CaseSensitive)) SetMarqueeRefresh(60000);
  // The shortest interval must come last: a text with "%H" and "%S" sets 3600000, then 1000, and
  // is renewed every second. The match is case-sensitive, so "%s" does not count.
  if (text.contains(QLatin1String("%S"), Qt::CaseSensitive)) SetMarqueeRefresh(1000);
}

}  // namespace Mardel
