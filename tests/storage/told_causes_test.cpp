// A database that refuses the till for a cause of its own is told as that cause, in French, on every road the
// refusal can come by (the opening, a read, a sale or another write as the first statement of a new connection): a server with no
// connection left, a database in read-only mode, a role without a right it needs, a full disk, a file the program may
// not write. Nothing is half stored, and the next attempt works once the cause is gone.
#include <gtest/gtest.h>

#include "core/database/opening_refused.h"
#include "core/utils/background_failure.h"
#include "support/refusal_outcome.h"
#include "support/sale_writes_support.h"
#include "support/throwaway_role.h"

namespace zivora {
namespace {

qint64 rowsOf(SqlExecutor& executor, const QString& table) {
  qint64 rows = -1;
  executor.run(QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, [&](const ResultRow& row) { rows = row.integer(0); });
  return rows;
}

// A sale of one "p1" whose ticket number the write draws.
NewSale drawnSale(const QString& id) {
  NewSale sale = test::cashSale(id, {test::line(QStringLiteral("p1"), 1)});
  sale.ticketNumber = 0;
  return sale;
}

// A till on the shop's PostgreSQL database that connects as a role of its own, holding the rights on the tables that
// a till needs.
class ServerCausesTest : public test::WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    addProduct(QStringLiteral("p1"), 100);
    shop = connectDirectly();
    shop->execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(role.name()));
    role.on(postgres().config()).save(store());
    ASSERT_EQ(service().initDb(), std::nullopt);
  }

  void TearDown() override {
    shop.reset();
    WritesTest::TearDown();
  }

  test::ThrowawayRole role;
  std::shared_ptr<SqlExecutor> shop;  // the server's administrator on the shop's database
};

TEST_P(ServerCausesTest, EachCauseIsToldAsItselfOnEveryRoadAndTheNextAttemptWorks) {
  const QString database = postgres().config().database();
  const struct Cause {
    const char* what;
    QString made;
    QString undone;
    QString told;
  } causes[] = {
      {"no connection left for the role", QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT 0").arg(role.name()),
       QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT -1").arg(role.name()), BackgroundFailure::serverFull},
      {"a database in read-only mode",
       QStringLiteral("ALTER ROLE %1 SET default_transaction_read_only = on").arg(role.name()),
       QStringLiteral("ALTER ROLE %1 RESET default_transaction_read_only").arg(role.name()), BackgroundFailure::readOnly},
      {"a role without TEMPORARY", QStringLiteral("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(database),
       QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO PUBLIC").arg(database),
       OpeningRefused::missingPrivilege(QStringLiteral("TEMPORARY"), role.name(), database).message()},
  };
  int sales = 0;
  const struct Road {
    const char* what;
    bool reopened;  // a new opening of the database; otherwise the till's session ended under it
    std::function<void()> taken;
  } roads[] = {
      {"the opening", true, [&] { service().hasAdmin(); }},
      {"a read", false, [&] { service().getSetting(QStringLiteral("shop_name")); }},
      {"a sale", false, [&] { service().saveSale(drawnSale(QStringLiteral("s%1").arg(sales))); }},
      // A write whose lost commit is looked for: a refusal that stored nothing is no outcome to check.
      {"a stock arrival", false, [&] { service().receiveStock(QStringLiteral("p1"), 1, false, 10); }},
  };
  for (const Cause& cause : causes) {
    SCOPED_TRACE(cause.what);
    for (const Road& road : roads) {
      SCOPED_TRACE(road.what);
      service().hasAdmin();  // the till is connected
      role.admin().execute(cause.made);
      if (road.reopened) {
        ASSERT_EQ(service().initDb(), std::nullopt);
      } else {
        role.endSessions();
      }
      EXPECT_EQ(test::shownOutcomeOf(road.taken), cause.told);
      EXPECT_EQ(rowsOf(*shop, QStringLiteral("sales")), sales) << "a refused sale is stored";

      role.admin().execute(cause.undone);
      EXPECT_EQ(test::shownOutcomeOf(road.taken), QStringLiteral("allowed")) << "once the cause is gone";
      if (QLatin1String(road.what) == QLatin1String("a sale")) ++sales;
      EXPECT_EQ(rowsOf(*shop, QStringLiteral("sales")), sales);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Postgres, ServerCausesTest, ::testing::Values(testing::Engine::Postgres), testing::engineName);

// PostgreSQL 15 no longer lets every role create in the schema `public`: a new database's first opening by a role
// that may not is told the right it lacks, makes nothing, and succeeds once the right is granted.
class FirstOpeningRightsTest : public test::ServiceTest {
 protected:
  test::ThrowawayRole role;
};

TEST_P(FirstOpeningRightsTest, ARoleThatMayNotCreateInItsSchemaIsToldSoAndTheOpeningWorksOnceItMay) {
  const std::shared_ptr<SqlExecutor> shop = connectDirectly();
  shop->execute(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"));
  role.on(postgres().config()).save(store());
  ASSERT_EQ(service().initDb(), std::nullopt);

  EXPECT_EQ(test::shownOutcomeOf([&] { service().hasAdmin(); }),
            OpeningRefused::missingCreate(role.name(), QStringLiteral("public"), postgres().config().database())
                .message());
  EXPECT_EQ(rowsOf(*shop, QStringLiteral("pg_tables WHERE schemaname = 'public'")), 0) << "half made";

  shop->execute(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(role.name()));
  EXPECT_EQ(test::shownOutcomeOf([&] { EXPECT_FALSE(service().hasAdmin()); }), QStringLiteral("allowed"));
}

INSTANTIATE_TEST_SUITE_P(Postgres, FirstOpeningRightsTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

// The local file's disk full, as a page limit makes it: the sale whose lines need more room than is left is told so,
// stores none of its rows, and is stored whole once there is room.
class FullDiskTest : public test::WritesTest {};

TEST_P(FullDiskTest, ASaleThatFindsTheDiskFullIsToldSoStoresNothingAndIsStoredOnceThereIsRoom) {
  addProduct(QStringLiteral("p1"), 100);
  SqlExecutor& executor = database().executor();
  qint64 pages = 0;
  executor.run(QStringLiteral("PRAGMA page_count"), {}, [&](const ResultRow& row) { pages = row.integer(0); });
  const auto limitPages = [&](qint64 limit) {
    executor.run(QStringLiteral("PRAGMA max_page_count = %1").arg(limit), {}, {});
  };
  // The sale's row fits in the pages the table has; its line's long details do not.
  NewSale sale = drawnSale(QStringLiteral("full"));
  sale.items.front().details = QString(64 * 1024, QLatin1Char('x'));
  limitPages(pages);

  EXPECT_EQ(test::shownOutcomeOf([&] { service().saveSale(sale); }), BackgroundFailure::diskFull);
  limitPages(1073741823);
  for (const char* table : {"sales", "sale_items", "stock_movements", "sync_queue"}) {
    EXPECT_EQ(count(QLatin1String(table)), 0) << table;
  }
  EXPECT_EQ(stockOf(QStringLiteral("p1")), 100);

  EXPECT_EQ(test::shownOutcomeOf([&] { service().saveSale(sale); }), QStringLiteral("allowed"));
  EXPECT_EQ(count(QStringLiteral("sales")), 1);
  EXPECT_EQ(count(QStringLiteral("sale_items")), 1);
  EXPECT_EQ(stockOf(QStringLiteral("p1")), 99);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FullDiskTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

}  // namespace
}  // namespace zivora
