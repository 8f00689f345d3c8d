// testsrc2's colour bars in screenshots of the test's X server.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "tests/player/RealPlayerFixture.h"
#include "tests/support/ScreenCompare.h"

namespace MardelPlayerTest {

// The number of colour bars seen in the area of screenshots saved as the file, once five or
// more are there or the time is up.
inline int BarsOnScreen(const QRect& area, const QString& file) {
  int bars = 0;
  WaitFor(
      [&] {
        const QImage shot = Screenshot(file);
        bars = shot.isNull() ? 0 : MardelTest::SaturatedHues(shot, area & shot.rect());
        return bars >= 5;
      },
      milliseconds(5000));
  return bars;
}

}  // namespace MardelPlayerTest
