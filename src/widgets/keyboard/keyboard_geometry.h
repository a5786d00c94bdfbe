// Where the on-screen keyboard's panel and floating button go, from the window and the field.
#pragma once

#include <QPoint>
#include <QRect>

namespace zivora {

class KeyboardGeometry {
 public:
  static constexpr int buttonSize = 32;

  // The panel's height without the window's bottom safe-area margin.
  static int panelBaseHeight(int windowHeight);

  // Top-left corner of the keyboard button beside a field whose text area is `fieldRect`, in the
  // coordinates of a window `windowWidth` wide. It sits at the end of the field's text, so a
  // right-to-left field has it at its left end, the mirror of a left-to-right one.
  static QPoint buttonPosition(const QRect& fieldRect, int windowWidth, bool singleLine,
                               Qt::LayoutDirection direction = Qt::LeftToRight);
};

}  // namespace zivora
