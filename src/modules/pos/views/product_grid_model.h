// The till's product grid as a table model: the controller's filtered products laid out row by row over a number of columns.
#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace zivora {
struct Product;
}

namespace zivora::app {

class PosController;
class TillCatalogue;

// Holds only the positions of the products in the controller's list, so that 100,000 products
// cost a few hundred kilobytes and the view asks only for the cells it paints. A cell past the
// last product is empty.
class ProductGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The product's position in PosController::allProducts(), -1 for an empty cell.
  static constexpr int ProductRole = Qt::UserRole + 1;

  ProductGridModel(PosController& pos, TillCatalogue& catalogue, QObject* parent = nullptr);

  int columns() const { return columns_; }
  void setColumns(int columns);
  // The product of a cell, null for an empty one.
  const Product* product(const QModelIndex& index) const;
  int productCount() const { return int(shown_.size()); }
  QModelIndex indexOf(int position) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // Follows the controller: a new filter resets the grid, new figures of the same products repaint it.
  void refresh();
  int position(const QModelIndex& index) const;

  PosController& pos_;
  TillCatalogue& catalogue_;
  std::vector<int> shown_;
  const void* listSeen_ = nullptr;
  size_t listSizeSeen_ = 0;
  int columns_ = 2;
};

}  // namespace zivora::app
