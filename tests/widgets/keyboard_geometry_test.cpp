/*
 * Checks by table, without creating a widget, the panel's height for a window's height and the
 * place of the keyboard button at a field's end.
 */
#include "widgets/keyboard/keyboard_geometry.h"

#include <gtest/gtest.h>

namespace zivora {
namespace {

TEST(KeyboardGeometry, PanelTakesAThirdOfTheWindowWithinBounds) {
  // The rows fit 34 % of the window's height, rounded and then held between 210 and 300: 720 gives
  // 244.8, so 245; 1000 gives 340, cut to 300; 300 gives 102, raised to 210.
  const struct {
    int windowHeight;
    int panelHeight;
  } cases[] = {{500, 210}, {700, 238}, {720, 245}, {1000, 300}, {300, 210}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeyboardGeometry::panelBaseHeight(c.windowHeight), c.panelHeight) << c.windowHeight;
  }
}

TEST(KeyboardGeometry, ButtonSitsAtTheEndOfTheFieldsTextInsideTheWindow) {
  // The corners fit a button 32 wide standing 2 inside the field's end: 100 + 300 - 32 - 2 = 366.
  // In the window of 800, x is held to 0..760 left to right and, mirrored, to 8..768 right to
  // left. One line centres the button (200 + (40 - 32) / 2 = 204); a multi-line field has it 4
  // above its top.
  const struct {
    const char* name;
    QRect field;
    bool singleLine;
    Qt::LayoutDirection direction;
    QPoint corner;
  } cases[] = {
      {"inside", QRect(100, 200, 300, 40), true, Qt::LeftToRight, QPoint(366, 204)},
      {"field near the left edge", QRect(0, 100, 20, 40), true, Qt::LeftToRight, QPoint(0, 104)},
      {"field past the right edge", QRect(700, 100, 130, 40), true, Qt::LeftToRight, QPoint(760, 104)},
      {"multi-line field", QRect(100, 200, 300, 120), false, Qt::LeftToRight, QPoint(366, 196)},
      // Right to left: the text starts at the right, so the button takes the left end.
      {"right to left, inside", QRect(100, 200, 300, 40), true, Qt::RightToLeft, QPoint(102, 204)},
      {"right to left, near the right edge", QRect(780, 100, 20, 40), true, Qt::RightToLeft, QPoint(768, 104)},
      {"right to left, past the left edge", QRect(-30, 100, 130, 40), true, Qt::RightToLeft, QPoint(8, 104)},
      {"right to left, multi-line", QRect(100, 200, 300, 120), false, Qt::RightToLeft, QPoint(102, 196)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyboardGeometry::buttonPosition(c.field, 800, c.singleLine, c.direction), c.corner) << c.name;
  }
}

}  // namespace
}  // namespace zivora
