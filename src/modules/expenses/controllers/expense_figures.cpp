/*
 * Sums a list of expenses into the page's figures in one pass, and filters the same list by type.
 * Sums stay in integer centimes until the end, so no floating-point error builds up over many
 * rows.
 */
#include "modules/expenses/controllers/expense_figures.h"

#include <algorithm>

#include "core/database/centimes.h"
#include "core/utils/period.h"

namespace zivora::app {

ExpenseFigures ExpenseFigures::of(const std::vector<Expense>& expenses, const Period& period) {
  std::vector<std::pair<QString, qint64>> byType;
  qint64 total = 0;
  for (const Expense& expense : expenses) {
    const qint64 amount = centimes(expense.amount);
    total += amount;
    // A linear search keeps the types in order of first occurrence, which the stable sort below
    // preserves between equal totals: rent 500, water 800, gas 500 gives water, rent, gas.
    const auto found = std::find_if(byType.begin(), byType.end(), [&](const auto& entry) { return entry.first == expense.type; });
    if (found == byType.end()) {
      byType.emplace_back(expense.type, amount);
    } else {
      found->second += amount;
    }
  }
  std::stable_sort(byType.begin(), byType.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  ExpenseFigures figures;
  figures.total = dinars(total);
  figures.count = int(expenses.size());
  figures.averagePerDay = figures.total / period.days();
  for (const auto& [type, sum] : byType) figures.chips.push_back({type, dinars(sum)});
  return figures;
}

std::vector<Expense> ExpenseFigures::shown(const std::vector<Expense>& expenses, const std::optional<QString>& category) {
  if (!category) return expenses;
  std::vector<Expense> rows;
  std::copy_if(expenses.begin(), expenses.end(), std::back_inserter(rows),
               [&](const Expense& expense) { return expense.type == *category; });
  return rows;
}

}  // namespace zivora::app
