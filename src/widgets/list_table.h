// A read-only table of whole rows, as wide as its page, over a list model; a row opens with Enter, a double click or
// a click on its last column.
#pragma once

#include <QTableView>

namespace zivora {

class ListTable : public QTableView {
  Q_OBJECT

 public:
  explicit ListTable(QWidget* parent = nullptr);

 signals:
  // The row was asked to open.
  void opened(int row);
};

}  // namespace zivora
