// The till's question for a combo menu: one product to pick at each step, with the menu's total.
#pragma once

#include <QDialog>
#include <QHash>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"
#include "modules/pos/controllers/item_customization.h"
#include "modules/pos/repositories/combo_menus.h"

class QLabel;
class QPushButton;

namespace zivora::app {

class SelectionTile;

// Accepted by "Ajouter le menu" once every step has its choice; result() is then the menu's
// customisation. "Annuler" or the close icon leave it empty.
class ComboPickerDialog : public QDialog {
  Q_OBJECT

 public:
  // `steps` is not empty.
  ComboPickerDialog(const Product& product, std::vector<ComboStep> steps, QWidget* parent = nullptr);

  const std::optional<ItemCustomization>& customization() const { return customization_; }

 private:
  void choose(int step, int choice);
  void render();
  ItemCustomization made() const;

  double base_;
  std::vector<ComboStep> steps_;
  // Step index → choice index.
  QHash<int, int> chosen_;
  std::vector<QLabel*> markers_;
  std::vector<std::vector<SelectionTile*>> tiles_;
  QLabel* total_;
  QPushButton* add_;
  std::optional<ItemCustomization> customization_;
};

}  // namespace zivora::app
