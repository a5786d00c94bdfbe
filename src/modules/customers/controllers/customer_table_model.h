// The customers as a table, read one page at a time as the view scrolls.
#pragma once

#include "core/utils/paged_table_model.h"
#include "modules/customers/repositories/customer_list_repository.h"

namespace zivora::app {

class CustomerTableModel : public PagedRows<CustomerLine> {
  Q_OBJECT

 public:
  enum Column { Name, Phone, Type, Discount, Email, Points, Debts, Spent, Actions, ColumnCount };

  using PagedRows::PagedRows;

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

}  // namespace zivora::app
