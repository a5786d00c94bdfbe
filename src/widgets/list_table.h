// A read-only table of whole rows, as wide as its page, over a list model; a row opens with Enter, a double click or
// a click on its last column.
#pragma once

#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QTableView>

namespace zivora {

class ListTable : public QTableView {
  Q_OBJECT

 public:
  explicit ListTable(QWidget* parent = nullptr);

 signals:
  // The row was asked to open; once for one gesture.
  void opened(int row);

 private:
  // A click on the last column that is the start of a double click would ask twice: the row opens
  // again only once the double-click interval has passed since the page handled the first ask.
  void open(const QModelIndex& index);

  QPersistentModelIndex lastOpened_;
  QElapsedTimer sinceOpened_;
};

}  // namespace zivora
