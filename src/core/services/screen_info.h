// What the program knows of the screen that shows its window.
#pragma once

#include <QRect>

namespace zivora {

class ScreenInfo {
 public:
  struct Display {
    // In logical units.
    QRect geometry;
    // Physical pixels per logical unit (1.25 on a 120 DPI monitor).
    qreal scaleFactor = 1.0;
  };

  virtual ~ScreenInfo() = default;
  virtual Display primaryDisplay() const = 0;
};

}  // namespace zivora
