// The listed sales as a table, read from the database one page at a time as the view scrolls.
#pragma once

#include <QColor>

#include "core/database/schema/tables/sales_table.h"
#include "core/database/shop_time_zone.h"
#include "core/utils/paged_table_model.h"

namespace zivora::app {

// Holds only the pages read so far, newest sale first.
class SalesTableModel : public PagedRows<Sale> {
  Q_OBJECT

 public:
  enum Column { Ticket, Reference, Date, Total, Payment, Seller, Actions, ColumnCount };

  using PagedRows::PagedRows;

  // The payment badge: "Espèces" green with a banknote, "TPE" blue with a card, "Dette" orange
  // with a receipt, else the stored method grey with a question mark.
  struct PaymentBadge {
    QString label;
    QColor colour;
    QString icon;
  };
  static PaymentBadge paymentBadge(const QString& paymentMethod);

  // The zone of the shop's day, whose date the tickets' display codes show.
  void setShopTimeZone(const ShopTimeZone& zone) { shopZone_ = zone; }

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  ShopTimeZone shopZone_{QTimeZone::systemTimeZone()};
};

}  // namespace zivora::app
