// A new customer typed at the till: type, reseller discount, name, phone and address.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zivora::app {

class CustomerPicker;

// Saved through the picker, which attaches the stored customer to the cart; "Annuler" goes back to
// the search. What was typed stays while a save is refused.
class CustomerQuickForm : public QWidget {
  Q_OBJECT

 public:
  CustomerQuickForm(CustomerPicker& picker, const QString& initialName, const QString& initialPhone,
                    QWidget* parent = nullptr);

  void render();

 private:
  CustomerPicker& picker_;
  QComboBox* type_;
  QWidget* discountBox_;
  QLineEdit* discount_;
  QLineEdit* name_;
  QLineEdit* phone_;
  QLineEdit* address_;
  QLabel* error_;
};

}  // namespace zivora::app
