// One employee's salary and advance payments of a period, with their totals and a delete per payment.
#pragma once

#include <QDialog>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"
#include "core/database/schema/tables/staff_table.h"
#include "core/utils/period.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zivora {

class PeriodBar;

namespace app {

class StaffController;

// Starts on the current calendar year and loads at once; a change of period or a deletion loads
// again, and only the newest load is shown.
class StaffPaymentsDialog : public QDialog {
  Q_OBJECT

 public:
  StaffPaymentsDialog(StaffController& controller, StaffData employee, QWidget* parent = nullptr);

  void load();
  // Deletes `payment` once the user confirms, then loads again.
  void remove(const Expense& payment);

 private:
  void render();
  QWidget* kpi(const QString& label, QLabel*& amount, const QColor& colour, const QString& icon);

  StaffController& controller_;
  StaffData employee_;
  Period period_;
  std::vector<Expense> payments_;
  bool loading_ = false;
  quint64 loads_ = 0;
  PeriodBar* periodBar_;
  QLabel* salaries_;
  QLabel* advances_;
  QLabel* total_;
  QStackedWidget* body_;
  QWidget* rows_;
  QVBoxLayout* rowList_;
};

}  // namespace app
}  // namespace zivora
