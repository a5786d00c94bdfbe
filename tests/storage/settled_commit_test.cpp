// A write whose COMMIT outlasts the round-trip bound, through the real PostgreSQL session: the
// server is still committing when the till gives up, so the till must wait for that transaction
// before it looks for the record, and report the write stored.
#include <gtest/gtest.h>

#include <QUuid>
#include <functional>

#include "core/database/db_config.h"
#include "core/database/executor_factory.h"
#include "core/database/new_return.h"
#include "support/sale_writes_support.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;

class SettledCommitTest : public test::WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    // The server cancels a statement after 2 s; the till waits 2.5 s for any answer.
    PostgresTimeouts timeouts;
    timeouts.statement = 2000ms;
    timeouts.grace = 500ms;
    till_ = std::make_unique<DatabaseService>(store(), [timeouts](const LocalStore& store) {
      return createPostgresExecutor(*DbConfig::load(store), stationName(store), timeouts);
    });
    ASSERT_EQ(till_->initDb(), std::nullopt);
    till_->getSetting(QStringLiteral("shop_name"));
    database().executor().execute(QStringLiteral(
        "CREATE FUNCTION zt_slow_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "PERFORM pg_sleep((SELECT seconds FROM zt_commit_delay)); RETURN NULL; END $$"));
    database().executor().execute(QStringLiteral("CREATE TABLE zt_commit_delay (seconds double precision NOT NULL)"));
    database().executor().execute(QStringLiteral("INSERT INTO zt_commit_delay VALUES (0)"));
  }
  void TearDown() override {
    till_.reset();
    WritesTest::TearDown();
  }

  DatabaseService& till() { return *till_; }
  // Every COMMIT that stores a row of the table takes that long, past the statement time-out
  // (a deferred trigger runs after the server has stopped timing the statement).
  void slowCommitsOf(const char* table, double seconds) {
    database().executor().execute(QStringLiteral("UPDATE zt_commit_delay SET seconds = ?"), {seconds});
    database().executor().execute(
        QStringLiteral("CREATE CONSTRAINT TRIGGER zt_slow AFTER INSERT ON %1 DEFERRABLE INITIALLY DEFERRED "
                       "FOR EACH ROW EXECUTE FUNCTION zt_slow_commit()")
            .arg(QLatin1String(table)));
  }

 private:
  std::unique_ptr<DatabaseService> till_;
};

struct SlowWrite {
  const char* name;
  const char* table;
  std::function<void(DatabaseService&)> write;
  const char* storedOnce;  // a query giving 1 when the write is stored exactly once
};

TEST_P(SettledCommitTest, AWriteStillCommittingWhenTheTillGivesUpIsReportedStored) {
  addProduct(QStringLiteral("farine"), 10, 100);
  addCustomer(QStringLiteral("c1"), 0);
  service().saveCustomerDebt(CustomerDebtsCompanion::insert({.id = QStringLiteral("d1"),
                                                             .customerId = QStringLiteral("c1"),
                                                             .customerName = QStringLiteral("Karim"),
                                                             .amount = 1000.0,
                                                             .isPaid = false,
                                                             .dueDate = at(2030, 1, 1),
                                                             .createdAt = at(2024, 3, 1)}));
  const SlowWrite writes[] = {
      {"sale", "sales",
       [](DatabaseService& till) { till.saveSale(test::cashSale(QStringLiteral("s1"), {test::line(QStringLiteral("farine"), 1)})); },
       "SELECT COUNT(*) FROM sales WHERE (SELECT stock FROM products WHERE id = 'farine') = 9"},
      {"return", "returns",
       [](DatabaseService& till) {
         till.saveReturn(NewReturn{.returnId = QStringLiteral("r1"), .ticketNumber = 1, .saleId = QStringLiteral("s1"), .total = 100});
       },
       "SELECT COUNT(*) FROM returns"},
      {"arrival", "stock_movements",
       [](DatabaseService& till) { till.receiveStock(QStringLiteral("farine"), 5, false, 130); },
       "SELECT COUNT(*) FROM stock_movements WHERE (SELECT stock FROM products WHERE id = 'farine') = 14"},
      {"payment", "debt_payments",
       [](DatabaseService& till) {
         till.payDebt(QStringLiteral("customer"), QStringLiteral("d1"), QStringLiteral("u1"), QStringLiteral("Samia"), 400);
       },
       "SELECT COUNT(*) FROM debt_payments WHERE (SELECT paid_amount FROM customer_debts WHERE id = 'd1') = 400"},
  };
  for (const SlowWrite& write : writes) {
    SCOPED_TRACE(write.name);
    slowCommitsOf(write.table, 3.5);
    EXPECT_NO_THROW(write.write(till()));
    database().executor().execute(QStringLiteral("DROP TRIGGER zt_slow ON %1").arg(QLatin1String(write.table)));
    EXPECT_EQ(integer(QString::fromLatin1(write.storedOnce)), 1);
  }
}

TEST_P(SettledCommitTest, ALostTransactionThatOutlastsTheStatementTimeoutLeavesTheOutcomeOpen) {
  slowCommitsOf("sales", 7);
  try {
    till().saveSale(test::cashSale(QStringLiteral("s1"), {test::line(std::nullopt, 1)}));
    ADD_FAILURE() << "the sale was reported stored before its transaction ended";
  } catch (const SqlError& error) {
    EXPECT_TRUE(error.message().startsWith(QStringLiteral("The write may or may not have been stored"))) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Postgres, SettledCommitTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
