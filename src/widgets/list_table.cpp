#include "widgets/list_table.h"

#include <QHeaderView>

namespace zivora {

ListTable::ListTable(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(this, &QTableView::activated, this, [this](const QModelIndex& index) { emit opened(index.row()); });
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { emit opened(index.row()); });
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (model() && index.column() == model()->columnCount() - 1) emit opened(index.row());
  });
}

}  // namespace zivora
