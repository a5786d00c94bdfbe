/*
 * Maps grid cells to products. refresh() copies the controller's filtered positions whenever it
 * reports a change, position() turns a cell into one of them, and product() looks the record up in
 * the full list at that moment. The positions hold only for the list they were made from, so
 * refresh() has to run before cells are read from a new one.
 */
#include "modules/pos/views/product_grid_model.h"

#include "core/utils/left_to_right.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/views/product_texts.h"

namespace zivora::app {

ProductGridModel::ProductGridModel(PosController& pos, TillCatalogue& catalogue, QObject* parent)
    : QAbstractTableModel(parent), pos_(pos), catalogue_(catalogue) {
  connect(&pos_, &PosController::changed, this, &ProductGridModel::refresh);
  connect(&catalogue_, &TillCatalogue::thumbnailsChanged, this, [this] {
    // An empty grid has no rows, so there is no last cell to name.
    if (!shown_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1), {Qt::DecorationRole});
  });
  refresh();
}

void ProductGridModel::setColumns(int columns) {
  // The cell arithmetic divides by the column count, so it must stay at least 1.
  if (columns == columns_ || columns < 1) return;
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

void ProductGridModel::refresh() {
  const std::vector<Product>& all = pos_.allProducts();
  // A list read anew (not the same products with new stock) may carry new pictures.
  if (all.data() != listSeen_ || all.size() != listSizeSeen_) {
    listSeen_ = all.data();
    listSizeSeen_ = all.size();
    catalogue_.forget();
  }
  // A reset makes the view drop its current cell, so it is kept for a changed selection of
  // products.
  if (pos_.filteredProducts() != shown_) {
    beginResetModel();
    shown_ = pos_.filteredProducts();
    endResetModel();
  } else if (!shown_.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
  }
}

int ProductGridModel::position(const QModelIndex& index) const {
  if (!index.isValid()) return -1;
  // With 4 columns and 10 products, row 2, column 1 is entry 9, the last; column 2 gives 10 and so
  // -1.
  const int at = index.row() * columns_ + index.column();
  return at < int(shown_.size()) ? shown_[size_t(at)] : -1;
}

const Product* ProductGridModel::product(const QModelIndex& index) const {
  const int at = position(index);
  return at < 0 ? nullptr : &pos_.allProducts()[size_t(at)];
}

QModelIndex ProductGridModel::indexOf(int position) const {
  // `position` counts within the shown products here, not within the controller's full list.
  if (position < 0 || position >= int(shown_.size())) return {};
  return index(position / columns_, position % columns_);
}

int ProductGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Rounds up: 10 products over 4 columns make 3 rows, and none make 0.
  return int((shown_.size() + size_t(columns_) - 1) / size_t(columns_));
}

int ProductGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
  const Product* shown = product(index);
  if (!shown) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return shown->name;
    case Qt::ToolTipRole:
      return isolated(shown->name) + QStringLiteral(" — ") + displayPrice(*shown);
    case ProductRole:
      return position(index);
    default:
      return {};
  }
}

Qt::ItemFlags ProductGridModel::flags(const QModelIndex& index) const {
  return product(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace zivora::app
