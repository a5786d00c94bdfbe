#include "modules/cash_register/repositories/cash_summary_reader.h"

#include <QStringList>
#include <array>

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/centimes_sql.h"
#include "core/database/numbered_parameter.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

// One table's rows that count in a session: `filterColumn` (optional) must equal `filterValue`.
struct MoneyRows {
  const char* table;
  const char* columns;
  const char* moment;
  const char* filterColumn;
  const char* filterValue;
};

const MoneyRows kSales{"sales", "payment_method, total, discount, debt_deducted, points_kept_back", "sold_at", nullptr,
                       nullptr};
// The tables summed whole: customer debt payments, rental and event-order payments in cash.
const std::array<MoneyRows, 3> kPayments{MoneyRows{"debt_payments", "amount", "created_at", "debt_type", "customer"},
                                         MoneyRows{"rental_payments", "amount", "paid_at", "method", "cash"},
                                         MoneyRows{"event_order_payments", "amount", "paid_at", "method", "cash"}};

// Where a statement takes the session's id, the filter's value and the two ends of the window
// from: placeholders, or SQL expressions.
struct Window {
  QString session;
  QString filter;
  QString from;
  QString to;
};

// The rows of the table stamped with the session, then those stamped with none whose moment lies
// in the window: two index ranges, (cash_session_id, moment), joined without a sort.
QString sessionRows(const MoneyRows& rows, const Window& window) {
  const QString select =
      QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(rows.columns), QLatin1String(rows.table)) +
      (rows.filterColumn ? QStringLiteral("%1 = %2 AND ").arg(QLatin1String(rows.filterColumn), window.filter)
                         : QString());
  return select + QStringLiteral("cash_session_id = %1 UNION ALL ").arg(window.session) + select +
         QStringLiteral("cash_session_id IS NULL AND %1 BETWEEN %2 AND %3")
             .arg(QLatin1String(rows.moment), window.from, window.to);
}

// The statement that reads one table's rows of a session, its values bound in the order that
// eachRow() gives them.
QString readingSql(const MoneyRows& rows) {
  const QString placeholder = QStringLiteral("?");
  return sessionRows(rows, {placeholder, placeholder, placeholder, placeholder});
}

// One table's rows of the session, each handed to `take`.
void eachRow(const AppDatabase& database, const QString& sql, const MoneyRows& rows, const CashSession& session,
             const QDateTime& windowEnd, const RowCallback& take) {
  std::vector<SqlValue> params;
  params.reserve(5);
  if (rows.filterValue) params.emplace_back(QString::fromLatin1(rows.filterValue));
  params.emplace_back(session.id);
  if (rows.filterValue) params.emplace_back(QString::fromLatin1(rows.filterValue));
  params.emplace_back(session.openedAt);
  params.emplace_back(windowEnd);
  database.executor().run(sql, params, take);
}

// The sum of column 0 over the session's rows of each payment table, in dinars rounded per row.
std::array<double, 3> paymentSums(const AppDatabase& database, const CashSession& session,
                                  const QDateTime& windowEnd) {
  static const std::array<QString, 3> sqls{readingSql(kPayments[0]), readingSql(kPayments[1]),
                                           readingSql(kPayments[2])};
  std::array<double, 3> sums{};
  for (size_t i = 0; i < kPayments.size(); ++i) {
    qint64 total = 0;
    eachRow(database, sqls[i], kPayments[i], session, windowEnd,
            [&](const ResultRow& row) { total += centimes(row.real(0)); });
    sums[i] = dinars(total);
  }
  return sums;
}

}  // namespace

