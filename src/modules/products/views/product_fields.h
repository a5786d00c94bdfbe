// The general fields of the add and edit forms: name, barcode, prices, stock, low-stock alert and description.
#pragma once

#include <QWidget>

#include "modules/products/controllers/product_form.h"

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

namespace zivora::app {

// Nothing is checked while typing; the number fields only ask for the numeric keyboard.
class ProductFields : public QWidget {
  Q_OBJECT

 public:
  // `nameLabel` is "Nom *" when adding, "Nom" when editing.
  ProductFields(const QString& nameLabel, const ProductTexts& texts, QWidget* parent = nullptr);

  ProductTexts texts() const;

 private:
  QLineEdit* name_;
  QLineEdit* sku_;
  QLineEdit* price_;
  QLineEdit* promoPrice_;
  QLineEdit* stock_;
  QLineEdit* alert_;
  QPlainTextEdit* description_;
};

}  // namespace zivora::app
