// The variants of one product to choose from, each with its SKU and price; a tap adds that variant.
#pragma once

#include <QDialog>
#include <vector>

#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

class VariantListDialog : public QDialog {
  Q_OBJECT

 public:
  VariantListDialog(const Product& product, std::vector<Product> variants, QWidget* parent = nullptr);

 signals:
  // The dialog has closed.
  void chosen(const Product& variant);

 private:
  std::vector<Product> variants_;
};

}  // namespace zivora::app
