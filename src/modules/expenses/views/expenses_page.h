// The expenses screen: the period, its total, count and average per day, the category chips and the list, with add, edit and delete.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "core/database/schema/tables/expenses_table.h"

class QGridLayout;
class QLabel;

namespace zivora {

class FunctionTableModel;
class ListBody;
class PeriodBar;

namespace app {

class ExpensesController;

// Repaints every part from the controller on `changed()`; keeps no state of its own.
class ExpensesPage : public QWidget {
  Q_OBJECT

 public:
  explicit ExpensesPage(ExpensesController& controller, QWidget* parent = nullptr);
  ~ExpensesPage() override;

  // Shows the dialog for `expense`, or for a new one; a save reloads the period.
  void edit(const std::optional<Expense>& expense);
  // Deletes `expense` once the user confirms, then reloads.
  void remove(const Expense& expense);

 private:
  void render();
  void renderChips();

  ExpensesController& controller_;
  std::vector<Expense> shown_;
  PeriodBar* periodBar_;
  QLabel* total_;
  QLabel* count_;
  QLabel* average_;
  QWidget* chips_;
  QGridLayout* chipGrid_;
  ListBody* body_;
  std::unique_ptr<FunctionTableModel> model_;
};

}  // namespace app
}  // namespace zivora
