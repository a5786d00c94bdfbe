// The product list as a table, read from the database one page at a time as the view scrolls.
#pragma once

#include "core/database/schema/tables/products_table.h"
#include "core/utils/paged_table_model.h"

namespace zivora::app {

// Holds only the pages read so far; the picture column is drawn by the view from the thumbnails.
class ProductTableModel : public PagedRows<Product> {
  Q_OBJECT

 public:
  enum Column { Picture, Sku, Name, PurchasePrice, Price, Promo, Margin, OnSale, Stock, Actions, ColumnCount };

  using PagedRows::PagedRows;

  // (effective price − purchase price) ÷ purchase price × 100; 0 when either is not above 0.
  static double margin(const Product& product);

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

}  // namespace zivora::app
