#include "modules/cash_register/repositories/cash_summary_reader.h"

#include <QStringList>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

// The rows of `table` stamped with the session, then those stamped with none whose moment lies in
// the window: two index ranges, (cash_session_id, moment), joined without a sort. `filter` is
// "<column> = ?" or empty.
QString sessionRows(const char* table, const char* columns, const char* moment, const char* filter) {
  const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(columns), QLatin1String(table)) +
                         (*filter ? QLatin1String(filter) + QStringLiteral(" AND ") : QString());
  return select + QStringLiteral("cash_session_id = ? UNION ALL ") + select +
         QStringLiteral("cash_session_id IS NULL AND %1 BETWEEN ? AND ?").arg(QLatin1String(moment));
}

struct MoneyQuery {
  QString sql;
  std::optional<QString> filterValue;
};

// One table's rows of the session, each handed to `take`.
void eachRow(const AppDatabase& database, const MoneyQuery& query, const CashSession& session,
             const QDateTime& windowEnd, const RowCallback& take) {
  std::vector<SqlValue> params;
  params.reserve(5);
  if (query.filterValue) params.emplace_back(*query.filterValue);
  params.emplace_back(session.id);
  if (query.filterValue) params.emplace_back(*query.filterValue);
  params.emplace_back(session.openedAt);
  params.emplace_back(windowEnd);
  database.executor().run(query.sql, params, take);
}

// The sum of column 0 over the session's rows of one table, in dinars rounded per row.
double sumOf(const AppDatabase& database, const MoneyQuery& query, const CashSession& session,
             const QDateTime& windowEnd) {
  qint64 total = 0;
  eachRow(database, query, session, windowEnd, [&](const ResultRow& row) { total += centimes(row.real(0)); });
  return dinars(total);
}

}  // namespace

CashSummary CashSummaryReader::read(const AppDatabase& database, const CashSession& session,
                                    const QDateTime& windowEnd) {
  static const MoneyQuery sales{sessionRows("sales", "payment_method, total, discount, debt_deducted, points_kept_back",
                                            "sold_at", ""),
                                std::nullopt};
  static const MoneyQuery debts{sessionRows("debt_payments", "amount", "created_at", "debt_type = ?"),
                                QStringLiteral("customer")};
  static const MoneyQuery rentals{sessionRows("rental_payments", "amount", "paid_at", "method = ?"),
                                  QStringLiteral("cash")};
  static const MoneyQuery orders{sessionRows("event_order_payments", "amount", "paid_at", "method = ?"),
                                 QStringLiteral("cash")};

  CashSummary summary{.session = session, .movements = {}};
  qint64 cash = 0;
  qint64 handedBack = 0;
  qint64 card = 0;
  qint64 credit = 0;
  eachRow(database, sales, session, windowEnd, [&](const ResultRow& row) {
    const QString method = row.text(0);
    // What the sale charged: its total (goods taken back in its cart already subtracted) less
    // its discounts (loyalty points, reseller), plus what those goods took off debts and the value
    // of their points spent since, kept back, instead of coming back as money.
    const qint64 charged =
        centimes(row.real(1)) - centimes(row.real(2)) + centimes(row.real(3)) + centimes(row.real(4));
    if (method == QLatin1String("cash")) {
      if (charged < 0) {
        handedBack -= charged;
      } else if (charged > 0 || centimes(row.real(1)) >= 0) {
        // Goods taken back whose whole worth came off a debt make no sale of 0 DA.
        cash += charged;
        ++summary.cashSalesCount;
      }
    } else if (method == QLatin1String("tpe") || method == QLatin1String("card")) {
      card += charged;
    } else if (method == QLatin1String("debt")) {
      credit += charged;
    }
  });
  summary.cashSales = dinars(cash);
  summary.refunds = dinars(handedBack);
  summary.cardSales = dinars(card);
  summary.creditSales = dinars(credit);
  summary.debtCollections = sumOf(database, debts, session, windowEnd);
  summary.rentalCash = sumOf(database, rentals, session, windowEnd);
  summary.orderCash = sumOf(database, orders, session, windowEnd);
  summary.movements = sql::select(database, database.cashMovements(),
                                  QStringLiteral("WHERE session_id = ? ORDER BY created_at"), {session.id});
  return summary;
}

}  // namespace zivora::app
