// Where the frames widget paints a picture in its area.
#pragma once

#include <QRect>
#include <QSize>
#include <Qt>

#include "platform/MardelExport.h"

namespace Mardel {

// The rectangle, centred in the area, that the picture of the size is scaled into:
// KeepAspectRatio fits it inside (bars on two sides), KeepAspectRatioByExpanding covers the area
// (the picture goes beyond it on two sides), IgnoreAspectRatio is the area. Empty for an empty
// picture or area.
MARDEL_PLAYER_API QRect PictureRect(const QSize& picture, const QRect& area,
                                    Qt::AspectRatioMode mode);

}  // namespace Mardel
