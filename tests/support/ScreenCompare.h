// Comparing screenshots by content: what changed, how much, and whether a clip's colour bars
// are there.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <set>
#include <string>

#include "tests/support/ProcessTools.h"

namespace MardelTest {

// weston's desktop-shell keeps a panel with a clock along the top of the screen.
constexpr int kPanelHeight = 32;

// The smallest rectangle holding every pixel below the panel that differs between the images.
inline QRect Changed(const QImage& a, const QImage& b) {
  QRect box;
  if (a.size() != b.size()) return box;
  for (int y = kPanelHeight; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// The share of pixels inside the area that differ between the images.
inline double DifferingShare(const QImage& a, const QImage& b, const QRect& area) {
  long differ = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
  return static_cast<double>(differ) / (area.width() * area.height());
}

// testsrc2's colour bars: saturated red, green, blue, yellow, magenta and cyan regions.
inline int SaturatedHues(const QImage& image, const QRect& area) {
  std::set<int> hues;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.saturation() > 200 && colour.value() > 150 && colour.hue() >= 0)
        hues.insert((colour.hue() + 30) / 60 % 6);
    }
  return static_cast<int>(hues.size());
}

// Takes screenshots into the file with `shoot(file)` (false when it fails) until the area that
// changed from `before` is at least `least` in size and holds the clip's colour bars; false when
// the time runs out. The last screenshot goes to `shot`, its changed area to `area`.
template <typename Shoot>
bool WaitForColourBars(Shoot shoot, const std::string& file, const QImage& before, QSize least,
                       Clock::duration limit, QImage& shot, QRect& area) {
  return WaitFor(
      [&] {
        if (!shoot(file)) return false;
        shot = QImage(QString::fromStdString(file));
        area = Changed(before, shot);
        return area.width() >= least.width() && area.height() >= least.height() &&
               SaturatedHues(shot, area) >= 5;
      },
      limit);
}

}  // namespace MardelTest
