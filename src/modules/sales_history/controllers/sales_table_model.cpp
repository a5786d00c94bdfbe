/*
 * Turns the sales held by the paged base class into table cells, headings and payment badges. The
 * base finds the row, and data() formats it for the column asked. SalesController supplies the
 * rows and, just before them, the shop's zone, which the ticket codes depend on.
 */
#include "modules/sales_history/controllers/sales_table_model.h"

#include <QFont>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

// An unknown method is not an error: its stored text becomes the label, so new methods still show.
// "tpe" and "card" give the same badge.
SalesTableModel::PaymentBadge SalesTableModel::paymentBadge(const QString& paymentMethod) {
  if (paymentMethod == u"cash") return {QStringLiteral("Espèces"), AppColors::success, QStringLiteral("payments")};
  if (paymentMethod == u"tpe" || paymentMethod == u"card") {
    return {QStringLiteral("TPE"), AppColors::info, QStringLiteral("credit_card")};
  }
  if (paymentMethod == u"debt") return {QStringLiteral("Dette"), AppColors::warning, QStringLiteral("receipt")};
  return {paymentMethod, AppColors::secondaryText, QStringLiteral("help_outline")};
}

// A table has no nested rows, so a valid parent has no columns.
int SalesTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SalesTableModel::data(const QModelIndex& index, int role) const {
  const Sale* sale = row(index.row());
  // An index with no sale behind it gives an empty value instead of a crash.
  if (!sale) return {};
  if (role == Qt::FontRole && index.column() == Ticket) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Ticket:
      // This code uses the shop's zone while the Date column uses the computer's local time, so
      // near midnight the two can show different days.
      return DatabaseService::formatTicketDisplay(sale->ticketNumber, sale->soldAt, shopZone_);
    case Reference:
      return sale->reference.isEmpty() ? QStringLiteral("-") : sale->reference;
    case Date:
      return sale->soldAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case Total:
      return formatWholeDinars(sale->total);
    case Payment: {
      const QString reference = sale->tpeReference.value_or(QString());
      const QString label = paymentBadge(sale->paymentMethod).label;
      // A card sale with reference 4821 reads "TPE (4821)"; without one, only the label shows.
      return reference.isEmpty() ? label : label + QStringLiteral(" (") + reference + u')';
    }
    case Seller:
      return sale->processedByName.value_or(QStringLiteral("-"));
    case Actions:
      return QStringLiteral("Détails");
    default:
      return {};
  }
}

QVariant SalesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QStringList titles = {QStringLiteral("Ticket"),   QStringLiteral("Référence"), QStringLiteral("Date"),
                                     QStringLiteral("Total"),    QStringLiteral("Paiement"),  QStringLiteral("Employé"),
                                     QStringLiteral("Actions")};
  // Titles are found by position, so their order must follow the Column enum. A section outside
  // the list gives an empty title.
  return titles.value(section);
}

}  // namespace zivora::app
