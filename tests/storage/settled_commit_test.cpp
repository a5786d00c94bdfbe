// A write whose COMMIT outlasts the round-trip bound, through the real PostgreSQL session: the
// server is still committing when the till gives up (the commit waits for a lock that the test
// holds until then, however slow the machine), so the till ends that transaction's session before
// it looks for the record, and reports the write as it then is: not stored.
#include <gtest/gtest.h>

#include <QUuid>
#include <functional>

#include "core/database/commit_outcome_unknown.h"
#include "core/database/db_config.h"
#include "core/database/executor_factory.h"
#include "core/database/new_return.h"
#include "support/sale_writes_support.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;

// The advisory lock that a slow commit waits for.
constexpr int commitLock = 7301;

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
        "PERFORM pg_advisory_xact_lock(%1); RETURN NULL; END $$").arg(commitLock));
  }
  void TearDown() override {
    till_.reset();
    WritesTest::TearDown();
  }

  DatabaseService& till() { return *till_; }
  // Every COMMIT that stores a row of the table lasts, past the statement time-out and the till's
  // bound, until `write` has returned (a deferred trigger runs after the server has stopped timing
  // the statement, and waits for the lock that the test's own session holds meanwhile).
  void whileCommitsOfWait(const char* table, const std::function<void()>& write) {
    SqlExecutor& admin = database().executor();
    admin.execute(QStringLiteral("CREATE CONSTRAINT TRIGGER zt_slow AFTER INSERT ON %1 DEFERRABLE INITIALLY DEFERRED "
                                 "FOR EACH ROW EXECUTE FUNCTION zt_slow_commit()")
                      .arg(QLatin1String(table)));
    admin.execute(QStringLiteral("SELECT pg_advisory_lock(?)"), {commitLock});
    write();
    admin.execute(QStringLiteral("SELECT pg_advisory_unlock(?)"), {commitLock});
    admin.execute(QStringLiteral("DROP TRIGGER zt_slow ON %1").arg(QLatin1String(table)));
  }

 private:
  std::unique_ptr<DatabaseService> till_;
};

struct SlowWrite {
  const char* name;
  const char* table;
  std::function<void(DatabaseService&)> write;
};

// Reported lost, and none of it stored: neither its row nor what it moves.
void expectNotStored(const std::function<void()>& write) {
  try {
    write();
    ADD_FAILURE() << "the write was reported stored";
  } catch (const CommitOutcomeUnknown& error) {
    ADD_FAILURE() << "the till could have told: " << error.what();
  } catch (const SqlError&) {
  }
}

TEST_P(SettledCommitTest, AWriteStillCommittingWhenTheTillGivesUpIsEndedAndReportedNotStored) {
  addProduct(QStringLiteral("farine"), 10, 100);
  addCustomer(QStringLiteral("c1"), 0);
  service().saveSale(test::cashSale(QStringLiteral("s0"), {test::line(QStringLiteral("farine"), 1)}));
  addCustomerDebt(QStringLiteral("d1"), 1000);
  const SlowWrite writes[] = {
      {"sale", "sales",
       [](DatabaseService& till) { till.saveSale(test::cashSale(QStringLiteral("s1"), {test::line(QStringLiteral("farine"), 1)})); }},
      {"return", "returns",
       [](DatabaseService& till) {
         till.saveReturn(NewReturn{.returnId = QStringLiteral("r1"), .ticketNumber = 1, .saleId = QStringLiteral("s0"), .total = 100});
       }},
      {"arrival", "stock_movements",
       [](DatabaseService& till) { till.receiveStock(QStringLiteral("farine"), 5, false, 130); }},
      {"payment", "debt_payments",
       [](DatabaseService& till) {
         till.payDebt(QStringLiteral("customer"), QStringLiteral("d1"), QStringLiteral("u1"), QStringLiteral("Samia"), 400);
       }},
  };
  for (const SlowWrite& write : writes) {
    SCOPED_TRACE(write.name);
    const qint64 before = count(QString::fromLatin1(write.table));
    whileCommitsOfWait(write.table, [&] { expectNotStored([&] { write.write(till()); }); });
    EXPECT_EQ(count(QString::fromLatin1(write.table)), before);
  }
  EXPECT_EQ(stockOf(QStringLiteral("farine")), 9) << "only the sale made before moved it";
  EXPECT_EQ(real(QStringLiteral("SELECT paid_amount FROM customer_debts WHERE id = 'd1'")), 0.0);
}

TEST_P(SettledCommitTest, ALostTransactionThatOutlastsTheStatementTimeoutIsEndedBeforeTheTillLooks) {
  whileCommitsOfWait("sales", [&] {
    expectNotStored([&] { till().saveSale(test::cashSale(QStringLiteral("s1"), {test::line(std::nullopt, 1)})); });
  });
  EXPECT_EQ(count(QStringLiteral("sales")), 0);
}

INSTANTIATE_TEST_SUITE_P(Postgres, SettledCommitTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
