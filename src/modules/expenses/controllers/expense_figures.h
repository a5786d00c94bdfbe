// What the expenses page shows of a period's expenses: the total, the count, the average per day and the totals by category.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"

namespace zivora {

class Period;

namespace app {

struct CategoryTotal {
  // The stored type, even outside the category list: two unknown types keep a total each.
  QString type;
  double total = 0;
};

// Amounts are added in centimes.
struct ExpenseFigures {
  double total = 0;
  int count = 0;
  // The total over every day of the period, days not yet come included.
  double averagePerDay = 0;
  // Largest first; equal totals in the order their type first occurs in the list.
  std::vector<CategoryTotal> chips;

  static ExpenseFigures of(const std::vector<Expense>& expenses, const Period& period);
  // Every row when `category` is none, else the rows of that type, in the list's order.
  static std::vector<Expense> shown(const std::vector<Expense>& expenses, const std::optional<QString>& category);
};

}  // namespace app
}  // namespace zivora
