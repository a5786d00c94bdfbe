// The statistics' sums on both engines at a fixed month: the windows of a period and of its previous one, what
// counts as revenue and as expenses, and the online orders the platform gives, narrowed to each period.
#include <gtest/gtest.h>

#include "statistics_fixture.h"

namespace zivora {
namespace {

using test::FakeAnswer;
using test::StatisticsTest;

// March 2026 has 31 days; its previous period starts on 29 January, 31 days before the 1st.
const QDate kMidMarch(2026, 3, 15);

// Rows sit exactly on the edges of both periods and one second beside them, so a window that took
// in or lost a single instant would change a sum. One load() returns both periods, and the two
// tables below check them figure by figure.
TEST_P(StatisticsTest, APeriodAndItsPreviousOneSumTheirOwnRows) {
  const auto on = [](int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return OpenedServiceTest::at(2026, month, day, hour, minute, second);
  };
  addSale("month-start", 1000, on(3, 1, 0), 10, 5);
  // One second before the end still counts, and a sale on credit counts at its full 250.5.
  addSale("on-credit", 250.5, on(3, 31, 23, 59, 59), 0, 0, "debt");
  // Midnight of 1 April is the end itself, which lies outside: a period holds its start but not
  // its end.
  addSale("april", 999, on(4, 1, 0));
  // This is the first instant of the previous period, so its 400 counts; the next row, one second
  // earlier, falls into neither period.
  addSale("previous-start", 400, on(1, 29, 0));
  addSale("before-previous", 77, on(1, 28, 23, 59, 59));
  addReturn("refund", "refund", 100, on(3, 10));
  addReturn("exchange", "exchange", 300, on(3, 10));
  addReturn("refund-at-end", "refund", 50, on(4, 1, 0));
  addReturn("refund-previous", "refund", 20, on(2, 10));
  // Only the "salary" and "advance" categories have sums of their own; other category ids go to
  // otherExpenses, here 120.25 + 30 = 150.25.
  addExpense("salary", "salary", 500, on(3, 5));
  addExpense("advance", "advance", 200, on(3, 6));
  addExpense("rent", "cat-1", 120.25, on(3, 7));
  addExpense("water", "cat-2", 30, on(3, 8));
  addExpense("salary-previous", "salary", 600, on(2, 5));
  // With no return date and nothing kept, this rental adds nothing to rentalRevenue by itself.
  addRental("r-base", std::nullopt, 0);
  addRental("r-kept", on(3, 20), 80);
  addRental("r-kept-previous", on(2, 20), 10);
  addRental("r-nothing-kept", on(3, 21), 0);
  addRentalPayment("rp", 150, on(3, 2));
  addRentalPayment("rp-previous", 75, on(2, 2));
  addEventPayment("ep", 60, on(3, 3));
  const auto [current, previous] = load(Period::preset("month", kMidMarch));

  // The previous period has the same number of days, not the previous calendar month: 3 days of
  // January plus 28 of February make 31. Its end equals the current start, so no instant is
  // counted twice or missed.
  EXPECT_EQ(previous.period.start(), at(2026, 1, 29, 0));
  EXPECT_EQ(previous.period.end(), at(2026, 3, 1, 0));
  EXPECT_EQ(previous.period.days(), 31);

  // Each row is matched with the row at the same index in expected, so a figure added, moved or
  // removed here needs the same change there.
  const struct {
    const char* name;
    double current;
    double previous;
  } figures[] = {
      {"salesCount", double(current.salesCount), double(previous.salesCount)},
      {"counterGross", current.counterGross, previous.counterGross},
      // Only refunds give money back; a refund dated exactly at the end belongs to the next period.
      {"refundsTotal", current.refundsTotal, previous.refundsTotal},
      {"counterRevenue", current.counterRevenue(), previous.counterRevenue()},
      {"onlineRevenue", current.onlineRevenue(), previous.onlineRevenue()},
      // A kept deposit counts on the day its rental came back.
      {"rentalRevenue", current.rentalRevenue(), previous.rentalRevenue()},
      {"eventRevenue", current.eventRevenue(), previous.eventRevenue()},
      {"revenue", current.revenue(), previous.revenue()},
      {"discounts", current.discounts, previous.discounts},
      {"averageBasket", current.averageBasket(), previous.averageBasket()},
      {"dailyAverage", current.dailyAverage(), previous.dailyAverage()},
      {"salaries", current.salaries, previous.salaries},
      {"advances", current.advances, previous.advances},
      {"otherExpenses", current.otherExpenses, previous.otherExpenses},
      {"totalExpenses", current.totalExpenses(), previous.totalExpenses()},
      {"netRevenue", current.netRevenue(), previous.netRevenue()},
      {"margin", current.margin(), previous.margin()},
  };
  // For March, 1250.5 of sales less 100 refunded gives 1150.5; adding 230 of rentals (150 paid, 80
  // kept) and 60 of events gives 1440.5. Expenses of 850.25 leave 590.25. The previous period has
  // 400 - 20 + 85 = 465 against 600, so its net and margin are negative.
  const double expected[][2] = {
      {2, 1},
      {1250.5, 400},
      {100, 20},
      {1150.5, 380},
      {0, 0},
      {230, 85},
      {60, 0},
      {1440.5, 465},
      {15, 0},
      {575.25, 380},
      {1440.5 / 31, 465.0 / 31},
      {500, 600},
      {200, 0},
      {150.25, 0},
      {850.25, 600},
      {590.25, -135},
      {590.25 / 1440.5 * 100, -135.0 / 465 * 100},
  };
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    SCOPED_TRACE(figures[i].name);
    // Quotients such as 1440.5 / 31 have no exact binary form, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(figures[i].current, expected[i][0], 1e-9);
    EXPECT_NEAR(figures[i].previous, expected[i][1], 1e-9);
  }
  // The charts bucket the same rows by day, hour and weekday (1 March 2026 is a Sunday).
  const app::ChartFigures& charts = current.charts;
  // A fatal check, because the lines below index up to 30. The index is the day of the month minus
  // one, so the sale of 31 March is at 30.
  ASSERT_EQ(charts.revenue.size(), 31u);
  EXPECT_EQ(charts.revenue[0][app::ChartFigures::Counter], 1000);
  EXPECT_EQ(charts.revenue[30][app::ChartFigures::Counter], 250.5);
  EXPECT_EQ(charts.revenue[1][app::ChartFigures::Rentals], 150);
  EXPECT_EQ(charts.revenue[2][app::ChartFigures::Events], 60);
  EXPECT_TRUE(charts.hasEventPayments);
  EXPECT_FALSE(previous.charts.hasEventPayments);
  EXPECT_EQ(charts.byHour[0], 1000);
  EXPECT_EQ(charts.byHour[23], 250.5);
  // Monday comes first and Sunday last. Monday 2 March has the rental payment of 150 and Tuesday
  // 31 March the sale of 250.5. The event payment of Tuesday 3 March, the refund of Tuesday 10
  // March and the deposit kept on Friday 20 March leave these buckets unchanged.
  EXPECT_EQ(charts.byWeekday, (std::array<double, 7>{150, 250.5, 0, 0, 0, 0, 1000}));
  // Without a linked account the online share is unknown, not zero, and nothing is asked.
  EXPECT_FALSE(current.onlineOrders);
  EXPECT_FALSE(previous.onlineOrders);
  EXPECT_TRUE(platform.requests().isEmpty());
}

// With no sales and no revenue both quotients would divide by zero, so they must come out as 0; a
// NaN would fail these comparisons. The expense still counts, which takes the net to -500.
TEST_P(StatisticsTest, AnEmptyPeriodHasNoBasketAndNoMargin) {
  addExpense("salary", "salary", 500, at(2026, 3, 5));
  const auto [current, previous] = load(Period::preset("month", kMidMarch));
  EXPECT_EQ(current.averageBasket(), 0);
  EXPECT_EQ(current.margin(), 0);
  EXPECT_EQ(current.netRevenue(), -500);
  EXPECT_EQ(previous.revenue(), 0);
}

TEST_P(StatisticsTest, DeliveredOrdersAreReadOnceAndNarrowedToEachPeriod) {
  link({"orders:view"});
  // Of this page only o1 counts: the "pos" order and the one without a date are left out. The
  // closing true announces another page, which makes the service ask again.
  platform.enqueue(test::ordersPage({test::onlineOrder("o1", 200, at(2026, 3, 5)),
                                     test::onlineOrder("till", 999, at(2026, 3, 5), "pos"),
                                     test::onlineOrder("no-date", 70, QDateTime())},
                                    true));
  // o2 belongs to the previous period, "older" predates its start of 29 January, and "at-end"
  // falls on the excluded end of March.
  platform.enqueue(test::ordersPage({test::onlineOrder("o2", 100, at(2026, 2, 15)),
                                     test::onlineOrder("older", 50, at(2026, 1, 10)),
                                     test::onlineOrder("at-end", 40, at(2026, 4, 1, 0))},
                                    false));
  addSale("s", 100, at(2026, 3, 2));

  const auto [current, previous] = load(Period::preset("month", kMidMarch));
  ASSERT_TRUE(current.onlineOrders);
  ASSERT_TRUE(previous.onlineOrders);
  EXPECT_EQ(current.onlineOrders->size(), 1u);
  EXPECT_EQ(current.onlineRevenue(), 200);
  EXPECT_EQ(current.revenue(), 300);
  // Online orders count as baskets too: (100 + 200) / 2 = 150.
  EXPECT_EQ(current.averageBasket(), 150);
  EXPECT_EQ(previous.onlineRevenue(), 100);
  EXPECT_EQ(previous.averageBasket(), 100);

  // One request precedes the order pages, so page 1 is at index 1 and page 2 at index 2. Both
  // periods share these two pages instead of being read separately.
  ASSERT_EQ(platform.requests().size(), 3);
  for (int page = 1; page <= 2; ++page) {
    const auto& query = platform.requests()[page].query;
    EXPECT_EQ(query.queryItemValue("page"), QString::number(page));
    EXPECT_EQ(query.queryItemValue("status"), "delivered");
    // The date asked for is the start of the previous period, the earlier of the two, so a single
    // read covers both. The value must be fully decoded before it can be parsed as a date.
    EXPECT_EQ(QDateTime::fromString(query.queryItemValue("since", QUrl::FullyDecoded), Qt::ISODateWithMs), at(2026, 1, 29, 0));
  }
}

TEST_P(StatisticsTest, AnyPlatformFailureOrMissingRightLeavesTheOnlineShareUnknown) {
  {
    SCOPED_TRACE("a failure on the third page");
    link({"orders:view"});
    platform.enqueue(test::ordersPage({test::onlineOrder("o1", 200, at(2026, 3, 5))}, true));
    platform.enqueue(test::ordersPage({test::onlineOrder("o2", 100, at(2026, 3, 6))}, true));
    // The failure discards the orders of the two good pages as well: a partial sum would pass for
    // a complete one. Both periods are marked as failed, since they share the read.
    platform.enqueue(FakeAnswer::json(500, QJsonObject{{"message", "Panne"}}));
    const auto [current, previous] = load(Period::preset("month", kMidMarch));
    EXPECT_FALSE(current.onlineOrders);
    EXPECT_FALSE(previous.onlineOrders);
    EXPECT_TRUE(current.onlineFailed);
    EXPECT_TRUE(previous.onlineFailed);
    EXPECT_EQ(current.onlineRevenue(), 0);
    EXPECT_EQ(platform.requests().size(), 4);
  }
  {
    SCOPED_TRACE("an account that may not view orders");
    link({"products:view"});
    // Counted after linking, so that the comparison below covers only what load() itself asks.
    const qsizetype asked = platform.requests().size();
    const auto [current, previous] = load(Period::preset("month", kMidMarch));
    EXPECT_FALSE(current.onlineOrders);
    // A missing right is no failure: the share is unknown, but onlineFailed stays false.
    EXPECT_FALSE(current.onlineFailed);
    EXPECT_EQ(platform.requests().size(), asked);
  }
}

TEST_P(StatisticsTest, FiguresNeedAnOpenDatabase) {
  // This second service is never opened here, unlike the fixture's own database.
  DatabaseService closed(store());
  const app::StatisticsService statistics(closed, *api);
  test::expectEachNeedsTheDatabase({[&] { statistics.figures(Period::preset("month", kMidMarch), {}); }});
}

// TEST_P bodies run only through an instantiation, so a new suite needs its own line like this.
ZIVORA_ON_BOTH_ENGINES(StatisticsTest);

}  // namespace
}  // namespace zivora
