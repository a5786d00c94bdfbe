// The dialog that records a new expense or edits one: category, label, amount, date and note.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <optional>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zivora {

class AmountField;

namespace app {

class CategoryChip;
class ExpensesController;

// Accepted once the expense is stored; "Annuler" or any other way out rejects it.
class ExpenseDialog : public QDialog {
  Q_OBJECT

 public:
  ExpenseDialog(ExpensesController& controller, std::optional<Expense> edited, QWidget* parent = nullptr);

 private:
  void chooseType(const QString& type);
  void pickDate();
  // The hint and the date button follow the chosen category and date.
  void showChoices();
  void save();
  // While the write runs, "Enregistrer" is off and a second press (or Enter) does nothing.
  void setSaving(bool saving);

  ExpensesController& controller_;
  std::optional<Expense> edited_;
  QString type_;
  QDateTime date_;
  std::vector<CategoryChip*> chips_;
  QLineEdit* label_;
  AmountField* amount_;
  QLabel* amountError_;
  QPushButton* dateButton_;
  QPlainTextEdit* note_;
  QPushButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace app
}  // namespace zivora
