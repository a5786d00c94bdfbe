#include "widgets/list_table.h"

#include <QApplication>
#include <QHeaderView>

namespace zivora {

ListTable::ListTable(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // A row is one line: a text too long for its cell is cut with an ellipsis at its own end, never wrapped into
  // lines the row has no height for.
  setWordWrap(false);
  // A double click activates the row (where the style does not activate on a single click), so it
  // needs no connection of its own.
  connect(this, &QTableView::activated, this, &ListTable::open);
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (model() && index.column() == model()->columnCount() - 1) open(index);
  });
}

void ListTable::open(const QModelIndex& index) {
  if (index == lastOpened_ && sinceOpened_.isValid() && !sinceOpened_.hasExpired(QApplication::doubleClickInterval())) {
    return;
  }
  // Kept before the page answers: a list reloaded meanwhile turns the kept index invalid instead
  // of leaving it pointing at another row.
  lastOpened_ = index;
  emit opened(index.row());
  // Counted from the end of the page's answer: a dialog run in place holds this call while it is open.
  sinceOpened_.start();
}

}  // namespace zivora
