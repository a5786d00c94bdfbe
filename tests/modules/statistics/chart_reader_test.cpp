// What the charts read of a period on both engines at fixed clocks: sales grouped by local hour and day across a
// change of clock and in a zone half an hour off, expenses by type and sales by method newest first, and the best
// sellers, counter and online lines of one exact name together, ties at the cut in name order.
#include <gtest/gtest.h>

#include <algorithm>

#include "modules/statistics/repositories/chart_reader.h"
#include "statistics_fixture.h"
#include "support/pinned_time_zone.h"

namespace zivora {
namespace {

using app::ChartFigures;
using app::GroupAmount;
using app::ProductSales;
using test::StatisticsTest;

StoreOrder onlineOrderOf(double total, const QDateTime& updatedAt, std::vector<OrderLine> lines) {
  StoreOrder order;
  order.total = total;
  order.updatedAt = updatedAt;
  order.items = std::move(lines);
  return order;
}

OrderLine onlineLine(const QString& name, int quantity, double total) {
  OrderLine line;
  line.name = name;
  line.quantity = quantity;
  line.lineTotal = total;
  return line;
}

TEST_P(StatisticsTest, ChartsGroupTheMonthByLocalHourDayTypeMethodAndProduct) {
  // Paris moves its clock an hour forward on 29 March 2026; Kolkata is five and a half hours ahead of UTC.
  for (const char* zone : {"Europe/Paris", "Asia/Kolkata"}) {
    SCOPED_TRACE(zone);
    test::PinnedTimeZone pinned(zone);
    for (const char* table : {"sales", "sale_items", "expenses", "rental_payments", "event_order_payments"}) {
      database().executor().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    const auto on = [](int month, int day, int hour, int minute = 0, int second = 0) {
      return OpenedServiceTest::at(2026, month, day, hour, minute, second);
    };
    addSale("first", 100, on(3, 1, 9, 15));
    addItem("first", "Baguette", 2, 40);
    addItem("first", "Croissant", 3, 60);
    addSale("after-change", 300, on(3, 30, 10, 30), 0, 0, "tpe");
    addItem("after-change", "croissant", 1, 300);
    addSale("on-credit", 50.25, on(3, 30, 10, 59, 59), 0, 0, "debt");
    addItem("on-credit", "Baguette", 1, 50.25);
    addSale("last-second", 70, on(3, 31, 23, 59, 59), 0, 0, "chèque");
    addSale("april", 999, on(4, 1, 0));
    addItem("april", "Baguette", 9, 999);
    addExpense("water", "cat-x", 10, on(3, 2, 12));
    addExpense("salary", "salary", 30, on(3, 5, 12));
    addExpense("gas", "cat-x", 5, on(3, 10, 12));
    addRentalPayment("rp", 20, on(3, 30, 0, 30));
    addEventPayment("ep", 15, on(3, 31, 23, 30));
    const std::vector<StoreOrder> orders{onlineOrderOf(40, on(3, 30, 18), {onlineLine("Croissant", 2, 40)})};

    const ChartFigures charts =
        app::ChartReader(service()).read(Period::preset("month", QDate(2026, 3, 15)), orders);
    std::array<double, 24> hours{};
    hours[9] = 100;
    hours[10] = 350.25;
    hours[23] = 70;
    EXPECT_EQ(charts.byHour, hours);
    ASSERT_EQ(charts.revenue.size(), 31u);
    using Bar = std::array<double, ChartFigures::SeriesCount>;
    EXPECT_EQ(charts.revenue[0], (Bar{100, 0, 0, 0}));
    EXPECT_EQ(charts.revenue[29], (Bar{350.25, 40, 20, 0}));
    EXPECT_EQ(charts.revenue[30], (Bar{70, 0, 0, 15}));
    // 1 March 2026 is a Sunday, the 30th a Monday.
    EXPECT_EQ(charts.byWeekday, (std::array<double, 7>{410.25, 70, 0, 0, 0, 0, 100}));
    EXPECT_EQ(charts.payments, (std::vector<GroupAmount>{{"chèque", 70}, {"debt", 50.25}, {"tpe", 300}, {"cash", 100}}));
    EXPECT_EQ(charts.spending, (std::vector<GroupAmount>{{"cat-x", 15}, {"salary", 30}}));
    EXPECT_EQ(charts.topProducts, (std::vector<ProductSales>{
                                      {"croissant", 1, 300}, {"Croissant", 5, 100}, {"Baguette", 3, 90.25}}));
  }
}

TEST_P(StatisticsTest, BestSellersKeepEightWithTiesInNameOrderAndAnEmptyPeriodHasNothing) {
  addSale("many", 200, at(2026, 2, 10));
  for (const char* name : {"h", "g", "f", "e", "d", "c", "b", "a"}) addItem("many", name, 1, 10);
  addItem("many", "i", 4, 50);
  const ChartFigures charts = app::ChartReader(service()).read(Period::preset("month", QDate(2026, 2, 15)), std::nullopt);
  QStringList names;
  for (const ProductSales& product : charts.topProducts) names << product.name;
  EXPECT_EQ(names, QStringList({"i", "a", "b", "c", "d", "e", "f", "g"}));

  const ChartFigures empty = app::ChartReader(service()).read(Period::preset("month", QDate(2026, 4, 15)), std::nullopt);
  EXPECT_EQ(empty.revenue.size(), 30u);
  EXPECT_TRUE(std::all_of(empty.revenue.begin(), empty.revenue.end(), [](const auto& bar) {
    return bar == std::array<double, ChartFigures::SeriesCount>{};
  }));
  EXPECT_EQ(empty.byHour, (std::array<double, 24>{}));
  EXPECT_TRUE(empty.payments.empty());
  EXPECT_TRUE(empty.spending.empty());
  EXPECT_TRUE(empty.topProducts.empty());
  EXPECT_FALSE(empty.hasEventPayments);
}

}  // namespace
}  // namespace zivora
