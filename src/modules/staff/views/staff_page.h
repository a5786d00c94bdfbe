// The staff screen: one card per employee with their payments, edit, switch and delete buttons, and the add button.
#pragma once

#include <QWidget>

#include "core/database/schema/tables/staff_table.h"

class QVBoxLayout;

namespace zivora {
class ListBody;
}  // namespace zivora

namespace zivora::app {

class StaffController;

// Repaints the cards from the controller on `changed()`; keeps no state of its own.
class StaffPage : public QWidget {
  Q_OBJECT

 public:
  explicit StaffPage(StaffController& controller, QWidget* parent = nullptr);

  void showAddEmployeeDialog();
  void showEditEmployeeDialog(const StaffData& employee);
  void toggleActive(const StaffData& employee);
  // Deletes the employee once the user confirms.
  void remove(const StaffData& employee);
  void showPaySalaryDialog(const StaffData& employee);
  void showAdvanceDialog(const StaffData& employee);
  void showPayments(const StaffData& employee);

 private:
  void render();
  QWidget* buildStaffCard(const StaffData& employee);

  StaffController& controller_;
  ListBody* body_;
  QWidget* cards_;
  QVBoxLayout* cardList_;
};

}  // namespace zivora::app
