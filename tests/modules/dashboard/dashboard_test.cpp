// The dashboard's figures on both engines at fixed clocks in two time zones: the window of each period, the seller
// filter, sales on credit, the five newest sales, and the catalogue's size and low stock.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "core/database/shop_time_zone.h"
#include "dashboard_fixture.h"
#include "support/pinned_time_zone.h"

namespace zivora {
namespace {

using test::DashboardTest;

TEST_P(DashboardTest, SalesFiguresFollowThePeriodTheSellerAndTheClock) {
  for (const char* zone : {"Africa/Algiers", "Europe/Paris"}) {
    SCOPED_TRACE(zone);
    test::PinnedTimeZone pinned(zone);
    database().executor().execute("DELETE FROM sales");
    // Paris moves its clocks on Sunday 29 March 2026, inside the week counted below.
    addSale("feb-end", 999, "cash", at(2026, 2, 28, 23, 59, 59), "Karim");
    addSale("month-start", 100, "cash", at(2026, 3, 1, 0, 0, 0), "Karim");
    addSale("sunday-before", 500, "cash", at(2026, 3, 22, 23, 59, 59), "Samia");
    addSale("monday", 1000, "cash", at(2026, 3, 23, 0, 0, 0), "Samia");
    addSale("card", 250.5, "card", at(2026, 3, 29, 10), "Karim");
    addSale("credit", 4000, "debt", at(2026, 3, 29, 11), "Samia");
    for (int hour = 12; hour < 16; ++hour) {
      addSale(QStringLiteral("small-%1").arg(hour), 10.1, "cash", at(2026, 3, 29, hour), "Samia");
    }
    const QStringList newestFive{"small-15", "small-14", "small-13", "small-12", "credit"};

    const struct {
      QDateTime now;
      const char* period;
      const char* employee;
      double takings;
      qint64 count;
      QStringList recent;
    } cases[] = {
        // A sale on credit counts as a transaction, not in the takings.
        {at(2026, 3, 29, 23), "today", "all", 290.9, 6, newestFive},
        {at(2026, 3, 29, 23), "anything", "all", 290.9, 6, newestFive},
        // On a Sunday the week started six days earlier, at midnight.
        {at(2026, 3, 29, 23), "week", "all", 1290.9, 7, newestFive},
        {at(2026, 3, 29, 23), "month", "all", 1890.9, 9, newestFive},
        {at(2026, 3, 29, 23), "week", "Samia", 1040.4, 6, newestFive},
        {at(2026, 3, 29, 23), "week", "Karim", 250.5, 1, {"card"}},
        {at(2026, 3, 29, 23), "week", "Nobody", 0, 0, {}},
        // On a Monday the week starts that very midnight; the window has no upper end.
        {at(2026, 3, 23, 0, 0, 0), "week", "all", 1290.9, 7, newestFive},
        {at(2026, 3, 22, 23, 59, 59), "week", "Samia", 1540.4, 7, newestFive},
        {at(2026, 3, 1, 8), "month", "Karim", 350.5, 2, {"card", "month-start"}},
        // An empty period.
        {at(2026, 4, 2, 9), "month", "all", 0, 0, {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 %2 at %3").arg(c.period, c.employee, c.now.toString(Qt::ISODate)).toStdString());
      const auto dashboard = dashboardAt(c.now);
      dashboard->setPeriod(c.period);
      dashboard->setEmployee(c.employee);
      settle(*dashboard);
      EXPECT_DOUBLE_EQ(dashboard->totalRevenue(), c.takings);
      EXPECT_EQ(dashboard->transactionCount(), c.count);
      EXPECT_EQ(recentIds(*dashboard), c.recent);
    }
  }
}

// Days whose midnight the clock skips (Santiago, Sunday 6 September 2026) or reads twice (Havana, Sunday 1 November
// 2026): the day, and its week from Monday, start at the first moment of their date.
TEST_P(DashboardTest, APeriodStartsAtTheFirstMomentOfItsDate) {
  const auto utc = [](int month, int day, int hour, int minute) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
  };
  const struct {
    const char* zone;
    QDateTime weekBefore;  // the last minute of the Sunday before the week
    QDateTime before;      // the last minute of the Saturday
    QDateTime first;       // the first minute of the Sunday
  } days[] = {
      {"America/Santiago", utc(8, 31, 3, 59), utc(9, 6, 3, 59), utc(9, 6, 4, 0)},
      {"America/Havana", utc(10, 26, 3, 59), utc(11, 1, 3, 59), utc(11, 1, 4, 0)},
  };
  for (const auto& d : days) {
    SCOPED_TRACE(d.zone);
    test::PinnedTimeZone pinned(d.zone);
    database().executor().execute("DELETE FROM sales");
    addSale("week-before", 70, "cash", d.weekBefore, "Karim");
    addSale("saturday-night", 100, "cash", d.before, "Karim");
    addSale("sunday-first", 20, "cash", d.first, "Karim");
    const struct {
      const char* period;
      qint64 count;
    } cases[] = {{"today", 1}, {"week", 2}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.period);
      const auto dashboard = dashboardAt(d.first.addSecs(12 * 3600).toLocalTime());
      dashboard->setPeriod(c.period);
      settle(*dashboard);
      EXPECT_EQ(dashboard->transactionCount(), c.count);
    }
  }
}

TEST_P(DashboardTest, CatalogueFiguresCountTopLevelProductsStrictlyBelowTheThreshold) {
  addProduct("low", 4);
  addProduct("at-threshold", 5);
  addProduct("negative", -2);
  addProduct("plenty", 10);
  addProduct("variant", 0, QStringLiteral("low"));
  const struct {
    std::optional<int> threshold;
    qint64 lowStock;
  } cases[] = {{std::nullopt, 2}, {6, 3}, {11, 4}, {-2, 0}};
  for (const auto& c : cases) {
    if (c.threshold) service().setLowStockThreshold(*c.threshold);
    const auto dashboard = dashboardAt(at(2026, 3, 29));
    EXPECT_EQ(dashboard->lowStockThreshold(), c.threshold.value_or(5));
    EXPECT_EQ(dashboard->productCount(), 4);
    EXPECT_EQ(dashboard->lowStockCount(), c.lowStock) << c.threshold.value_or(5);
  }
}

TEST_P(DashboardTest, EmployeeChoicesAreTheActiveCashiersByName) {
  addCashier("u1", "Yasmine");
  addCashier("u2", "all");
  addCashier("u3", "Amine");
  addCashier("u4", "Old", false);
  addCashier("u5", "Boss", true, "super_admin");
  const auto dashboard = dashboardAt(at(2026, 3, 29));
  EXPECT_EQ(dashboard->employeeNames(), (QStringList{"all", "Amine", "Yasmine"}));
  EXPECT_EQ(dashboard->selectedPeriod(), "today");
  EXPECT_EQ(dashboard->selectedEmployee(), "all");
}

// Another till set the shop's zone right: the codes of the newest sales read the zone kept, checked along with the
// figures, though this till has sold nothing since. This till's computer keeps Paris time, whose day, which its
// figures count from, holds the sale made at 23:30 in Algiers.
TEST_P(DashboardTest, TheNewestSalesCodesFollowAChangeOfTheShopsZoneMadeOnAnotherTill) {
  const test::PinnedTimeZone paris("Europe/Paris");
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  ASSERT_EQ(service().readShopTimeZone().zone(), QTimeZone("Europe/Paris"));
  const QDateTime change(QDate(2026, 7, 9), QTime(23, 20), QTimeZone("Africa/Algiers"));
  addSale("late", 100, "cash", change.addSecs(10 * 60), "Karim");
  const auto dashboard = dashboardAt(change.addSecs(3600).toLocalTime());
  EXPECT_EQ(dashboard->shopTimeZone().zone(), QTimeZone("Europe/Paris"));

  DatabaseService other(store(), {}, [change] { return change; });
  ASSERT_EQ(other.initDb(), std::nullopt);
  other.changeShopTimeZone(QTimeZone("Europe/Paris"), QTimeZone("Africa/Algiers"));
  dashboard->loadStats();
  settle(*dashboard);
  EXPECT_EQ(recentIds(*dashboard), QStringList{"late"});
  EXPECT_EQ(dashboard->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
}

ZIVORA_ON_BOTH_ENGINES(DashboardTest);

}  // namespace
}  // namespace zivora
