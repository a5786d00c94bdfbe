// The till's question for a dish: paid extras, ingredients to leave out and a note for the kitchen.
#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/database/schema/tables/product_extras_table.h"
#include "core/database/schema/tables/products_table.h"
#include "modules/pos/controllers/item_customization.h"

class QLabel;
class QLineEdit;

namespace zivora::app {

class SelectionTile;

// "Ajouter" accepts with the customisation made, "Sans changement" with the dismissed one (nothing
// is added); the close icon leaves customization() empty.
class ExtrasPickerDialog : public QDialog {
  Q_OBJECT

 public:
  // `extras` is empty when the product takes none.
  ExtrasPickerDialog(const Product& product, std::vector<ProductExtra> extras, const QStringList& ingredients,
                     QWidget* parent = nullptr);

  const std::optional<ItemCustomization>& customization() const { return customization_; }

 private:
  void setCount(int extra, int count);
  void render();
  double extraTotal() const;
  ItemCustomization made() const;

  double base_;
  std::vector<ProductExtra> extras_;
  std::vector<SelectionTile*> tiles_;
  // Extra index and count, in the order first tapped.
  std::vector<std::pair<int, int>> counts_;
  QStringList removed_;
  QLineEdit* note_;
  QLabel* total_;
  std::optional<ItemCustomization> customization_;
};

}  // namespace zivora::app
