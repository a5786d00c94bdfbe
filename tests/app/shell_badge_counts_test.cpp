// The badge counts on a seeded database of each engine: unpaid debts of both kinds, event orders needing attention
// while their module is on, and what a failure changes.
#include <gtest/gtest.h>

#include "app/shell/badge_counts.h"
#include "app/shell/shell_controller.h"
#include "core/database/app_database.h"
#include "core/services/shell_hooks.h"
#include "core/services/shell_page.h"
#include "core/utils/state_error.h"
#include "shell_fakes.h"
#include "support/auth_till.h"
#include "support/pinned_time_zone.h"
#include "support/utc_moment.h"

namespace zivora::app {
namespace {

// 15 March 2026, 15:00 local time.
const QDateTime now(QDate(2026, 3, 15), QTime(15, 0));

class BadgeCountsTest : public test::AuthTill {
 protected:
  void SetUp() override {
    AuthTill::SetUp();
    if (HasFatalFailure()) return;
    seedDebts(QStringLiteral("customer_debts"), QStringLiteral("customer_name"), 3, 1);
    seedDebts(QStringLiteral("supplier_debts"), QStringLiteral("supplier_name"), 2, 2);
    // Due yesterday, today, tomorrow and later, open or closed.
    seedOrder({now.addDays(-1).date(), QTime(23, 0)}, QStringLiteral("pending"));  // late
    seedOrder({now.date(), QTime(8, 0)}, QStringLiteral("in_progress"));           // today, earlier
    seedOrder({now.date().addDays(1), QTime(23, 59)}, QStringLiteral("ready"));    // tomorrow
    seedOrder({now.date(), QTime(20, 0)}, QStringLiteral("awaiting"));             // unknown status: open
    seedOrder({now.date().addDays(2), QTime(0, 0)}, QStringLiteral("pending"));    // the day after tomorrow
    seedOrder({now.date(), QTime(9, 0)}, QStringLiteral("delivered"));
    seedOrder({now.addDays(-3).date(), QTime(9, 0)}, QStringLiteral("cancelled"));
  }

  SqlExecutor& executor() const { return database->db()->executor(); }

  void seedDebts(const QString& table, const QString& nameColumn, int unpaid, int paid) const {
    for (int index = 0; index < unpaid + paid; ++index) {
      const bool isPaid = index >= unpaid;
      executor().execute(QStringLiteral("INSERT INTO %1 (id, %2, amount, paid_amount, is_paid, due_date, created_at) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)")
                             .arg(table, nameColumn),
                         {QStringLiteral("%1-%2").arg(table).arg(index), QStringLiteral("Nom"), 1000.0,
                          isPaid ? 1000.0 : 0.0, isPaid, now.addDays(30), now});
    }
  }

  void seedOrder(const QDateTime& dueAt, const QString& status) {
    executor().execute(QStringLiteral("INSERT INTO event_orders (id, reference, customer_name, due_at, status, total, "
                                      "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("order-%1").arg(++orders_), QStringLiteral("C-%1").arg(orders_),
                        QStringLiteral("Client"), dueAt, status, 4500.0, now, now});
  }