CashSummary CashSummaryReader::read(const AppDatabase& database, const CashSession& session,
                                    const QDateTime& windowEnd) {
  CashSummary summary{.session = session, .movements = {}};
  qint64 cash = 0;
  qint64 handedBack = 0;
  qint64 card = 0;
  qint64 credit = 0;
  // givesFigures() adds up the same figures in SQL: the two change together.
  static const QString salesSql = readingSql(kSales);
  eachRow(database, salesSql, kSales, session, windowEnd, [&](const ResultRow& row) {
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
  const std::array<double, 3> payments = paymentSums(database, session, windowEnd);
  summary.debtCollections = payments[0];
  summary.rentalCash = payments[1];
  summary.orderCash = payments[2];
  summary.movements = sql::select(database, database.cashMovements(),
                                  QStringLiteral("WHERE session_id = ? ORDER BY created_at"), {session.id});
  return summary;
}

QString CashSummaryReader::givesFigures(const AppDatabase& database, const CashSummary& summary,
                                        const QString& windowEnd, std::vector<SqlValue>& params) {
  const auto next = [&params](SqlValue value) { return bindNext(params, std::move(value)); };
  const auto c = [&database](const char* amount) { return centimesSql(database.dialect(), QLatin1String(amount)); };
  const QString session = next(summary.session.id);
  const QString from = next(summary.session.openedAt);
  // As read() classes each sale by what it charged.
  const QString sales =
      QStringLiteral(
          "SELECT SUM(CASE WHEN m = 'cash' AND charged >= 0 AND (charged > 0 OR whole >= 0) THEN charged ELSE 0 END) "
          "AS cash, SUM(CASE WHEN m = 'cash' AND charged >= 0 AND (charged > 0 OR whole >= 0) THEN 1 ELSE 0 END) AS "
          "cash_count, SUM(CASE WHEN m = 'cash' AND charged < 0 THEN -charged ELSE 0 END) AS refunds, "
          "SUM(CASE WHEN m IN ('tpe', 'card') THEN charged ELSE 0 END) AS card, "
          "SUM(CASE WHEN m = 'debt' THEN charged ELSE 0 END) AS credit "
          "FROM (SELECT payment_method AS m, %1 - %2 + %3 + %4 AS charged, %1 AS whole FROM (%5) AS r) AS charges")
          .arg(c("total"), c("discount"), c("debt_deducted"), c("points_kept_back"),
               sessionRows(kSales, {session, {}, from, windowEnd}));
  QStringList payments;
  for (const MoneyRows& rows : kPayments) {
    payments << QStringLiteral("(SELECT SUM(%1) AS total FROM (%2) AS r) AS %3")
                    .arg(c("amount"), sessionRows(rows, {session, next(QString::fromLatin1(rows.filterValue)), from, windowEnd}),
                         QLatin1String(rows.table));
  }
  const QString movements =
      QStringLiteral("SELECT SUM(CASE WHEN type = 'in' THEN %1 ELSE 0 END) AS cash_in, "
                     "SUM(CASE WHEN type = 'out' THEN %1 ELSE 0 END) AS cash_out FROM cash_movements "
                     "WHERE session_id = %2")
          .arg(c("amount"), session);
  const qint64 expected[] = {centimes(summary.cashSales),       summary.cashSalesCount,
                             centimes(summary.refunds),         centimes(summary.cardSales),
                             centimes(summary.creditSales),     centimes(summary.debtCollections),
                             centimes(summary.rentalCash),      centimes(summary.orderCash),
                             centimes(summary.cashIn()),        centimes(summary.cashOut())};
  const char* const figures[] = {"sales.cash",          "sales.cash_count",     "sales.refunds", "sales.card",
                                 "sales.credit",        "debt_payments.total",  "rental_payments.total",
                                 "event_order_payments.total", "movements.cash_in", "movements.cash_out"};
  QStringList checks;
  for (size_t i = 0; i < std::size(figures); ++i) {
    checks << QStringLiteral("CAST(COALESCE(%1, 0) AS BIGINT) = %2").arg(QLatin1String(figures[i]), next(expected[i]));
  }
  return QStringLiteral("EXISTS (SELECT 1 FROM (%1) AS sales, %2, (%3) AS movements WHERE %4)")
      .arg(sales, payments.join(QStringLiteral(", ")), movements, checks.join(QStringLiteral(" AND ")));
}

}  // namespace zivora::app
