// The details of one customer: contact, five figures, every debt as a card with its state and progress, and the payments of the debt picked.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/database/app_database.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zivora::app {

class CustomersController;
class DebtCard;

class CustomerDetailsDialog : public QDialog {
  Q_OBJECT

 public:
  // The debts are read once, before the dialog is made; the payments of a debt each time its card is tapped.
  CustomerDetailsDialog(CustomersController& controller, const Customer& customer, std::vector<CustomerDebt> debts,
                        QWidget* parent = nullptr);

  // Reads the payments of the debt of that card, then shows them beside the debts.
  void pick(int index);
  // Hides the payments and lets the debts take the whole width.
  void clearSelection();

 private:
  void showPayments(const CustomerDebt& debt, const std::vector<DebtPayment>& payments);

  CustomersController& controller_;
  std::vector<CustomerDebt> debts_;
  std::vector<DebtCard*> cards_;
  std::optional<int> selected_;
  QPushButton* closeSelection_ = nullptr;
  QWidget* paymentsPanel_ = nullptr;
  QVBoxLayout* paymentsLayout_ = nullptr;
};

}  // namespace zivora::app
