/*
 * Turns each loaded customer line into the texts and colours of the table's cells. The view asks
 * by row, column and role; the row comes from the paged base class, and the column enum selects
 * the value. Header titles are looked up by the same column numbers, so the enum and the title
 * list must keep the same order.
 */
#include "modules/customers/controllers/customer_table_model.h"

#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/customer_form.h"

namespace zivora::app {

// A valid parent is a cell, and cells have no children in this flat table, so it reports no
// columns.
int CustomerTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CustomerTableModel::data(const QModelIndex& index, int role) const {
  const CustomerLine* line = row(index.row());
  // A row that is not available gives an empty value for every role.
  if (!line) return {};
  const Customer& customer = line->customer;
  const bool reseller = customer.customerType == CustomerForm::kReseller;
  const int column = index.column();
  // Only the type and debt cells have a colour of their own; an empty value leaves the others to
  // the view's default.
  if (role == Qt::ForegroundRole) {
    if (column == Type) return reseller ? AppColors::warning : AppColors::info;
    if (column == Debts) return line->remainingDebt > 0 ? AppColors::error : AppColors::success;
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case Name:
      return customer.name;
    case Phone:
      return leftToRight(customer.phone);
    case Type:
      return reseller ? QStringLiteral("Revendeur") : QStringLiteral("Grand public");
    case Discount:
      // A discount is displayed only for resellers, rounded to a whole percent: 12.5 reads "13%".
      // For other customers a dash appears even if a discount is stored.
      return reseller ? QStringLiteral("%1%").arg(std::llround(customer.discountPct)) : QStringLiteral("-");
    case Email:
      return customer.email.value_or(QStringLiteral("-"));
    case Points:
      return QString::number(customer.points);
    case Debts:
      // Zero and negative remainders both read "0 DA", matching the success colour given above.
      return line->remainingDebt > 0 ? formatWholeDinars(line->remainingDebt) : QStringLiteral("0 DA");
    case Spent:
      return formatPlainDinars(customer.totalSpent);
    // The actions column has no text of its own and ends here.
    default:
      return {};
  }
}

QVariant CustomerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QStringList titles = {QStringLiteral("Nom"),    QStringLiteral("Téléphone"),     QStringLiteral("Type"),
                                     QStringLiteral("Remise"), QStringLiteral("Email"),         QStringLiteral("Points"),
                                     QStringLiteral("Dettes"), QStringLiteral("Total dépensé"), QStringLiteral("Actions")};
  // value() gives an empty string for a section outside the list, where plain indexing would be
  // out of bounds.
  return titles.value(section);
}

}  // namespace zivora::app
