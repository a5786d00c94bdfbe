// A read-only table of whole rows, as wide as its page, over a list model; a row opens with Enter, a double click or
// a click on its last column. A row may be outlined in a colour its model gives.
#pragma once

#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QTableView>

namespace zivora {

class ListTable : public QTableView {
  Q_OBJECT

 public:
  // A colour the model gives on a row's first cell to mark the whole row with an outline of that colour.
  static constexpr int OutlineRole = Qt::UserRole + 0x200;

  explicit ListTable(QWidget* parent = nullptr);

 signals:
  // The row was asked to open; once for one gesture.
  void opened(int row);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // A click on the last column that is the start of a double click would ask twice: the row opens
  // again only once the double-click interval has passed since the page handled the first ask.
  void open(const QModelIndex& index);

  QPersistentModelIndex lastOpened_;
  QElapsedTimer sinceOpened_;
};

}  // namespace zivora
