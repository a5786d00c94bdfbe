/*
 * Turns the sales, payments and expenses of a period into the figures the charts draw. The period
 * is first cut into spans that keep one UTC offset, and SQL groups the stored seconds by local day
 * inside a span. `read` folds the rows of the spans together: amounts go to revenue bars, hours
 * and weekdays, and payment methods are merged by name. Expenses and products need no local day
 * and are read over the whole period. Counter and online product lines meet in one hash before
 * `bestSellers` takes them.
 */
#include "modules/statistics/repositories/chart_reader.h"

#include <QHash>
#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/stored_forms.h"
#include "modules/statistics/controllers/chart_scales.h"
#include "modules/statistics/repositories/centime_sum.h"

namespace zivora::app {

namespace {

constexpr qint64 kDay = 86400;

// Part of a period over which the local clock keeps one offset from UTC (in seconds), so that the
// database can group its rows by local day and hour with plain arithmetic on the stored seconds.
struct ClockSpan {
  // `from` is included and `to` excluded, so neighbouring spans share a bound without counting a
  // second twice.
  qint64 from;
  qint64 to;
  qint64 offset;
};

qint64 offsetAt(qint64 seconds) { return dateTimeFromStoredSeconds(seconds).offsetFromUtc(); }

// The spans of [from, to): clock changes are months apart, so a day's step finds the next one and
// halving finds its second.
std::vector<ClockSpan> clockSpans(qint64 from, qint64 to) {
  std::vector<ClockSpan> spans;
  while (from < to) {
    const qint64 offset = offsetAt(from);
    // `same` is a moment known to have the first offset, while `next` runs a day ahead and stops
    // at `to - 1`, the last second that counts. With from 0, to 259200 and no clock change, `next`
    // goes 86400, 172800, 259199 and one span comes out.
    qint64 same = from;
    qint64 next = std::min(from + kDay, to - 1);
    while (next < to - 1 && offsetAt(next) == offset) {
      same = next;
      next = std::min(next + kDay, to - 1);
    }
    if (offsetAt(next) == offset) {
      spans.push_back({from, to, offset});
      break;
    }
    // Here `same` has the old offset and `next` another one. Halving keeps that true until they
    // are one second apart, so `next` ends as the first second of the new offset, after at most 17
    // steps for a gap of a day.
    while (next - same > 1) {
      const qint64 middle = same + (next - same) / 2;
      (offsetAt(middle) == offset ? same : next) = middle;
    }
    spans.push_back({from, next, offset});
    from = next;
  }
  return spans;
}

// The local date of a day number counted from 1 January 1970.
QDate localDay(qint64 dayNumber) { return QDate(1970, 1, 1).addDays(dayNumber); }

// Monday is 0.
int weekdayOf(QDate day) { return day.dayOfWeek() - 1; }

// Groups sharing a key, in the order of their newest row (equal moments by key).
struct NewestGroup {
  QString key;
  qint64 centimes;
  qint64 newest;
};

// A hash and a GROUP BY promise no order of their own, so this sort is what makes the result
// repeatable.
std::vector<GroupAmount> newestFirst(std::vector<NewestGroup> groups) {
  std::sort(groups.begin(), groups.end(), [](const NewestGroup& a, const NewestGroup& b) {
    return a.newest != b.newest ? a.newest > b.newest : a.key < b.key;
  });
  std::vector<GroupAmount> amounts;
  for (const NewestGroup& group : groups) amounts.push_back({group.key, dinars(group.centimes)});
  return amounts;
}

}  // namespace

ChartReader::ChartReader(DatabaseService& database) : database_(database) {}

ChartFigures ChartReader::read(const Period& period, const std::optional<std::vector<StoreOrder>>& orders) const {
  const auto database = database_.db();
  auto& executor = database->executor();
  const RevenueBuckets buckets(period);
  ChartFigures charts;
  charts.revenue.assign(buckets.count(), {});
  // A day for which `buckets` has no bar is left out of the revenue series without an error.
  const auto add = [&](ChartFigures::Series series, QDate day, double amount) {
    if (const auto bar = buckets.of(day)) charts.revenue[*bar][series] += amount;
  };
  const qint64 start = storedSeconds(period.start());
  const qint64 end = storedSeconds(period.end());

  // One pass over the sales gives the hours, days and payment methods.
  QHash<QString, NewestGroup> methods;
  for (const ClockSpan& span : clockSpans(start, end)) {
    // Placeholders are filled by position: the offset for the day, again for the hour, then the
    // bounds. A sale at 82800 with an offset of 3600 becomes 86400, so it counts in day 1, hour 0,
    // not in day 0, hour 23.
    const std::vector<SqlValue> params{span.offset, span.offset, span.from, span.to};
    executor.run(QStringLiteral("SELECT (sold_at + ?) / 86400, ((sold_at + ?) % 86400) / 3600, payment_method, %1, "
                                "MAX(sold_at) FROM sales WHERE sold_at >= ? AND sold_at < ? GROUP BY 1, 2, 3")
                     .arg(centimeSum("total")),
                 params, [&](const ResultRow& row) {
                   const QDate day = localDay(row.integer(0));
                   const double total = dinars(row.integer(3));
                   add(ChartFigures::Counter, day, total);
                   charts.byHour[std::size_t(row.integer(1))] += total;
                   charts.byWeekday[weekdayOf(day)] += total;
                   const QString method = row.text(2);
                   auto group = methods.find(method);
                   // A method comes back once per day and hour, and again in later spans. A new
                   // entry starts at 0 centimes because the addition below also runs for its first
                   // row.
                   if (group == methods.end()) group = methods.insert(method, {method, 0, row.integer(4)});
                   group->centimes += row.integer(3);
                   group->newest = std::max(group->newest, row.integer(4));
                 });
    const std::vector<SqlValue> dayParams{span.offset, span.from, span.to};
    // A table name cannot be bound as a parameter, so it is written into the SQL from the literals
    // below.
    const auto byDay = [&](const char* table, const auto& onDay) {
      executor.run(QStringLiteral("SELECT (paid_at + ?) / 86400, %2 FROM %1 WHERE paid_at >= ? AND paid_at < ? GROUP BY 1")
                       .arg(QLatin1String(table), centimeSum("amount")),
                   dayParams, [&](const ResultRow& row) { onDay(localDay(row.integer(0)), dinars(row.integer(1))); });
    };
    byDay("rental_payments", [&](QDate day, double amount) {
      add(ChartFigures::Rentals, day, amount);
      charts.byWeekday[weekdayOf(day)] += amount;
    });
    byDay("event_order_payments", [&](QDate day, double amount) {
      add(ChartFigures::Events, day, amount);
      // GROUP BY gives no row for a span without payments, so reaching this line proves that one
      // exists, even if the amounts add up to 0.
      charts.hasEventPayments = true;
    });
  }

  const std::vector<SqlValue> window{start, end};
  charts.payments = newestFirst({methods.cbegin(), methods.cend()});
  std::vector<NewestGroup> types;
  executor.run(QStringLiteral("SELECT type, %1, MAX(expense_date) FROM expenses WHERE expense_date >= ? AND "
                              "expense_date < ? GROUP BY type")
                   .arg(centimeSum("amount")),
               window, [&](const ResultRow& row) { types.push_back({row.text(0), row.integer(1), row.integer(2)}); });
  charts.spending = newestFirst(std::move(types));

  // Counter and online lines of one exact name are one product.
  QHash<QString, std::pair<qint64, qint64>> products;  // name → quantity, centimes
  executor.run(QStringLiteral("SELECT i.product_name, CAST(SUM(i.quantity) AS BIGINT), %1 FROM sale_items i JOIN sales s "
                              "ON s.id = i.sale_id WHERE s.sold_at >= ? AND s.sold_at < ? GROUP BY i.product_name")
                   .arg(centimeSum("i.subtotal")),
               window, [&](const ResultRow& row) { products[row.text(0)] = {row.integer(1), row.integer(2)}; });

  if (orders) {
    for (const StoreOrder& order : *orders) {
      // An order must carry `updatedAt`, whose local date chooses both the bar and the weekday.
      const QDate updated = order.updatedAt->toLocalTime().date();
      add(ChartFigures::Online, updated, order.total);
      charts.byWeekday[weekdayOf(updated)] += order.total;
      for (const OrderLine& line : order.items) {
        // A name not sold at the counter starts from 0 and 0. Amounts stay integer centimes until
        // the product is complete, so adding many lines gathers no floating-point error.
        auto& [quantity, amount] = products[line.name];
        quantity += line.quantity;
        amount += centimes(line.lineTotal);
      }
    }
  }
  std::vector<ProductSales> groupsOfProducts;
  for (auto product = products.cbegin(); product != products.cend(); ++product) {
    groupsOfProducts.push_back({product.key(), product.value().first, dinars(product.value().second)});
  }
  charts.topProducts = bestSellers(std::move(groupsOfProducts));
  return charts;
}

}  // namespace zivora::app
