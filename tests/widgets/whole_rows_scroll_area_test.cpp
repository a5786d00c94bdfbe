// The shared scroll area that ends between its rows, walked by the keyboard: the focused field comes whole into view
// with the row that holds it, tabbing forwards and backwards, above the action held under the area; the area itself is
// never a stop of the walk. Rows and fields have fixed heights, so that nothing depends on the fonts installed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/in_view.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"
#include "widgets/whole_rows_scroll_area.h"

namespace zivora::test {
namespace {

class WholeRowsScrollAreaTest : public ::testing::Test {
 protected:
  WholeRowsScrollAreaTest() {
    // Twelve rows, each a heading taller than a scroll area's usual margin around a field, over two fields: the
    // second field of a row stands far below the row's top.
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (int index = 1; index <= 12; ++index) {
      auto* row = new QWidget(rows);
      auto* lines = new QVBoxLayout(row);
      lines->setContentsMargins(0, 0, 0, 0);
      lines->setSpacing(4);
      auto* heading = new QLabel(QStringLiteral("Article %1").arg(index), row);
      heading->setFixedHeight(64);
      lines->addWidget(heading);
      for (const QString& name : {QStringLiteral("Quantité %1").arg(index), QStringLiteral("Prix %1").arg(index)}) {
        auto* field = new QLineEdit(row);
        field->setAccessibleName(name);
        field->setFixedHeight(30);
        lines->addWidget(field);
        fields << field;
      }
      column->addWidget(row);
    }
    area = new WholeRowsScrollArea([rows](const QWidget& row) { return row.parentWidget() == rows; }, &window);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(rows);
    // The action held under the area, as a form's footer.
    action = new QPushButton(QStringLiteral("Enregistrer"), &window);
    action->setFixedHeight(40);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area, 1);
    layout->addWidget(action);
    window.resize(320, 300);
    showActive(window);
    for (int turn = 0; turn < 4; ++turn) QApplication::processEvents();
  }
  ~WholeRowsScrollAreaTest() override { releaseScreens(); }

  // The focused field and its row whole in view, with the action under them; the focus never on the area.
  void expectFocusShownWhole(const char* walk) const {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << walk;
    ASSERT_TRUE(focused == action || fields.contains(qobject_cast<QLineEdit*>(focused)))
        << walk << ": the focus on " << focused->metaObject()->className();
    const std::string name = focused->accessibleName().toStdString();
    EXPECT_TRUE(wholeInView(*focused)) << walk << ": " << name;
    if (focused != action) {
      EXPECT_TRUE(wholeInView(*focused->parentWidget())) << walk << ": the row of " << name;
    }
    EXPECT_TRUE(wholeInView(*action)) << walk << ": with the focus on " << name;
  }

  QWidget window;
  WholeRowsScrollArea* area;
  QPushButton* action;
  QList<QLineEdit*> fields;
};

TEST_F(WholeRowsScrollAreaTest, TabAndShiftTabShowTheFocusedFieldWholeWithItsRow) {
  fields.front()->setFocus(Qt::TabFocusReason);
  expectFocusShownWhole("start");
  // Forwards from the first field through every field to the action, round the window and back to the first field:
  // the area takes no stop of its own on the way.
  for (qsizetype press = 0; press < fields.size() + 1; ++press) {
    test::press(QApplication::focusWidget(), Qt::Key_Tab);
    expectFocusShownWhole("Tab");
  }
  EXPECT_EQ(QApplication::focusWidget(), fields.front());
  // Backwards from the first field round to the action, then up through every field to the first.
  for (qsizetype press = 0; press < fields.size() + 1; ++press) {
    test::press(QApplication::focusWidget(), Qt::Key_Backtab);
    expectFocusShownWhole("Shift+Tab");
  }
  EXPECT_EQ(QApplication::focusWidget(), fields.front());
}

}  // namespace
}  // namespace zivora::test
