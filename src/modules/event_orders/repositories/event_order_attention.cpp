/*
 * Counts in SQL, without loading an order, using one exclusive upper bound on the due date. With
 * now on 10 May the bound is the start of 12 May: 11 May at 23:59 counts, 12 May at 00:00 does
 * not.
 */
#include "modules/event_orders/repositories/event_order_attention.h"

#include "core/database/app_database.h"
#include "core/utils/day_start.h"

namespace zivora::app {

qint64 EventOrderAttention::count(const AppDatabase& database, const QDateTime& now) {
  const QDateTime endOfTomorrow = firstMomentOf(now.date().addDays(2));
  const std::vector<SqlValue> params = {QStringLiteral("delivered"), QStringLiteral("cancelled"), endOfTomorrow};
  qint64 count = 0;
  database.executor().run(QStringLiteral("SELECT COUNT(*) FROM event_orders WHERE status <> ? AND status <> ? "
                                         "AND due_at < ?"),
                          params, [&](const ResultRow& row) { count = row.integer(0); });
  return count;
}

}  // namespace zivora::app
