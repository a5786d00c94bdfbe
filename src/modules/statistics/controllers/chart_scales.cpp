#include "modules/statistics/controllers/chart_scales.h"

#include <algorithm>
#include <cmath>

namespace zivora::app {

QString compact(double amount) {
  if (amount >= 1'000'000) return QString::number(amount / 1'000'000, 'f', 1) + QStringLiteral(" M");
  if (amount >= 1'000) return QString::number(std::round(amount / 1'000), 'f', 0) + QStringLiteral(" k");
  return QString::number(std::round(amount), 'f', 0);
}

RevenueBuckets::RevenueBuckets(const Period& period)
    : first_(period.start()), end_(period.end()), monthly_(period.days() > kMaxDailyDays) {
  while (start(count_) < end_) ++count_;
}

QDateTime RevenueBuckets::start(int index) const {
  if (index == 0) return first_;
  if (monthly_) {
    const QDate firstOfMonth(first_.date().year(), first_.date().month(), 1);
    return QDateTime(firstOfMonth.addMonths(index), QTime(0, 0));
  }
  return QDateTime(first_.date().addDays(index), QTime(0, 0));
}

std::optional<int> RevenueBuckets::of(QDate day) const {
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
  std::erase_if(entries, [](const PieEntry& entry) { return !(entry.amount > 0); });
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PieEntry& a, const PieEntry& b) { return a.amount > b.amount; });
  return entries;
}

std::vector<ProductSales> bestSellers(std::vector<ProductSales> groups) {
  std::sort(groups.begin(), groups.end(), [](const ProductSales& a, const ProductSales& b) {
    return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
  });
  if (groups.size() > std::size_t(kBestSellers)) groups.resize(kBestSellers);
  return groups;
}

}  // namespace zivora::app
