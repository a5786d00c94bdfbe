/*
 * Keeps only the headers itself; row count and cells are asked of the two functions at each call,
 * so they must stay callable as long as a view reads the model.
 */
#include "widgets/function_table_model.h"

namespace zivora {

FunctionTableModel::FunctionTableModel(QStringList headers, std::function<int()> rows, Cell cell, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), rows_(std::move(rows)), cell_(std::move(cell)) {}

void FunctionTableModel::reload() {
  // Nothing happens between the two calls: the list must have changed already. A reset also drops
  // the views' selection.
  beginResetModel();
  endResetModel();
}

// A valid parent is a cell, and cells of a flat table have no children.
int FunctionTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_(); }

int FunctionTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(headers_.size());
}

QVariant FunctionTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return cell_(index.row(), index.column(), role);
}

QVariant FunctionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) return headers_[section];
  return {};
}

}  // namespace zivora
