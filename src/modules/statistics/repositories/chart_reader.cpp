#include "modules/statistics/repositories/chart_reader.h"

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/stored_forms.h"
#include "modules/statistics/controllers/chart_scales.h"

namespace zivora::app {

namespace {

// Monday is 0.
int weekdayOf(const QDateTime& moment) { return moment.date().dayOfWeek() - 1; }

}  // namespace

ChartReader::ChartReader(DatabaseService& database) : database_(database) {}

ChartFigures ChartReader::read(const Period& period, const std::optional<std::vector<StoreOrder>>& orders) const {
  const auto database = database_.db();
  const RevenueBuckets buckets(period);
  ChartFigures charts;
  charts.revenue.assign(buckets.count(), {});
  const auto add = [&](ChartFigures::Series series, const QDateTime& moment, double amount) {
    if (const auto bar = buckets.of(moment)) charts.revenue[*bar][series] += amount;
  };
  const std::vector<SqlValue> window{period.start(), period.end()};
  // Each row is added to its buckets as it arrives: a year of sales costs no more memory than a day.
  const auto stream = [&](const char* table, const char* amount, const char* at, const auto& onRow) {
    database->executor().run(QStringLiteral("SELECT %2, %3 FROM %1 WHERE %3 >= ? AND %3 < ?")
                                 .arg(QLatin1String(table), QLatin1String(amount), QLatin1String(at)),
                             window, [&](const ResultRow& row) {
                               onRow(dateTimeFromStoredSeconds(row.integer(1)).toLocalTime(), row.real(0));
                             });
  };
  stream("sales", "total", "sold_at", [&](const QDateTime& soldAt, double total) {
    add(ChartFigures::Counter, soldAt, total);
    charts.byHour[soldAt.time().hour()] += total;
    charts.byWeekday[weekdayOf(soldAt)] += total;
  });
  stream("rental_payments", "amount", "paid_at", [&](const QDateTime& paidAt, double amount) {
    add(ChartFigures::Rentals, paidAt, amount);
    charts.byWeekday[weekdayOf(paidAt)] += amount;
  });
  stream("event_order_payments", "amount", "paid_at", [&](const QDateTime& paidAt, double amount) {
    add(ChartFigures::Events, paidAt, amount);
    charts.hasEventPayments = true;
  });
  if (orders) {
    for (const StoreOrder& order : *orders) {
      const QDateTime updated = order.updatedAt->toLocalTime();
      add(ChartFigures::Online, updated, order.total);
      charts.byWeekday[weekdayOf(updated)] += order.total;
    }
  }
  return charts;
}

}  // namespace zivora::app
