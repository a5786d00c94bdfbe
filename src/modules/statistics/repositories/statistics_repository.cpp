/*
 * Computes the money figures and counts of a period with one aggregate query per table. `oneRow`
 * returns the columns as integers in the order of the SELECT, and `localFigures` picks them by
 * index and turns centimes into dinars, so a column and its index must change together.
 */
#include "modules/statistics/repositories/statistics_repository.h"

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "modules/statistics/repositories/centime_sum.h"

namespace zivora::app {

namespace {

// Runs a query of one row and hands its columns over as integers.
std::vector<qint64> oneRow(AppDatabase& database, const QString& sql, const std::vector<SqlValue>& params) {
  // An aggregate without GROUP BY gives exactly one row even when nothing matches, with counts and
  // `centimeSum` at 0. The callers index the result without a size check on that ground; a query
  // that can return no row must not be used this way.
  std::vector<qint64> values;
  database.executor().run(sql, params, [&](const ResultRow& row) {
    values.clear();
    for (int column = 0; column < row.columnCount(); ++column) values.push_back(row.integer(column));
  });
  return values;
}

}  // namespace

StatisticsRepository::StatisticsRepository(DatabaseService& database) : database_(database) {}

PeriodFigures StatisticsRepository::localFigures(const Period& period) const {
  const auto database = database_.db();
  const SqlValue start = period.start();
  const SqlValue end = period.end();
  PeriodFigures figures(period);

  // The two discounts of a sale are added before rounding: 0.50 and 1.25 count as 175 centimes.
  const auto sales = oneRow(*database,
                            QStringLiteral("SELECT COUNT(*), %1, %2 FROM sales WHERE sold_at >= ? AND sold_at < ?")
                                .arg(centimeSum("total"), centimeSum("discount + discount_from_points")),
                            {start, end});
  figures.salesCount = sales[0];
  figures.counterGross = dinars(sales[1]);
  figures.discounts = dinars(sales[2]);

  // Rows with another `return_type` do not lower the takings here.
  figures.refundsTotal = dinars(oneRow(*database,
                                       QStringLiteral("SELECT %1 FROM returns WHERE return_type = ? AND returned_at >= ? "
                                                      "AND returned_at < ?")
                                           .arg(centimeSum("total")),
                                       {QStringLiteral("refund"), start, end})[0]);

  const QString salary = QStringLiteral("salary");
  const QString advance = QStringLiteral("advance");
  // One pass splits the expenses by type: a salary of 300, an advance of 50 and a purchase of 120
  // give 30000, 5000 and 12000 centimes. The placeholders inside the sums come first in the text,
  // so the four types are bound before the dates.
  const auto expenses = oneRow(
      *database,
      QStringLiteral("SELECT %1, %2, %3 FROM expenses WHERE expense_date >= ? AND expense_date < ?")
          .arg(centimeSum("CASE WHEN type = ? THEN amount ELSE 0 END"), centimeSum("CASE WHEN type = ? THEN amount ELSE 0 END"),
               centimeSum("CASE WHEN type <> ? AND type <> ? THEN amount ELSE 0 END")),
      {salary, advance, salary, advance, start, end});
  figures.salaries = dinars(expenses[0]);
  figures.advances = dinars(expenses[1]);
  figures.otherExpenses = dinars(expenses[2]);

  const auto rentals = oneRow(
      *database,
      QStringLiteral("SELECT COUNT(*), %1 FROM rental_payments WHERE paid_at >= ? AND paid_at < ?").arg(centimeSum("amount")),
      {start, end});
  figures.rentalPaymentCount = rentals[0];
  figures.rentalPayments = dinars(rentals[1]);

  // A kept deposit belongs to the period in which the rental came back. A rental whose
  // `returned_at` is NULL matches neither bound and is left out.
  figures.keptDeposits = dinars(oneRow(*database,
                                       QStringLiteral("SELECT %1 FROM rentals WHERE returned_at >= ? AND returned_at < ? "
                                                      "AND deposit_kept > 0")
                                           .arg(centimeSum("deposit_kept")),
                                       {start, end})[0]);
  figures.eventPayments = dinars(oneRow(*database,
                                        QStringLiteral("SELECT %1 FROM event_order_payments WHERE paid_at >= ? AND paid_at < ?")
                                            .arg(centimeSum("amount")),
                                        {start, end})[0]);
  return figures;
}

}  // namespace zivora::app
