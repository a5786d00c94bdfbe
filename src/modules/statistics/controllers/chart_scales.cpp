/*
 * Turns sums that are already grouped into what the charts can draw. amountAxis() tries steps from
 * small to large and asks writtenExactly() whether each line survives compact(), so those two must
 * keep the same ranges. RevenueBuckets fixes its bars in the constructor; start() and of() then
 * map between bars and days.
 */
#include "modules/statistics/controllers/chart_scales.h"

#include <algorithm>
#include <cmath>

#include "core/utils/day_start.h"

namespace zivora::app {

QString compact(double amount) {
  if (amount >= 1'000'000) return QString::number(amount / 1'000'000, 'f', 1) + QStringLiteral(" M");
  if (amount >= 1'000) return QString::number(std::round(amount / 1'000), 'f', 0) + QStringLiteral(" k");
  return QString::number(std::round(amount), 'f', 0);
}

namespace {

// Whether compact() writes `value` without rounding it.
bool writtenExactly(double value) {
  // One decimal of a million is 100 000: 2 500 000 passes, 2 550 000 does not.
  if (value >= 1'000'000) return std::fmod(value, 100'000) == 0;
  if (value >= 1'000) return std::fmod(value, 1'000) == 0;
  return std::floor(value) == value;
}

}  // namespace

QStringList AmountAxis::labels() const {
  QStringList labels;
  for (int line = 0; line <= steps; ++line) labels << compact(step * line);
  return labels;
}

AmountAxis amountAxis(double largest) {
  // The negated test also catches NaN; these cases get the default axis, 0 to 1.
  if (!(largest > 0) || !std::isfinite(largest)) return {};
  for (double power = 1;; power *= 10) {
    for (const double multiple : {1.0, 2.0, 5.0}) {
      AmountAxis axis{multiple * power, std::max(1, int(std::ceil(largest / (multiple * power))))};
      if (axis.steps > kMaxAxisSteps) continue;
      bool exact = true;
      // For 1 800, a step of 500 fits in 4 steps but its line at 1 500 is not exact, so 1 000 wins
      // with 2 steps.
      for (int line = 1; line <= axis.steps && exact; ++line) exact = writtenExactly(axis.step * line);
      if (exact) return axis;
    }
  }
}

// A bar that would start at the end is not counted: 15 January to 1 April gives bars from 15
// January, 1 February and 1 March.
RevenueBuckets::RevenueBuckets(const Period& period)
    : first_(period.start()), end_(period.end()), monthly_(period.days() > kMaxDailyDays) {
  while (start(count_) < end_) ++count_;
}

QDateTime RevenueBuckets::start(int index) const {
  if (index == 0) return first_;
  if (monthly_) {
    const QDate firstOfMonth(first_.date().year(), first_.date().month(), 1);
    return firstMomentOf(firstOfMonth.addMonths(index));
  }
  return firstMomentOf(first_.date().addDays(index));
}

std::optional<int> RevenueBuckets::of(QDate day) const {
  // By month, November to the next February is 12 + 2 − 11, bar 3.
  const qint64 index = monthly_ ? qint64(day.year() - first_.date().year()) * 12 + day.month() - first_.date().month()
                                : first_.date().daysTo(day);
  if (index < 0 || index >= count_) return std::nullopt;
  return int(index);
}

std::optional<int> peakHour(const std::array<double, 24>& byHour) {
  std::optional<int> peak;
  for (int hour = 0; hour < 24; ++hour) {
    if (byHour[hour] > 0 && (!peak || byHour[hour] > byHour[*peak])) peak = hour;
  }
  return peak;
}

QString hourSpan(int hour) { return QStringLiteral("%1h – %2h").arg(hour).arg(hour + 1); }

std::vector<PieEntry> pieSections(std::vector<PieEntry> entries) {
  // The negated test also drops NaN, which would break the sort's ordering.
  std::erase_if(entries, [](const PieEntry& entry) { return !(entry.amount > 0); });
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PieEntry& a, const PieEntry& b) { return a.amount > b.amount; });
  return entries;
}

std::vector<ProductSales> bestSellers(std::vector<ProductSales> groups) {
  std::sort(groups.begin(), groups.end(), [](const ProductSales& a, const ProductSales& b) {
    return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
  });
  // Guarded because resize() would pad a shorter list with blank products.
  if (groups.size() > std::size_t(kBestSellers)) groups.resize(kBestSellers);
  return groups;
}

}  // namespace zivora::app
