// The dialog that records a salary payment or an advance for one employee: the amount and a note.
#pragma once

#include <QDialog>

#include "core/database/schema/tables/staff_table.h"
#include "modules/staff/controllers/staff_controller.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora {

class AmountField;

namespace app {

// Accepted once the payment is stored, with a success banner; a refused amount or a failed write
// keeps it open with what was typed.
class StaffPaymentDialog : public QDialog {
  Q_OBJECT

 public:
  StaffPaymentDialog(StaffController& controller, StaffData employee, StaffController::Payment kind,
                     QWidget* parent = nullptr);

 private:
  void save();

  StaffController& controller_;
  StaffData employee_;
  StaffController::Payment kind_;
  AmountField* amount_;
  QLineEdit* description_;
  QLabel* error_;
  QPushButton* confirm_;
};

}  // namespace app
}  // namespace zivora
