// The details of one customer: contact, five figures, every debt with its state and progress, and the payments of the debt picked.
#pragma once

#include <QDialog>
#include <vector>

#include "core/database/app_database.h"

class QListWidget;
class QLabel;

namespace zivora::app {

class CustomersController;

class CustomerDetailsDialog : public QDialog {
  Q_OBJECT

 public:
  // The debts are read once, before the dialog is made; the payments of a debt each time it is picked.
  CustomerDetailsDialog(CustomersController& controller, const Customer& customer, std::vector<CustomerDebt> debts,
                        QWidget* parent = nullptr);

 private:
  void pick(int row);

  CustomersController& controller_;
  std::vector<CustomerDebt> debts_;
  QListWidget* debtList_;
  QLabel* paymentsTitle_;
  QListWidget* payments_;
};

}  // namespace zivora::app
