// The count of one raw material: the quantity found on the shelf, which the stock is corrected to.
#pragma once

#include <QDialog>

#include "core/database/schema/tables/raw_materials_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora::app {

class RawMaterialsController;

// Accepted once the correction is stored; a text that is no number, or a failed write, keeps it
// open with what was typed and says why.
class CountDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QString kNoQuantity = QStringLiteral("Indiquez la quantité comptée.");

  CountDialog(RawMaterialsController& controller, RawMaterial material, QWidget* parent = nullptr);

 private:
  void confirm();

  RawMaterialsController& controller_;
  RawMaterial material_;
  QLineEdit* counted_;
  QLabel* error_;
  QPushButton* confirm_;
};

}  // namespace zivora::app
