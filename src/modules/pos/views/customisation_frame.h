// What the combo and extras dialogs share: the product's base price, their header with its close icon and their footer with the total.
#pragma once

#include <QString>

#include "core/database/schema/tables/products_table.h"

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace zivora::app {

class CustomisationFrame {
 public:
  // The promo price when the product has one, whatever its value, else its price, else 0.
  static double basePrice(const Product& product);
  // The product's name in bold over `subtitle`, and a close icon that rejects the dialog.
  static QWidget* header(QDialog* dialog, const QString& name, const QString& subtitle);
  // "Total : " and the amount in whole dinars.
  static QString totalText(double total);

  // The total at the start, then a text button and the filled one, both named by their text.
  struct Footer {
    QHBoxLayout* layout;
    QLabel* total;
    QPushButton* quiet;
    QPushButton* confirm;
  };
  static Footer footer(QDialog* dialog, const QString& quiet, const QString& confirm);
};

}  // namespace zivora::app
