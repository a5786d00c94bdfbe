/*
 * Turns a listed return into table cells, worked out from the row at each request. The paged base
 * class supplies the rows, while the columns, cell values and titles are defined here. The Column
 * enum ties the cells to the titles, so a new column needs a matching place in both.
 */
#include "modules/returns/controllers/return_table_model.h"

#include <QColor>
#include <QFont>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

// Any type other than the two tested falls through to "Remboursement". A "partial" return reads
// "Partiel" here but "Remboursement" in typeLine.
QString ReturnTableModel::typeChip(const QString& returnType) {
  if (returnType == u"exchange") return QStringLiteral("Échange");
  if (returnType == u"partial") return QStringLiteral("Partiel");
  return QStringLiteral("Remboursement");
}

QString ReturnTableModel::typeLine(const QString& returnType) {
  return returnType == u"exchange" ? QStringLiteral("Échange") : QStringLiteral("Remboursement");
}

QString ReturnTableModel::originalTicket(const ListedReturn& listed) {
  return listed.originalTicket ? u'#' + QString::number(*listed.originalTicket) : QStringLiteral("-");
}

// Only the root has columns: a valid parent is a cell, and cells of a table have no children.
// ColumnCount stands last in the enum, so it equals the number of real columns, 8.
int ReturnTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ReturnTableModel::data(const QModelIndex& index, int role) const {
  const ListedReturn* listed = row(index.row());
  // Without a row at this index, every role gets an empty value.
  if (!listed) return {};
  const Return& taken = listed->row;
  // The colour of the type's chip.
  if (index.column() == Type && role == Qt::ForegroundRole) {
    // These cases follow typeChip, including its fallback, so that colour and label agree.
    if (taken.returnType == u"exchange") return AppColors::warning;
    if (taken.returnType == u"partial") return AppColors::info;
    return AppColors::error;
  }
  if (index.column() == Number && role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  // An empty value for the other roles leaves the view to its defaults.
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Number:
      return QStringLiteral("#R") + QString::number(taken.ticketNumber);
    case Date:
      return taken.returnedAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case OriginalTicket:
      return originalTicket(*listed);
    case Type:
      return typeChip(taken.returnType);
    case Total:
      return formatWholeDinars(taken.total);
    case Reason:
      return taken.reason.value_or(QStringLiteral("-"));
    case Employee:
      return taken.processedByName.value_or(QStringLiteral("-"));
    case Actions:
      return QStringLiteral("Détails");
    default:
      return {};
  }
}

QVariant ReturnTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Built once, on the first call, in the order of the Column enum.
  static const QStringList titles = {QStringLiteral("#Retour"), QStringLiteral("Date"),  QStringLiteral("Ticket original"),
                                     QStringLiteral("Type"),    QStringLiteral("Total"), QStringLiteral("Motif"),
                                     QStringLiteral("Employé"), QStringLiteral("Actions")};
  // QList::value gives an empty string for a section out of range, where operator[] would not
  // check it in a release build.
  return titles.value(section);
}

}  // namespace zivora::app
