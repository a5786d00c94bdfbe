// The three badge counts the shell reads from the database.
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace zivora {

class DatabaseService;

namespace app {

struct BadgeCounts {
  qint64 customerDebts = 0;
  qint64 supplierDebts = 0;
  qint64 eventOrders = 0;

  bool operator==(const BadgeCounts&) const = default;

  // The unpaid customer and supplier debts, then, when the event orders module is on, the event
  // orders needing attention at `now`. A failure of a debt count passes to the caller; a failure
  // of the event orders count gives 0. Reaches the database: run it off the UI thread.
  static BadgeCounts read(const DatabaseService& database, bool eventOrdersOn, const QDateTime& now);
};

}  // namespace app
}  // namespace zivora
