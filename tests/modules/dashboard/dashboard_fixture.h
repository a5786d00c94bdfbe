// The dashboard over a real database of either engine, with the sales, products and cashiers its figures count.
#pragma once

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "modules/dashboard/controllers/dashboard_controller.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora::test {

// Writes rows straight into the tables, so a test sets the values its figures depend on, then
// reads them through a controller with a fixed clock. Rows belong in before dashboardAt, which
// waits for the first load; after a later change a test calls settle before it reads a figure.
class DashboardTest : public OpenedServiceTest {
 protected:
  // Numbered as the till numbers them: each day's sales from 1, in the order they are added.
  void addSale(const QString& id, double total, const QString& method, const QDateTime& soldAt,
               const QString& seller) {
    // A day not seen before starts at 0 in the map, so the increment gives its first sale number
    // 1. The day is the calendar date that soldAt itself carries.
    SalesCompanion row = SalesCompanion::insert({.id = id,
                                                 .reference = id,
                                                 .ticketNumber = ++ticketsOfDay_[soldAt.date()],
                                                 .total = total,
                                                 .discount = 0.0,
                                                 .paymentMethod = method,
                                                 .soldAt = soldAt,
                                                 .pointsEarned = 0,
                                                 .pointsRedeemed = 0,
                                                 .discountFromPoints = 0.0});
    // The employee filter goes by this name, not by a user's id.
    row.processedByName = seller;
    sql::insert(database(), database().sales(), row);
  }

  // The stock column stays 0 while warehouseStock varies, so a low-stock count reading the wrong
  // column would take in products with plenty. A parent makes the product a variant, which the
  // catalogue figures leave out.
  void addProduct(const QString& id, int warehouseStock, const std::optional<QString>& parent = std::nullopt) {
    ProductsCompanion row = ProductsCompanion::insert({.id = id,
                                                       .type = "simple",
                                                       .name = id,
                                                       .slug = id,
                                                       .isVariable = false,
                                                       .stock = 0,
                                                       .warehouseStock = warehouseStock});
    row.parentId = parent;
    sql::insert(database(), database().products(), row);
  }

  void addCashier(const QString& id, const QString& name, bool active = true, const QString& role = "cashier") {
    sql::insert(database(), database().users(),
                UsersCompanion::insert({.id = id,
                                        .loginCode = id,
                                        .name = name,
                                        .passwordHash = "x",
                                        .role = role,
                                        .mustChangePassword = false,
                                        .isActive = active,
                                        .createdAt = at(2026, 1, 1)}));
  }

  // A controller whose clock stands at `now`, once its first figures are in.
  std::unique_ptr<app::DashboardController> dashboardAt(const QDateTime& now) {
    // The clock keeps its own copy of the time, because the argument may be gone while the
    // controller still asks.
    auto dashboard = std::make_unique<app::DashboardController>(service(), [now] { return now; });
    // An ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(waitUntil([&] { return !dashboard->isLoading(); }));
    return dashboard;
  }

  static void settle(app::DashboardController& dashboard) {
    EXPECT_TRUE(waitUntil([&] { return !dashboard.isLoading(); }));
  }

  static QStringList recentIds(const app::DashboardController& dashboard) {
    QStringList ids;
    for (const Sale& sale : dashboard.recentSales()) ids << sale.id;
    return ids;
  }

 private:
  // Lasts for one test. Deleting the sales does not reset it: after six sales on a day, the next
  // one added for that day is number 7.
  std::map<QDate, int> ticketsOfDay_;
};

}  // namespace zivora::test
