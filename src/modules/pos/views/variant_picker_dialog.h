// The till's question for a product with variants: one card per variant with its picture, code, price and stock.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

// Accepted once a card is tapped; "Annuler" or closing leaves chosen() empty.
class VariantPickerDialog : public QDialog {
  Q_OBJECT

 public:
  VariantPickerDialog(const Product& product, const std::vector<Product>& variants, QWidget* parent = nullptr);

  const std::optional<Product>& chosen() const { return chosen_; }

 private:
  QWidget* card(const Product& variant);

  std::optional<Product> chosen_;
};

}  // namespace zivora::app
