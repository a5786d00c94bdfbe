// The charts' arithmetic: short axis numbers, the lines of the amount axis, the revenue chart's daily or monthly bars
// and their labels, the busiest hour and the order of a ring's sections.
#include <gtest/gtest.h>

#include "modules/statistics/controllers/chart_scales.h"
#include "support/pinned_time_zone.h"
#include "support/utc_moment.h"

namespace zivora::app {
namespace {

TEST(ChartScales, CompactNumbersRoundToWholeThousandsOrTenthsOfMillions) {
  const struct {
    double amount;
    const char* text;
  } cases[] = {{0, "0"},          {999, "999"},        {999.4, "999"},        {1000, "1 k"},
               {1499, "1 k"},     {1500, "2 k"},       {999'499, "999 k"},    {1'000'000, "1.0 M"},
               {2'500'000, "2.5 M"}, {-1500, "-1500"}, {-2'500'000, "-2500000"}};
  for (const auto& c : cases) EXPECT_EQ(compact(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

TEST(ChartScales, TheAmountAxisLabelsEveryLineWithItsTrueValue) {
  const struct {
    double largest;
    double step;
    const char* labels;
  } cases[] = {
      {6600, 2000, "0|2 k|4 k|6 k|8 k"},
      {7000, 2000, "0|2 k|4 k|6 k|8 k"},
      {5000, 1000, "0|1 k|2 k|3 k|4 k|5 k"},
      {12'550, 5000, "0|5 k|10 k|15 k"},
      // 500 would put a line at 1 500, which reads "2 k".
      {1200, 1000, "0|1 k|2 k"},
      {999, 200, "0|200|400|600|800|1 k"},
      {4, 1, "0|1|2|3|4"},
      {0.4, 1, "0|1"},
      {2'400'000, 500'000, "0|500 k|1.0 M|1.5 M|2.0 M|2.5 M"},
      {0, 1, "0|1"},
  };
  for (const auto& c : cases) {
    const AmountAxis axis = amountAxis(c.largest);
    EXPECT_EQ(axis.step, c.step) << c.largest;
    EXPECT_GE(axis.top(), c.largest);
    EXPECT_EQ(axis.labels().join(u'|'), QString::fromUtf8(c.labels)) << c.largest;
  }
}

TEST(ChartScales, RevenueBarsAreDaysUpToSixtyTwoDaysAndMonthsBeyond) {
  const QDate today(2026, 3, 15);
  const struct {
    Period period;
    bool monthly;
    int count;
    int labelEvery;
    QDateTime second;
    // Monthly bars are counted by calendar month: a moment just outside the period but in one of its
    // months falls in that month's bar (the rows read are the period's only).
    std::optional<int> atEnd = std::nullopt;
    std::optional<int> beforeStart = std::nullopt;
  } cases[] = {
      {Period::preset("week", today), false, 7, 1, QDateTime(QDate(2026, 3, 10), QTime(0, 0))},
      {Period::preset("month", today), false, 31, 2, QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
      {Period::custom(QDate(2026, 1, 1), QDate(2026, 3, 3)), false, 62, 4, QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
      // Beyond 62 days the first bar starts on the period's first day, the next ones on the 1st.
      {Period::custom(QDate(2026, 1, 15), QDate(2026, 3, 18)), true, 3, 1, QDateTime(QDate(2026, 2, 1), QTime(0, 0)), 2, 0},
      {Period::preset("year", today), true, 12, 1, QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period.label().toStdString());
    const RevenueBuckets buckets(c.period);
    EXPECT_EQ(buckets.monthly(), c.monthly);
    EXPECT_EQ(buckets.count(), c.count);
    EXPECT_EQ(buckets.labelEvery(), c.labelEvery);
    EXPECT_EQ(buckets.start(0), c.period.start());
    EXPECT_EQ(buckets.start(1), c.second);
    EXPECT_EQ(buckets.of(c.period.start().date()), 0);
    EXPECT_EQ(buckets.of(c.period.end().addSecs(-1).date()), c.count - 1);
    EXPECT_EQ(buckets.of(c.period.end().date()), c.atEnd);
    EXPECT_EQ(buckets.of(c.period.start().addSecs(-1).date()), c.beforeStart);
  }
}

// A bar starts at the first moment of its day or month, also where the clock jumps over that midnight, and the
// period holds the bars of its own days only.
TEST(ChartScales, RevenueBarsStartAtTheFirstMomentOfTheirDayOrMonth) {
  const struct {
    const char* zone;
    QDate first;
    QDate last;
    int count;
    int bar;
    QDateTime start;
  } cases[] = {
      // Santiago jumps from 00:00 to 01:00 on 6 September 2026, Asunción on 1 October 2023.
      {"America/Santiago", QDate(2026, 9, 1), QDate(2026, 9, 10), 10, 5, test::utc(2026, 9, 6, 4)},
      {"America/Santiago", QDate(2026, 8, 31), QDate(2026, 9, 5), 6, 5, test::utc(2026, 9, 5, 4)},
      {"America/Asuncion", QDate(2023, 8, 15), QDate(2023, 11, 10), 4, 2, test::utc(2023, 10, 1, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    const test::PinnedTimeZone zone(c.zone);
    const RevenueBuckets buckets(Period::custom(c.first, c.last));
    EXPECT_EQ(buckets.count(), c.count);
    EXPECT_EQ(buckets.start(c.bar).toUTC(), c.start);
    EXPECT_EQ(buckets.of(c.start.toLocalTime().date()), c.bar);
  }
}

TEST(ChartScales, ThePeakHourIsTheBusiestAndTheEarlierOnATie) {
  const auto hours = [](std::initializer_list<std::pair<int, double>> totals) {
    std::array<double, 24> byHour{};
    for (const auto& [hour, total] : totals) byHour[hour] = total;
    return byHour;
  };
  const struct {
    std::array<double, 24> byHour;
    std::optional<int> peak;
  } cases[] = {
      {hours({}), std::nullopt},
      {hours({{9, 500}, {14, 800}}), 14},
      {hours({{9, 800}, {14, 800}}), 9},
      {hours({{23, 1}}), 23},
      {hours({{3, -50}}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(peakHour(c.byHour), c.peak);
  EXPECT_EQ(hourSpan(14), "14h – 15h");
  EXPECT_EQ(hourSpan(23), "23h – 24h");
}

TEST(ChartScales, ARingKeepsTheEntriesAboveZeroLargestFirstAndEqualOnesInTheirOrder) {
  const std::vector<PieEntry> entries{{"Autre", 300, Qt::gray}, {"Rien", 0, Qt::gray},       {"Salaires", 500, Qt::blue},
                                      {"Autre", 300, Qt::red},  {"Négatif", -20, Qt::gray}, {"Eau", 0.5, Qt::green}};
  QStringList order;
  QList<QColor> colours;
  for (const PieEntry& entry : pieSections(entries)) {
    order << entry.label;
    colours << entry.colour;
  }
  EXPECT_EQ(order, QStringList({"Salaires", "Autre", "Autre", "Eau"}));
  EXPECT_EQ(colours, QList<QColor>({Qt::blue, Qt::gray, Qt::red, Qt::green}));
}

}  // namespace
}  // namespace zivora::app
