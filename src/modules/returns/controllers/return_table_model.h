// The recorded returns as a table, read one page at a time as the view scrolls.
#pragma once

#include "core/utils/paged_table_model.h"
#include "modules/returns/repositories/listed_return.h"

namespace zivora::app {

class ReturnTableModel : public PagedRows<ListedReturn> {
  Q_OBJECT

 public:
  enum Column { Number, Date, OriginalTicket, Type, Total, Reason, Employee, Actions, ColumnCount };

  using PagedRows::PagedRows;

  // The list chip: "Échange", "Partiel" or "Remboursement".
  static QString typeChip(const QString& returnType);
  // The details line: "Échange" or "Remboursement".
  static QString typeLine(const QString& returnType);
  // "#" and the original sale's number, or "-".
  static QString originalTicket(const ListedReturn& listed);

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

}  // namespace zivora::app
