#include "modules/sales_history/controllers/sales_table_model.h"

#include <QFont>
#include <exception>

#include "core/database/database_service.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

SalesTableModel::SalesTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void SalesTableModel::reset(std::vector<Sale> firstPage, PageReader next) {
  beginResetModel();
  complete_ = firstPage.size() < static_cast<size_t>(pageSize);
  sales_ = std::move(firstPage);
  next_ = std::move(next);
  endResetModel();
}

const Sale* SalesTableModel::sale(int row) const {
  return row >= 0 && row < static_cast<int>(sales_.size()) ? &sales_[row] : nullptr;
}

QString SalesTableModel::paymentLabel(const QString& paymentMethod) {
  if (paymentMethod == u"cash") return QStringLiteral("Espèces");
  if (paymentMethod == u"tpe" || paymentMethod == u"card") return QStringLiteral("TPE");
  if (paymentMethod == u"debt") return QStringLiteral("Dette");
  return paymentMethod;
}

int SalesTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(sales_.size());
}

int SalesTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SalesTableModel::data(const QModelIndex& index, int role) const {
  const Sale* row = sale(index.row());
  if (!row) return {};
  if (role == SaleRole) return QVariant::fromValue(static_cast<const void*>(row));
  if (role == Qt::FontRole && index.column() == Ticket) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Ticket:
      return DatabaseService::formatTicketDisplay(row->ticketNumber, row->soldAt);
    case Reference:
      return row->reference.isEmpty() ? QStringLiteral("-") : row->reference;
    case Date:
      return row->soldAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case Total:
      return formatWholeDinars(row->total);
    case Payment: {
      const QString reference = row->tpeReference.value_or(QString());
      return reference.isEmpty() ? paymentLabel(row->paymentMethod)
                                 : paymentLabel(row->paymentMethod) + QStringLiteral(" (") + reference + u')';
    }
    case Seller:
      return row->processedByName.value_or(QStringLiteral("-"));
    default:
      return {};
  }
}

QVariant SalesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QStringList titles = {QStringLiteral("Ticket"),   QStringLiteral("Référence"), QStringLiteral("Date"),
                                     QStringLiteral("Total"),    QStringLiteral("Paiement"),  QStringLiteral("Employé"),
                                     QStringLiteral("Actions")};
  return titles.value(section);
}

bool SalesTableModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !complete_; }

void SalesTableModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent) || !next_) return;
  std::vector<Sale> page;
  try {
    page = next_(SalesCursor{sales_.back().soldAt, sales_.back().id});
  } catch (const std::exception& error) {
    complete_ = true;
    emit pageFailed(QString::fromUtf8(error.what()));
    return;
  }
  complete_ = page.size() < static_cast<size_t>(pageSize);
  if (page.empty()) return;
  const int first = static_cast<int>(sales_.size());
  beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
  std::ranges::move(page, std::back_inserter(sales_));
  endInsertRows();
}

}  // namespace zivora::app
