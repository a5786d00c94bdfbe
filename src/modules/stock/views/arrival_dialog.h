// The dialog that records an arrival of goods of one product: quantity, unit purchase price, and its variants too.
#pragma once

#include <QDialog>

#include "core/database/schema/tables/products_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora {

class AmountField;

namespace app {

class StockController;

// Accepted once the arrival is stored; a refused entry or a failed write keeps it open with what
// was typed and says why.
class ArrivalDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QString kInvalidEntry =
      QStringLiteral("Saisissez une quantité entière et un prix unitaire supérieurs à 0.");

  ArrivalDialog(StockController& controller, Product product, QWidget* parent = nullptr);

 private:
  void confirm();
  void showError(const QString& text);

  StockController& controller_;
  Product product_;
  QLineEdit* quantity_;
  AmountField* unitPrice_;
  QCheckBox* variants_ = nullptr;
  QLabel* error_;
  QPushButton* confirm_;
};

}  // namespace app
}  // namespace zivora
