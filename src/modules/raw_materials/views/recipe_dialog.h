// The dialog that edits the recipe of one product: the materials one unit sold uses up, with its cost and margin.
#pragma once

#include <QDialog>
#include <vector>

#include "core/database/schema/tables/product_recipes_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/database/schema/tables/raw_materials_table.h"
#include "modules/raw_materials/repositories/material_lines.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zivora::app {

class RawMaterialsController;

// Accepted once the recipe is stored; a failed write keeps it open.
class RecipeDialog : public QDialog {
  Q_OBJECT

 public:
  RecipeDialog(RawMaterialsController& controller, Product product, std::vector<RawMaterial> materials,
               const std::vector<ProductRecipe>& current, QWidget* parent = nullptr);

  // Quantity times the unit cost of the line's material among those given; others count 0.
  static double cost(const std::vector<RecipeLine>& lines, const std::vector<RawMaterial>& materials);

 private:
  struct Row {
    RecipeLine line;
    QWidget* widget;
  };

  void addRow(RecipeLine line);
  void removeRow(QWidget* widget);
  void offerMaterials();
  void showTotals();
  void save();
  std::vector<RecipeLine> lines() const;

  RawMaterialsController& controller_;
  Product product_;
  std::vector<RawMaterial> materials_;
  std::vector<Row> rows_;
  QVBoxLayout* lines_;
  QComboBox* add_;
  QLabel* totals_;
  QLabel* error_;
  QPushButton* save_;
};

}  // namespace zivora::app
