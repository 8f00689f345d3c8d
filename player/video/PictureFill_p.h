// How a picture fills a native video window of a given size: libvlc's aspect ratio and crop.
#pragma once

#include <QSize>
#include <string>

#include "binding/LibvlcTypes.h"
#include "platform/MardelExport.h"

namespace Mardel {

// libvlc's aspect ratio and crop for a fill mode in a widget of that size in pixels: a stretch
// to the widget's ratio, a cut to it, or neither (libvlc fits the picture itself). Empty texts
// unset.
struct PictureFill {
  std::string aspectRatio;
  std::string crop;
  bool operator==(const PictureFill& other) const = default;
};
MARDEL_PLAYER_API PictureFill PictureFillFor(Qt::AspectRatioMode mode, QSize pixels);

// Gives the media player the fill; libvlc 4, which has no crop geometry, fits the picture.
void ApplyPictureFill(libvlc_media_player_t* player, const PictureFill& fill);

}  // namespace Mardel
