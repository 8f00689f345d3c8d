/*
 * Scales a picture's size by the fill mode and centres it on the area, starting outside the area
 * where it overflows.
 */
#include "player/video/PictureRect_p.h"

namespace Mardel {

QRect PictureRect(const QSize& picture, const QRect& area, Qt::AspectRatioMode mode) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  const QSize size = picture.scaled(area.size(), mode);
  return {area.x() + (area.width() - size.width()) / 2,
          area.y() + (area.height() - size.height()) / 2, size.width(), size.height()};
}

}  // namespace Mardel
