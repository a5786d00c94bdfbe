// The round keyboard button beside the focused field stands at the end of the field's text: at its right in a
// left-to-right field, at its left in a right-to-left one, where it covers no typed text's start.
#include <QLineEdit>

#include "keyboard_host_fixture.h"
#include "widgets/keyboard/round_button.h"

namespace zivora::test {
namespace {

TEST_F(KeyboardHostTest, TheKeyboardButtonFollowsTheFieldsDirection) {
  form->setContentsMargins(100, 100, 100, 100);
  auto* field = addField(new QLineEdit(QStringLiteral("مرحبا")));
  showActive(window);
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    content->setLayoutDirection(direction);
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return host->keyboardButton()->isVisible(); })) << direction;
    const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QRect buttonRect = host->keyboardButton()->geometry();
    EXPECT_LE(std::abs(buttonRect.center().y() - fieldRect.center().y()), 1) << direction;
    if (direction == Qt::RightToLeft) {
      EXPECT_EQ(buttonRect.left(), fieldRect.left() + 2);
    } else {
      EXPECT_EQ(buttonRect.right(), fieldRect.right() - 2);
    }
    field->clearFocus();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace zivora::test
