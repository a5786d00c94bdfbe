// A list row opens once for each gesture that opens it: a double click on any cell, a click on the last column, a double
// click there, and Enter. A row is one line in both reading directions.
#include "widgets/list_table.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <algorithm>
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

}  // namespace
}  // namespace zivora::test
