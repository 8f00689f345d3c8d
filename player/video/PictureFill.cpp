// The fill modes of a native video window as libvlc's aspect ratio and crop.
#include <numeric>

#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcHandles.h"
#include "player/video/PictureFill_p.h"

namespace Mardel {

PictureFill PictureFillFor(Qt::AspectRatioMode mode, QSize pixels) {
  if (mode == Qt::KeepAspectRatio || pixels.width() <= 0 || pixels.height() <= 0) return {};
  // 1920 by 1080 has the divisor 120 and gives 16:9, so sizes of one shape yield equal fills.
  const int divisor = std::gcd(pixels.width(), pixels.height());
  const std::string ratio =
      std::to_string(pixels.width() / divisor) + ":" + std::to_string(pixels.height() / divisor);
  if (mode == Qt::IgnoreAspectRatio) return {ratio, {}};
  // Expanding keeps the picture's proportions and cuts it to the widget's ratio.
  return {{}, ratio};
}

void ApplyPictureFill(libvlc_media_player_t* player, const PictureFill& fill) {
  // A null text unsets the value, so an empty fill also undoes an earlier stretch or crop.
  auto text = [](const std::string& value) { return value.empty() ? nullptr : value.c_str(); };
  libvlc_video_set_aspect_ratio(player, text(fill.aspectRatio));
  if (MARDEL_IS_BOUND(libvlc_video_set_crop_geometry))
    libvlc_video_set_crop_geometry(player, text(fill.crop));
}

}  // namespace Mardel
