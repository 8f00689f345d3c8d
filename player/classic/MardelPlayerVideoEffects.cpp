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

// The setters and getters of one option kind, each doing nothing (0 for a getter) without a
// media player; a float that is not finite is no value.
void SetAdjustFloat(PlayerCore& core, unsigned option, float value) {
  if (core.Handle() != nullptr && std::isfinite(value))
    libvlc_video_set_adjust_float(core.Handle(), option, value);
}
// A result of 0 can mean a real setting of 0 or no media player; a caller that must tell them
// apart has to check the handle itself.
float AdjustFloat(PlayerCore& core, unsigned option) {
  return core.Handle() != nullptr ? libvlc_video_get_adjust_float(core.Handle(), option) : 0.0f;
}
// The value is an int, so the narrower types of the setters below widen on the way: an opacity of
// 200 in a std::uint8_t arrives as 200.
void Logo(PlayerCore& core, unsigned option, int value) {
  if (core.Handle() != nullptr) libvlc_video_set_logo_int(core.Handle(), option, value);
}
void Marquee(PlayerCore& core, unsigned option, int value) {
  if (core.Handle() != nullptr) libvlc_video_set_marquee_int(core.Handle(), option, value);
}

}  // namespace

// --- Picture adjustment -------------------------------------------------------------------

void TMardelPlayer::SetVideoAdjustEnable(bool enable) {
  // Without a media player the switch is dropped and nothing is kept here to apply later.
  if (d->FCore.Handle() == nullptr) return;
  libvlc_video_set_adjust_int(d->FCore.Handle(), libvlc_adjust_Enable, enable ? 1 : 0);
}

// The integer value is the same for the caller under either libvlc; only the call that carries it
// differs. The getter must branch on the same version, or it would read through a call that does
// not match the one used to set.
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

// --- Teletext: switched only by toggling, so the flag records what was last done ------------

bool TMardelPlayer::ShowTeletext() {
  // libvlc is only told to toggle, so a second toggle would switch teletext off again. Returning
  // early when the flag is set makes repeated calls harmless.
  if (d->FTeletext) return true;
  // While nothing plays no toggle is sent and the flag stays false, so the caller learns from the
  // result that teletext did not come on.
  if (d->FCore.Handle() == nullptr || libvlc_media_player_is_playing(d->FCore.Handle()) == 0)
    return d->FTeletext;
  libvlc_toggle_teletext(d->FCore.Handle());
  // The flag changes before the signal, so a slot that calls ShowTeletext again returns at once
  // and does not toggle back.
  d->FTeletext = true;
  emit viewTeletextChanged(true);
  return true;
}

// The mirror of ShowTeletext: the result is the state afterwards, so false means hidden and true
// means that the request could not be carried out.
bool TMardelPlayer::HideTeletext() {
  if (!d->FTeletext) return false;
  // If playback has stopped, the flag stays true and a later call can still send the toggle.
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
  // The named string owns the UTF-8 bytes that c_str() points to, so they live until the libvlc
  // call returns.
  const std::string text = WideToUtf8(files.toStdU16String());
  libvlc_video_set_logo_string(d->FCore.Handle(), libvlc_logo_file, text.c_str());
}

void TMardelPlayer::SetLogoRepeat(bool repeat) {
  // libvlc takes a loop count here: -1 repeats without end, 0 does not repeat.
  Logo(d->FCore, libvlc_logo_repeat, repeat ? -1 : 0);
}

// Sends the files as one string, the form in which libvlc takes a sequence of logos, then the
// delay and repetition that apply to it. It does not enable the logo; LogoShow does that.
void TMardelPlayer::LogoShowFiles(const QStringList& files, std::int32_t delay, bool repeat) {
  QString joined;
  for (const QString& file : files) joined += file + QLatin1Char(';');
  // Drops the separator after the last name: "a.png" and "b.png" give "a.png;b.png;" and then
  // "a.png;b.png". An empty list stays an empty string.
  if (!joined.isEmpty()) joined.chop(1);
  SetLogoFile(joined);
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
}

void TMardelPlayer::LogoShow(const QStringList& files, std::int8_t position, std::uint8_t opacity,
                             std::int32_t delay, bool repeat) {
  // The 1000 and true hold only for a moment, as the caller's delay and repeat replace them below.
  LogoShowFiles(files, 1000, true);
  SetLogoPosition(position);
  SetLogoOpacity(opacity);
  SetLogoDelay(delay);
  SetLogoRepeat(repeat);
  // Enabled last, so the files, position, opacity and timing have been sent before the logo is
  // switched on.
  SetLogoEnable(1);
}

// --- Marquee ------------------------------------------------------------------------------

