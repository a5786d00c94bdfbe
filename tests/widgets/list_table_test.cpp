// A list row opens once for each gesture that opens it: a double click on any cell, a click on the last column, a double
// click there, and Enter.
#include "widgets/list_table.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <vector>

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

}  // namespace
}  // namespace zivora::test
