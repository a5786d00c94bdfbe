// A list row opens once for each gesture that opens it: a double click on any cell, a click on the last column, a double
// click there, and Enter. A row is one line in both reading directions. A list at rest frames no cell, and a row may be
// outlined in a colour of its model.
#include "widgets/list_table.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "support/drawn_text.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"

namespace zivora::test {
namespace {

TEST(ListTableTest, EachGestureOpensItsRowOnce) {
  QStandardItemModel model(5, 3);
  ListTable table;
  table.setModel(&model);
  table.resize(600, 400);
  showActive(table);
  std::vector<int> opened;
  QObject::connect(&table, &ListTable::opened, [&](int row) { opened.push_back(row); });
  const auto at = [&](int row, int column) { return table.visualRect(model.index(row, column)).center(); };

  const struct {
    const char* gesture;
    int row;
    int column;
    bool twice;
    std::vector<int> expected;
  } cases[] = {
      {"a click on a cell", 0, 0, false, {}},
      {"a double click on a cell", 1, 0, true, {1}},
      {"a click on the last column", 2, 2, false, {2}},
      {"a double click on the last column", 3, 2, true, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gesture);
    opened.clear();
    if (c.twice) {
      doubleClickAt(table.viewport(), at(c.row, c.column));
    } else {
      tapAt(table.viewport(), at(c.row, c.column));
    }
    QApplication::processEvents();
    EXPECT_EQ(opened, c.expected);
  }

  opened.clear();
  table.setCurrentIndex(model.index(4, 0));
  press(&table, Qt::Key_Return);
  EXPECT_EQ(opened, std::vector<int>{4});
}

TEST(ListTableTest, ARowIsOneLineAndATooLongTextEndsWithAnEllipsisInBothDirections) {
  const QString detail = QStringLiteral("Internet et téléphone · ven. 6 mars 2026 · Abonnement pro");
  for (const char* language : {"fr", "ar"}) {
    SCOPED_TRACE(language);
    applyTheme(QString::fromLatin1(language));
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), detail);
    model.setData(model.index(0, 1), QStringLiteral("2 999,00 DA"));
    ListTable table;
    table.setModel(&model);
    table.resize(520, 200);
    showActive(table);
    const QRect cell = table.visualRect(model.index(0, 0));
    ASSERT_LT(table.fontMetrics().horizontalAdvance(detail), cell.width() * 2);
    std::vector<qreal> baselines;
    QString drawn;
    for (const DrawnText& run : drawnTexts(*table.viewport())) {
      if (!cell.contains(run.at.toPoint())) continue;
      baselines.push_back(run.at.y());
      drawn += run.text;
    }
    ASSERT_FALSE(baselines.empty());
    EXPECT_EQ(*std::min_element(baselines.begin(), baselines.end()),
              *std::max_element(baselines.begin(), baselines.end()))
        << "one line";
    EXPECT_TRUE(drawn.contains(QChar(0x2026))) << drawn.toStdString();
  }
  releaseScreens();
}

// A list that takes the focus with its window stands at rest, no cell framed; a walk into it with Tab frames its first
// cell, and the arrows start from the first row.
TEST(ListTableTest, AListAtRestFramesNoCellUntilTheKeyboardComesIn) {
  QStandardItemModel model(3, 2);
  QWidget window;
  auto* before = new QLineEdit(&window);
  auto* table = new ListTable(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(before);
  layout->addWidget(table);
  table->setModel(&model);
  window.resize(500, 300);
  const struct {
    const char* road;
    std::function<void()> in;
    int current;
  } roads[] = {
      {"the window gives it the focus", [&] { table->setFocus(Qt::ActiveWindowFocusReason); }, -1},
      {"a tap gives it the focus", [&] { table->setFocus(Qt::MouseFocusReason); }, -1},
      {"Tab walks into it", [&] { press(before, Qt::Key_Tab); }, 0},
      {"Shift+Tab walks back into it", [&] { table->setFocus(Qt::BacktabFocusReason); }, 0},
  };
  showActive(window);
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    table->setCurrentIndex({});
    before->setFocus();
    road.in();
    QApplication::processEvents();
    ASSERT_TRUE(table->hasFocus());
    EXPECT_EQ(table->currentIndex().row(), road.current);
  }
  // From rest, Down starts at the first row.
  table->setCurrentIndex({});
  before->setFocus();
  table->setFocus(Qt::ActiveWindowFocusReason);
  press(table, Qt::Key_Down);
  EXPECT_EQ(table->currentIndex().row(), 0);
}

// A row whose model gives it an outline colour is drawn inside that outline, its ground untouched; the others are not.
TEST(ListTableTest, ARowIsOutlinedInTheColourItsModelGives) {
  for (const char* language : {"fr", "ar"}) {
    SCOPED_TRACE(language);
    applyTheme(QString::fromLatin1(language));
    QStandardItemModel model(3, 2);
    model.setData(model.index(1, 0), QColor(Qt::red), ListTable::OutlineRole);
    ListTable table;
    table.setModel(&model);
    table.resize(400, 300);
    showActive(table);
    const QImage picture = table.viewport()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    for (const int row : {0, 1, 2}) {
      SCOPED_TRACE(row);
      const QRect first = table.visualRect(model.index(row, 0));
      const int y = int(first.center().y() * ratio);
      const QColor left = picture.pixelColor(int(1 * ratio), y);
      const QColor right = picture.pixelColor(picture.width() - int(2 * ratio), y);
      const QColor top = picture.pixelColor(picture.width() / 4, int((first.top() + 1) * ratio));
      const QColor inside = picture.pixelColor(picture.width() / 4, y);
      const bool outlined = row == 1;
      EXPECT_EQ(left == QColor(Qt::red), outlined);
      EXPECT_EQ(right == QColor(Qt::red), outlined);
      EXPECT_EQ(top == QColor(Qt::red), outlined);
      EXPECT_EQ(inside, QColor(Qt::white));
    }
  }
  applyTheme(QStringLiteral("fr"));
}

}  // namespace
}  // namespace zivora::test
