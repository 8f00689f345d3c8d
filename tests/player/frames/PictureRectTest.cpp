// Where the frames widget places a picture in its area, for each aspect ratio mode.
#include <gtest/gtest.h>

#include "player/video/PictureRect_p.h"

namespace Mardel {
namespace {

// Checks PictureRect against a table of picture sizes, areas and aspect modes, comparing whole
// rectangles so that both the scaled size and the centring offset must match.
struct RectCase {
  const char* what;
  QSize picture;
  QRect area;
  Qt::AspectRatioMode mode;
  QRect expected;
};

TEST(PictureRect, ScalesThePictureIntoTheAreaCentred) {
  // Fitting 1920x1080 into 640x480 is limited by the width: 640 * 1080 / 1920 = 360 rows, leaving
  // (480 - 360) / 2 = 60 above. When expanding, 100x100 grows to 200x200, so the top is (100 -
  // 200) / 2 = -50, outside the area. An empty picture or area gives a default QRect.
  const RectCase cases[] = {
      {"16:9 in 4:3: bars above and below",
       {1920, 1080},
       {0, 0, 640, 480},
       Qt::KeepAspectRatio,
       {0, 60, 640, 360}},
      {"4:3 in 16:9: bars left and right",
       {640, 480},
       {0, 0, 1280, 720},
       Qt::KeepAspectRatio,
       {160, 0, 960, 720}},
      {"the area's offset is kept",
       {100, 100},
       {10, 20, 200, 100},
       Qt::KeepAspectRatio,
       {60, 20, 100, 100}},
      {"the same aspect fills",
       {1280, 720},
       {0, 0, 640, 360},
       Qt::KeepAspectRatio,
       {0, 0, 640, 360}},
      {"expanding covers the area",
       {100, 100},
       {0, 0, 200, 100},
       Qt::KeepAspectRatioByExpanding,
       {0, -50, 200, 200}},
      {"ignoring the aspect is the area",
       {100, 100},
       {0, 0, 200, 100},
       Qt::IgnoreAspectRatio,
       {0, 0, 200, 100}},
      {"an empty picture", {0, 0}, {0, 0, 200, 100}, Qt::KeepAspectRatio, {}},
      {"an empty area", {100, 100}, {0, 0, 0, 100}, Qt::KeepAspectRatio, {}},
  };
  for (const RectCase& c : cases)
    EXPECT_EQ(PictureRect(c.picture, c.area, c.mode), c.expected) << c.what;
}

}  // namespace
}  // namespace Mardel
