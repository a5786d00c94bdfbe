// The catalogue page: the products found by name or barcode, with their prices, margin, till switch and stock, and
// the entries to add, edit and label them.
#pragma once

#include <QTimer>
#include <QWidget>

#include "core/database/schema/tables/products_table.h"
#include "modules/products/views/photo_strip.h"

class QLineEdit;
class QPushButton;

namespace zivora {
class ListBody;
class ListTable;
class ShopFeatures;
}  // namespace zivora

namespace zivora::app {

class ProductCellsDelegate;
class ProductListController;

class ProductListPage : public QWidget {
  Q_OBJECT

 public:
  ProductListPage(ProductListController& controller, ShopFeatures& features, PictureLoader& loader,
                  PhotoStrip::PickImages pick, QWidget* parent = nullptr);

 signals:
  // The label printing of the product was asked for.
  void labelRequested(const zivora::Product& product);

 private:
  void render();
  void showAddDialog();
  void showEditDialog(const Product& product);

  ProductListController& controller_;
  ShopFeatures& features_;
  PictureLoader& loader_;
  PhotoStrip::PickImages pick_;
  QLineEdit* search_;
  QPushButton* add_;
  ListTable* table_;
  ListBody* body_ = nullptr;
  ProductCellsDelegate* cells_;
  QTimer carousel_;
};

}  // namespace zivora::app
