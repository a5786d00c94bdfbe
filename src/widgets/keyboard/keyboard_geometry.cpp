/*
 * Pure arithmetic from the window and field sizes, with no state of its own.
 */
#include "widgets/keyboard/keyboard_geometry.h"

#include <algorithm>
#include <cmath>

namespace zivora {

int KeyboardGeometry::panelBaseHeight(int windowHeight) {
  // A window 800 high gives 272; the limits take over below about 618 and above about 882.
  return std::clamp(static_cast<int>(std::lround(windowHeight * 0.34)), 210, 300);
}

QPoint KeyboardGeometry::buttonPosition(const QRect& fieldRect, int windowWidth, bool singleLine,
                                        Qt::LayoutDirection direction) {
  const bool mirrored = direction == Qt::RightToLeft;
  // The field's end edge, measured from the window's start side.
  const int end = mirrored ? windowWidth - fieldRect.x() : fieldRect.x() + fieldRect.width();
  const int fromStart = std::clamp(end - 34, 0, std::max(0, windowWidth - 40));
  // With a window 1000 wide and a field from 100 to 400, the button's left is 366, or 102 when
  // mirrored: 2 pixels inside the field's end either way.
  const int left = mirrored ? windowWidth - fromStart - buttonSize : fromStart;
  const int top = singleLine ? fieldRect.y() + fieldRect.height() / 2 - 16 : fieldRect.y() - 4;
  return {left, top};
}

}  // namespace zivora
