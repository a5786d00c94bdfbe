#include "modules/cash_register/repositories/cash_summary_reader.h"

#include <QStringList>
#include <optional>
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

// One table's rows of a session: `amount` is what the counted rows' amounts add up as, over the
// columns that `sql` selects. A query of sessionRows is `windowed`; the others select by the
// session's id alone.
struct MoneyQuery {
  QString sql;
  std::optional<QString> filterValue;
  QString amount;
  bool windowed = true;
};

const MoneyQuery& salesQuery() {
  static const MoneyQuery query{sessionRows("sales", "payment_method, total, discount, debt_deducted, points_kept_back",
                                            "sold_at", ""),
                                std::nullopt, QStringLiteral("total - discount + debt_deducted + points_kept_back")};
  return query;
}

// The tables summed whole: customer debt payments, rental and event-order payments in cash.
const std::array<MoneyQuery, 3>& paymentQueries() {
  static const std::array<MoneyQuery, 3> queries{
      MoneyQuery{sessionRows("debt_payments", "amount", "created_at", "debt_type = ?"), QStringLiteral("customer"),
                 QStringLiteral("amount")},
      MoneyQuery{sessionRows("rental_payments", "amount", "paid_at", "method = ?"), QStringLiteral("cash"),
                 QStringLiteral("amount")},
      MoneyQuery{sessionRows("event_order_payments", "amount", "paid_at", "method = ?"), QStringLiteral("cash"),
                 QStringLiteral("amount")}};
  return queries;
}

const MoneyQuery& movementsQuery() {
  static const MoneyQuery query{QStringLiteral("SELECT amount FROM cash_movements WHERE session_id = ?"), std::nullopt,
                                QStringLiteral("amount"), false};
  return query;
}

// The values of a query's placeholders, in order.
void appendParams(const MoneyQuery& query, const CashSession& session, const QDateTime& windowEnd,
                  std::vector<SqlValue>& params) {
  if (!query.windowed) {
    params.emplace_back(session.id);
    return;
  }
  if (query.filterValue) params.emplace_back(*query.filterValue);
  params.emplace_back(session.id);
  if (query.filterValue) params.emplace_back(*query.filterValue);
  params.emplace_back(session.openedAt);
  params.emplace_back(windowEnd);
}

// One table's rows of the session, each handed to `take`.
void eachRow(const AppDatabase& database, const MoneyQuery& query, const CashSession& session,
             const QDateTime& windowEnd, const RowCallback& take) {
  std::vector<SqlValue> params;
  params.reserve(5);
  appendParams(query, session, windowEnd, params);
  database.executor().run(query.sql, params, take);
}

// The sum of column 0 over the session's rows of one table, in dinars rounded per row.
double sumOf(const AppDatabase& database, const MoneyQuery& query, const CashSession& session,
             const QDateTime& windowEnd, CashSummaryReader::CountedRows::Table& counted) {
  qint64 total = 0;
  eachRow(database, query, session, windowEnd, [&](const ResultRow& row) {
    total += centimes(row.real(0));
    ++counted.rows;
    counted.amount += row.real(0);
  });
  return dinars(total);
}

}  // namespace

CashSummary CashSummaryReader::read(const AppDatabase& database, const CashSession& session,
                                    const QDateTime& windowEnd) {
  CountedRows counted;
  return read(database, session, windowEnd, counted);
}

CashSummary CashSummaryReader::read(const AppDatabase& database, const CashSession& session,
                                    const QDateTime& windowEnd, CountedRows& counted) {
  counted = {};
  CashSummary summary{.session = session, .movements = {}};
  qint64 cash = 0;
  qint64 handedBack = 0;
  qint64 card = 0;
  qint64 credit = 0;
  CountedRows::Table& sales = counted.tables[0];
  eachRow(database, salesQuery(), session, windowEnd, [&](const ResultRow& row) {
    const QString method = row.text(0);
    // What the sale charged: its total (goods taken back in its cart already subtracted) less
    // its discounts (loyalty points, reseller), plus what those goods took off debts and the value
    // of their points spent since, kept back, instead of coming back as money.
    const qint64 charged =
        centimes(row.real(1)) - centimes(row.real(2)) + centimes(row.real(3)) + centimes(row.real(4));
    ++sales.rows;
    sales.amount += row.real(1) - row.real(2) + row.real(3) + row.real(4);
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
  const std::array<MoneyQuery, 3>& payments = paymentQueries();
  summary.debtCollections = sumOf(database, payments[0], session, windowEnd, counted.tables[1]);
  summary.rentalCash = sumOf(database, payments[1], session, windowEnd, counted.tables[2]);
  summary.orderCash = sumOf(database, payments[2], session, windowEnd, counted.tables[3]);
  summary.movements = sql::select(database, database.cashMovements(),
                                  QStringLiteral("WHERE session_id = ? ORDER BY created_at"), {session.id});
  CountedRows::Table& movements = counted.tables[4];
  for (const CashMovement& movement : summary.movements) {
    ++movements.rows;
    movements.amount += movement.amount;
  }
  return summary;
}

QString CashSummaryReader::unchanged(const CashSession& session, const QDateTime& windowEnd,
                                     const CountedRows& counted, std::vector<SqlValue>& params) {
  const MoneyQuery* queries[] = {&salesQuery(), &paymentQueries()[0], &paymentQueries()[1], &paymentQueries()[2],
                                 &movementsQuery()};
  QStringList checks;
  for (size_t i = 0; i < counted.tables.size(); ++i) {
    const MoneyQuery& query = *queries[i];
    checks << QStringLiteral("(SELECT COUNT(*) = ? AND ABS(COALESCE(SUM(%1), 0) - ?) < 0.001 FROM (%2) AS counted)")
                  .arg(query.amount, query.sql);
    params.emplace_back(counted.tables[i].rows);
    params.emplace_back(counted.tables[i].amount);
    appendParams(query, session, windowEnd, params);
  }
  return checks.join(QStringLiteral(" AND "));
}

}  // namespace zivora::app