void TMardelPlayer::SetMarqueeText(const QString& text) {
  if (d->FCore.Handle() == nullptr) return;
  if (text.isEmpty()) {
    // An empty text goes to libvlc as a null pointer, not as an empty string.
    libvlc_video_set_marquee_string(d->FCore.Handle(), libvlc_marquee_Text, nullptr);
    return;
  }
  const std::string utf8 = WideToUtf8(text.toStdU16String());
  libvlc_video_set_marquee_string(d->FCore.Handle(), libvlc_marquee_Text, utf8.c_str());
}

// Sends the text and its look first, then the refresh, then the switch. The refresh is worked out
// from the text itself, so a caller that wants another one must call SetMarqueeRefresh afterwards.
void TMardelPlayer::MarqueeShow(const QString& text, std::int8_t position, std::int32_t colour,
                                std::int32_t size, std::uint8_t opacity, std::int32_t timeOut) {
  SetMarqueeText(text);
  SetMarqueePosition(position);
  SetMarqueeColor(colour);
  SetMarqueeOpacity(opacity);
  SetMarqueeSize(size);
  SetMarqueeTimeOut(timeOut);
  // Clears the refresh left by an earlier marquee; a text with none of the three placeholders
  // below keeps this 0.
  SetMarqueeRefresh(0);
  SetMarqueeEnable(1);
  // Each placeholder found refreshes faster; the last match decides.
  if (text.contains(QLatin1String("%H"), Qt::CaseSensitive)) SetMarqueeRefresh(3600000);
  // The order from slow to fast matters: "%H:%M" sets 3600000 and then 60000, so the minutes stay
  // current. Reversed, the hour's value would win.
  if (text.contains(QLatin1String("%M"), Qt::CaseSensitive)) SetMarqueeRefresh(60000);
  if (text.contains(QLatin1String("%S"), Qt::CaseSensitive)) SetMarqueeRefresh(1000);
}

// --- The setters and getters of one libvlc option each -----------------------------------

// name, value type, how it reaches libvlc, libvlc's option
#define MARDEL_OPTION_SETTER(Name, Type, Set, option) \
  void TMardelPlayer::Name(Type value) { Set(d->FCore, option, value); }
// The lines below define the public setters. The check for a media player sits in the helper named
// third, so each setter is safe to call before there is one.
MARDEL_OPTION_SETTER(SetVideoAdjustContrast, float, SetAdjustFloat, libvlc_adjust_Contrast)
MARDEL_OPTION_SETTER(SetVideoAdjustBrightness, float, SetAdjustFloat, libvlc_adjust_Brightness)
MARDEL_OPTION_SETTER(SetVideoAdjustSaturation, float, SetAdjustFloat, libvlc_adjust_Saturation)
MARDEL_OPTION_SETTER(SetVideoAdjustGamma, float, SetAdjustFloat, libvlc_adjust_Gamma)
MARDEL_OPTION_SETTER(SetLogoPosition, std::int8_t, Logo, libvlc_logo_position)
MARDEL_OPTION_SETTER(SetLogoOpacity, std::uint8_t, Logo, libvlc_logo_opacity)
MARDEL_OPTION_SETTER(SetLogoDelay, std::int32_t, Logo, libvlc_logo_delay)
MARDEL_OPTION_SETTER(SetLogoEnable, std::int32_t, Logo, libvlc_logo_enable)
MARDEL_OPTION_SETTER(SetMarqueePosition, std::int8_t, Marquee, libvlc_marquee_Position)
MARDEL_OPTION_SETTER(SetMarqueeColor, std::int32_t, Marquee, libvlc_marquee_Color)
MARDEL_OPTION_SETTER(SetMarqueeSize, std::int32_t, Marquee, libvlc_marquee_Size)
MARDEL_OPTION_SETTER(SetMarqueeOpacity, std::uint8_t, Marquee, libvlc_marquee_Opacity)
MARDEL_OPTION_SETTER(SetMarqueeTimeOut, std::int32_t, Marquee, libvlc_marquee_Timeout)
MARDEL_OPTION_SETTER(SetMarqueeRefresh, std::int32_t, Marquee, libvlc_marquee_Refresh)
MARDEL_OPTION_SETTER(SetMarqueeEnable, std::int32_t, Marquee, libvlc_marquee_Enable)
#undef MARDEL_OPTION_SETTER

#define MARDEL_ADJUST_GETTER(Name, option) \
  float TMardelPlayer::Name() { return AdjustFloat(d->FCore, option); }
MARDEL_ADJUST_GETTER(GetVideoAdjustContrast, libvlc_adjust_Contrast)
MARDEL_ADJUST_GETTER(GetVideoAdjustBrightness, libvlc_adjust_Brightness)
MARDEL_ADJUST_GETTER(GetVideoAdjustSaturation, libvlc_adjust_Saturation)
MARDEL_ADJUST_GETTER(GetVideoAdjustGamma, libvlc_adjust_Gamma)
#undef MARDEL_ADJUST_GETTER

}  // namespace Mardel
