// Video effects: teletext.
#include "player/MardelPlayerUnit.h"

namespace Mardel {

bool TMardelPlayer::ShowTeletext() {
  if (FTeletext) return true;
  if (FPlayer == nullptr || libvlc_media_player_is_playing(FPlayer) == 0) return FTeletext;
  // libvlc offers only a toggle, so FTeletext records which way the next one goes; toggling while
  // it is already true would switch teletext off. HideTeletext mirrors this.
  libvlc_toggle_teletext(FPlayer);
  FTeletext = true;
  return true;
}

bool TMardelPlayer::HideTeletext() {
  if (!FTeletext) return false;
  if (FPlayer == nullptr || libvlc_media_player_is_playing(FPlayer) == 0) return FTeletext;
  libvlc_toggle_teletext(FPlayer);
  FTeletext = false;
  return false;
}

}  // namespace Mardel
