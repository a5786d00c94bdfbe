// The listed sales as a table, read from the database one page at a time as the view scrolls.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/sales_table.h"
#include "modules/sales_history/repositories/sales_filter.h"

namespace zivora::app {

// Holds only the pages read so far; the view asks for the next page (fetchMore) when it
// scrolls near the end of what it holds.
class SalesTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Ticket, Reference, Date, Total, Payment, Seller, Actions, ColumnCount };
  // The Sale of a row, as a QVariant holding a const Sale*, valid until the model changes.
  static constexpr int SaleRole = Qt::UserRole + 1;
  static constexpr int pageSize = 200;

  // Reads the page after the cursor (from the newest when none); at most pageSize sales.
  using PageReader = std::function<std::vector<Sale>(const std::optional<SalesCursor>&)>;

  explicit SalesTableModel(QObject* parent = nullptr);

  // Shows a first page and keeps the reader for the pages after it.
  void reset(std::vector<Sale> firstPage, PageReader next);
  const Sale* sale(int row) const;

  // "Espèces", "TPE", "Dette" or the stored method.
  static QString paymentLabel(const QString& paymentMethod);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 signals:
  // A page after the first could not be read; the rows already shown stay.
  void pageFailed(const QString& message);

 private:
  std::vector<Sale> sales_;
  PageReader next_;
  bool complete_ = true;
};

}  // namespace zivora::app
