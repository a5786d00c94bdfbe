// The dialog that creates a raw material or edits one: name, unit, unit cost, alert threshold and, when new, its stock.
#pragma once

#include <QDialog>
#include <optional>

#include "core/database/schema/tables/raw_materials_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora::app {

class RawMaterialsController;

// Accepted once the material is stored; a missing name or a failed write keeps it open.
class MaterialDialog : public QDialog {
  Q_OBJECT

 public:
  MaterialDialog(RawMaterialsController& controller, std::optional<RawMaterial> material, QWidget* parent = nullptr);

 private:
  void followUnit();
  void save();

  RawMaterialsController& controller_;
  std::optional<RawMaterial> material_;
  QLineEdit* name_;
  QComboBox* unit_;
  QLineEdit* unitCost_;
  QLabel* unitCostLabel_;
  QLineEdit* threshold_;
  QLabel* thresholdUnit_;
  QLineEdit* initialStock_ = nullptr;
  QLabel* initialStockUnit_ = nullptr;
  QLabel* error_;
  QPushButton* save_;
};

}  // namespace zivora::app