 private:
  int orders_ = 0;
};

TEST_P(BadgeCountsTest, CountsUnpaidDebtsAndEventOrdersNeedingAttention) {
  EXPECT_EQ(BadgeCounts::read(*database, true, now), (BadgeCounts{3, 2, 4}));
  // With the module off the event orders are not read.
  EXPECT_EQ(BadgeCounts::read(*database, false, now), (BadgeCounts{3, 2, 0}));
  // At 00:05 on the 16th the order due on the 15th at 20:00 is late, and the 17th is tomorrow.
  EXPECT_EQ(BadgeCounts::read(*database, true, QDateTime(QDate(2026, 3, 16), QTime(0, 5))).eventOrders, 5);
}

// Tomorrow ends at the first moment of the date after it, however long today lasts and whether or not the clock skips
// that midnight.
TEST_P(BadgeCountsTest, EventOrdersNeedAttentionUntilTheEndOfTomorrowsDate) {
  const struct {
    const char* zone;
    QDateTime now;
    QDateTime lastCounted;
    QDateTime firstLeftOut;
  } cases[] = {
      // 23:30 on 28 March in Paris; the 29th lasts 23 hours.
      {"Europe/Paris", test::utc(2026, 3, 28, 22, 30), test::utc(2026, 3, 29, 21, 59), test::utc(2026, 3, 29, 22)},
      // 00:30 on 25 October in Paris, a day of 25 hours.
      {"Europe/Paris", test::utc(2026, 10, 24, 22, 30), test::utc(2026, 10, 26, 22, 59), test::utc(2026, 10, 26, 23)},
      // 15:00 on 4 September in Santiago; the 6th begins at 01:00.
      {"America/Santiago", test::utc(2026, 9, 4, 19), test::utc(2026, 9, 6, 3, 59), test::utc(2026, 9, 6, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.now.toString(Qt::ISODate).toStdString());
    const test::PinnedTimeZone pinned(c.zone);
    executor().execute(QStringLiteral("DELETE FROM event_orders"));
    seedOrder(c.lastCounted, QStringLiteral("pending"));
    seedOrder(c.firstLeftOut, QStringLiteral("pending"));
    EXPECT_EQ(BadgeCounts::read(*database, true, c.now.toLocalTime()).eventOrders, 1);
  }
}

TEST_P(BadgeCountsTest, AFailedEventOrdersCountGivesZeroAndAFailedDebtCountFails) {
  executor().execute(QStringLiteral("DROP TABLE event_orders"));
  EXPECT_EQ(BadgeCounts::read(*database, true, now), (BadgeCounts{3, 2, 0}));
  executor().execute(QStringLiteral("DROP TABLE supplier_debts"));
  EXPECT_THROW(BadgeCounts::read(*database, true, now), std::exception);
}

TEST_P(BadgeCountsTest, TheShellShowsTheCountsAndKeepsThemWhenARefreshFails) {
  auto session = std::make_shared<test::FakeSession>();
  session->permissions = {QStringLiteral("customer_debts"), QStringLiteral("supplier_debts"),
                          QStringLiteral("event_orders")};
  session->modules = {QStringLiteral("event_orders")};
  ShellHooks hooks;
  ShellServices services;
  services.session = session;
  services.database = database;
  services.hooks = &hooks;
  ShellController shell(services);
  const auto badge = [&](ShellPage page) { return shell.badgeText(NavItem::of(page)); };

  // Late whenever the test runs.
  seedOrder({QDate::currentDate().addDays(-1), QTime(12, 0)}, QStringLiteral("pending"));
  int changes = 0;
  QObject::connect(&shell, &ShellController::changed, [&] { ++changes; });
  shell.open();
  ASSERT_TRUE(waitUntil([&] { return badge(ShellPage::CustomerDebts).has_value(); }));
  EXPECT_EQ(badge(ShellPage::CustomerDebts), QStringLiteral("3"));
  EXPECT_EQ(badge(ShellPage::SupplierDebts), QStringLiteral("2"));
  // Counted at the present moment, which the other orders may or may not be near.
  EXPECT_TRUE(badge(ShellPage::EventOrders).has_value());

  session->modules.clear();
  executor().execute(QStringLiteral("UPDATE customer_debts SET is_paid = ?"), {true});
  changes = 0;
  shell.refreshBadges();
  ASSERT_TRUE(waitUntil([&] { return changes > 0; }));
  EXPECT_EQ(badge(ShellPage::CustomerDebts), std::nullopt);
  EXPECT_EQ(badge(ShellPage::EventOrders), std::nullopt);

  // A failing debt count changes no badge.
  executor().execute(QStringLiteral("UPDATE customer_debts SET is_paid = ?"), {false});
  executor().execute(QStringLiteral("DROP TABLE supplier_debts"));
  changes = 0;
  shell.refreshBadges();
  settle();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(badge(ShellPage::CustomerDebts), std::nullopt);
  EXPECT_EQ(badge(ShellPage::SupplierDebts), QStringLiteral("2"));
}

TEST(BadgeCountsWithoutDatabaseTest, NeedsAnOpenDatabase) {
  QTemporaryDir home;
  LocalStore store(home.path());
  const DatabaseService closed(store);
  EXPECT_THROW(BadgeCounts::read(closed, false, now), StateError);
}

ZIVORA_ON_BOTH_ENGINES(BadgeCountsTest);

}  // namespace
}  // namespace zivora::app
