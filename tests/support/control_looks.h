// How a shared control looks once drawn: a button filled with a colour or drawn as the secondary text button, a
// switch on or off with its knob where it stands.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "config/app_colors.h"

namespace zivora::test {

// The share of the widget's pixels close to `colour`.
inline double shareOf(const QWidget& widget, const QColor& colour) {
  const QImage picture = const_cast<QWidget&>(widget).grab().toImage();
  if (picture.isNull()) return 0;
  qint64 close = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) <
          45) {
        ++close;
      }
    }
  }
  return double(close) / (qint64(picture.width()) * picture.height());
}

// Whether the button is drawn filled with the action's violet (or red, for an action that destroys).
inline bool drawnFilled(const QAbstractButton& button) {
  return shareOf(button, AppColors::primary) > 0.5 || shareOf(button, AppColors::error) > 0.5;
}

// `colour` laid at `alpha` over white, as a light tint is drawn on a white list.
inline QColor tintOnWhite(const QColor& colour, int alpha) {
  const auto over = [alpha](int channel) { return 255 - (255 - channel) * alpha / 255; };
  return {over(colour.red()), over(colour.green()), over(colour.blue())};
}

// How wide `colour` spreads along the line `y` of `picture` between `left` and `right`: from its first pixel to its
// last, 0 when it is not there.
inline int spreadOf(const QImage& picture, int y, int left, int right, const QColor& colour) {
  int first = right + 1;
  int last = left - 1;
  for (int x = left; x <= right; ++x) {
    const QColor pixel = picture.pixelColor(x, y);
    if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
            std::abs(pixel.blue() - colour.blue()) <
        30) {
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return last >= first ? last - first + 1 : 0;
}

// Whether the widget is the program's switch.
inline bool isSwitch(const QObject& widget) { return widget.inherits("zivora::ToggleSwitch"); }

}  // namespace zivora::test
