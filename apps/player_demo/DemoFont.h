// The font of every window of the program.
#pragma once

#include <QFont>
#include <QStringList>

namespace MardelPlayerDemo {

// Tahoma, 8 points; where Tahoma is missing, a condensed face keeps the captions inside their
// buttons.
inline QFont DemoFont() {
  QFont font("Tahoma", 8);
  font.setFamilies({"Tahoma", "DejaVu Sans Condensed", "Nimbus Sans Narrow"});
  return font;
}

}  // namespace MardelPlayerDemo
