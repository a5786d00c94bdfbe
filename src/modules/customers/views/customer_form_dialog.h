// The new-customer and edit dialogs: type, reseller discount, name, phone, e-mail and address.
#pragma once

#include <QDialog>
#include <optional>

#include "modules/customers/controllers/customer_form.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace zivora::app {

class CustomersController;

class CustomerFormDialog : public QDialog {
  Q_OBJECT

 public:
  // `editing`: the customer changed, none for a new one. Closes once written; an incomplete form
  // stays open, and so does an edit of a customer deleted on another till, saying so.
  CustomerFormDialog(CustomersController& controller, const std::optional<Customer>& editing, QWidget* parent = nullptr);

 private:
  CustomerForm form() const;

  QComboBox* type_;
  QWidget* discountRow_;
  QLineEdit* discount_;
  QLineEdit* name_;
  QLineEdit* phone_;
  QLineEdit* email_;
  QLineEdit* address_;
};

}  // namespace zivora::app
