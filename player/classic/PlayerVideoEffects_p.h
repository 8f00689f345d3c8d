// The classic player's video effects: picture adjustment, teletext, logo and marquee; on the
// media player of its core.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace Mardel {

class PlayerCore;

// Holds the teletext flag and its callback; the other settings go straight to libvlc and are not
// kept here. The methods fetch the player handle from the core at each call, so the object can
// exist before there is a player.
class PlayerVideoEffects {
 public:
  explicit PlayerVideoEffects(PlayerCore& core) : FCore(core) {}

  // Called with the new value when teletext is shown or hidden.
  void SetTeletextChanged(std::function<void(bool)> changed) {
    // Replaces the earlier callback; an empty function turns the notice off, since it is tested
    // before each call.
    FTeletextChanged = std::move(changed);
  }
  // The state last recorded by ShowTeletext and HideTeletext, not a query to libvlc.
  bool Teletext() const { return FTeletext; }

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
  // Both teletext methods return the state after the call: true for shown, false for hidden.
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

 private:
  // Borrowed: the core must outlive this object.
  PlayerCore& FCore;
  // Changed only together with a toggle; changing it alone would reverse the meaning of later
  // calls.
  bool FTeletext = false;
  std::function<void(bool)> FTeletextChanged;
};

}  // namespace Mardel
