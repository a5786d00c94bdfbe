/*
 * Keeps the fixed category table and looks a stored type up in it, with the last entry as the
 * fallback.
 */
#include "modules/expenses/controllers/expense_category.h"

#include "config/app_colors.h"

namespace zivora::app {

// Built at the first call and kept until the program ends, so references to its entries stay
// valid.
const std::vector<ExpenseCategory>& expenseCategories() {
  static const std::vector<ExpenseCategory> all{
      {"rent", "Loyer", "business", AppColors::primary},
      {"electricity", "Électricité", "bolt", AppColors::warning},
      {"water", "Eau", "water_drop", AppColors::info},
      {"gas", "Gaz", "local_fire_department", AppColors::error},
      {"internet", "Internet et téléphone", "language", AppColors::info},
      {"transport", "Transport et livraison", "local_shipping", AppColors::success},
      {"supplies", "Fournitures et emballages", "inventory_2", AppColors::accent},
      {"maintenance", "Entretien et réparations", "build", AppColors::secondaryText},
      {"taxes", "Impôts et taxes", "account_balance_wallet_outlined", AppColors::onContainer},
      {"marketing", "Publicité", "campaign", AppColors::accent},
      {"other", "Autre", "receipt_long", AppColors::mutedText},
  };
  return all;
}

// The fallback is whichever entry stands last, so a new category goes before "other"; appended
// after it, it would become the label of unknown types.
const ExpenseCategory& expenseCategory(const QString& id) {
  for (const ExpenseCategory& category : expenseCategories()) {
    if (category.id == id) return category;
  }
  return expenseCategories().back();
}

}  // namespace zivora::app
