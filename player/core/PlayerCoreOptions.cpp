// The core's settings that also reach the live media player.
#include "binding/MardelUnit.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {

// Keeps the core's settings and passes on to libvlc those that may change while a media player
// lives. The title and deinterlace setters return early when the value is unchanged or, for the
// enumerations, out of range. Otherwise they store the field first and then call the matching
// Apply method, which takes no argument. The snapshot format and the site hosts are only stored.
void PlayerCore::SetTitleShow(bool value) {
  if (value == FTitleShow) return;
  FTitleShow = value;
  ApplyTitleDisplay();
}

void PlayerCore::SetTitleShowPos(TMardelTitlePosition value) {
  if (value == FTitleShowPos || !IsInRange(value)) return;
  FTitleShowPos = value;
  ApplyTitleDisplay();
}

void PlayerCore::SetTitleShowTimeOut(std::uint32_t value) {
  if (value == FTitleShowTimeOut) return;
  FTitleShowTimeOut = value;
  ApplyTitleDisplay();
}

void PlayerCore::SetSnapShotFmt(const std::string& value) {
  // Set first as the fallback: "JPG" ends up as "jpg", while "bmp" gives "png" and does not keep
  // the previous format.
  FSnapShotFmt = "png";
  std::string lower = value;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "png" || lower == "jpg") FSnapShotFmt = lower;
}

void PlayerCore::SetDeinterlaceFilter(TDeinterlaceFilter value) {
  if (value == FDeinterlaceFilter || !IsInRange(value)) return;
  FDeinterlaceFilter = value;
  ApplyDeinterlace();
}

void PlayerCore::SetDeinterlaceMode(TDeinterlaceMode value) {
  if (value == FDeinterlaceMode || !IsInRange(value)) return;
  FDeinterlaceMode = value;
  ApplyDeinterlace();
}

void PlayerCore::SetMouseEventsHandler(TMardelPlayerMouseEventsHandler value) {
  FMouseEventsHandler = value;
  if (!FDesigning) ApplyMouseInput();
}

void PlayerCore::SetSiteHosts(const QString& domain, const QString& webHost) {
  // The hosts are compared with an MRL's host after its letters A-Z are lower-cased.
  auto lower = [](QString text) {
    // Only A-Z change ('A' is 65, 65 + 32 = 97 is 'a'); accented and other letters stay as given.
    for (QChar& c : text)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return text;
  };
  FSiteDomain = lower(domain);
  FSiteWebHost = lower(webHost);
}

}  // namespace Mardel
