// The fixed categories of the shop's expenses: the value stored in `expenses.type`, its French label, icon and colour.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace zivora::app {

struct ExpenseCategory {
  QString id;
  QString label;
  // An AppIcon name.
  QString iconName;
  QColor colour;
};

// The 11 categories in the order of the dialog's chips, "other" last.
const std::vector<ExpenseCategory>& expenseCategories();

// The category whose id is `id`; a type outside the list is "other".
const ExpenseCategory& expenseCategory(const QString& id);

}  // namespace zivora::app
