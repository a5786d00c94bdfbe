// The arithmetic the statistics charts share: short axis numbers, the amount axis, the revenue chart's buckets, the
// busiest hour, the order of a pie's sections and of the best sellers.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/utils/period.h"
#include "modules/statistics/controllers/chart_figures.h"

namespace zivora::app {

// 999 → "999", 1499 → "1 k", 1500 → "2 k", 2500000 → "2.5 M"; a point as decimal separator, no grouping.
QString compact(double amount);

// The amount axis of a bar chart: grid lines at 0, step, 2 × step … up to top. The step is 1, 2 or 5 times a power of
// ten, the smallest that reaches the largest value in at most kMaxAxisSteps steps with every line a number that
// compact() writes exactly (1 500 would read "2 k"), so each label is the true value of its line.
struct AmountAxis {
  double step = 1;
  int steps = 1;

  double top() const { return step * steps; }
  // compact() of each line's value, from 0 up.
  QStringList labels() const;
};
constexpr int kMaxAxisSteps = 5;
AmountAxis amountAxis(double largest);

// The bars of the revenue chart: one per local day, or one per calendar month beyond 62 days, the first
// starting at the period's start.
class RevenueBuckets {
 public:
  static constexpr int kMaxDailyDays = 62;

  explicit RevenueBuckets(const Period& period);

  bool monthly() const { return monthly_; }
  int count() const { return count_; }
  // The bar a local day falls in, none outside the period's bars.
  std::optional<int> of(QDate day) const;
  // Where bar `index` starts: the period's start, then the first moment of each following day or month.
  QDateTime start(int index) const;
  // Every how many bars a bottom label is written, so that about 16 are.
  int labelEvery() const { return qMax(1, (count_ + 15) / 16); }

 private:
  QDateTime first_;
  QDateTime end_;
  bool monthly_;
  int count_ = 0;
};

// The hour with the largest total, the earlier one on equal totals; none when no hour took anything.
std::optional<int> peakHour(const std::array<double, 24>& byHour);
// "14h – 15h".
QString hourSpan(int hour);

struct PieEntry {
  QString label;
  double amount = 0;
  QColor colour;
};

// The sections of a pie: the entries above 0, largest first, equal amounts in their given order.
std::vector<PieEntry> pieSections(std::vector<PieEntry> entries);

// The products shown as best sellers: largest amount first, equal amounts in name order (the same
// on both engines), the first kBestSellers kept.
constexpr int kBestSellers = 8;
std::vector<ProductSales> bestSellers(std::vector<ProductSales> groups);

}  // namespace zivora::app
