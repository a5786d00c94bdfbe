// Sales and returns whose daily numbers their own write draws, on both engines: the day's next of each kind, drawn
// inside the write's transaction on SQLite and before its lock on PostgreSQL, never the same for two sale jobs of one
// till or for two tills, and each ticket found again by its display code.
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "core/database/executor_factory.h"
#include "core/database/table_statements.h"
#include "support/log_capture.h"
#include "support/pinned_clock.h"
#include "support/printers.h"
#include "support/sale_writes_support.h"
#include "support/statement_log.h"

namespace zivora {
namespace {

using test::cashSale;
using test::line;
using test::takingBack;

// The line a draw printed when it fell back on counting the stored numbers.
const QString kCounterLine = QStringLiteral("[DB] Compteur ");

class NumberedWritesTest : public test::WritesTest {
 protected:
  // Every till of the test reads one clock: the numbers count in one day.
  NumberedWritesTest() { serviceClock = clock.reader(); }

  // A sale of the lines stored under that number, moved to that moment.
  void storeSale(const QString& id, qint64 number, std::vector<SaleItemData> lines, const QDateTime& soldAt) {
    NewSale sale = cashSale(id, std::move(lines));
    sale.ticketNumber = number;
    service().saveSale(sale);
    database().executor().execute(QStringLiteral("UPDATE sales SET sold_at = ? WHERE id = ?"), {soldAt, id});
  }

  const test::PinnedClock clock{"Europe/Paris", QDate(2026, 10, 26), QTime(9, 30)};
};

// A sale of one unit whose number, and its returns', are left to the write.
NewSale unnumbered(const QString& id) {
  NewSale sale = cashSale(id, {line(QStringLiteral("p"), 1)});
  sale.ticketNumber = 0;
  return sale;
}

NewReturn unnumberedReturn(const QString& id, const QString& saleId) {
  NewReturn taken = takingBack(id, saleId, {line(QStringLiteral("p"), 1)});
  taken.ticketNumber = 0;
  return taken;
}

TEST_P(NumberedWritesTest, TheWriteDrawsTheNumbersLeftToItInItsTransactionOnSqliteAndBeforeItsLockOnPostgresql) {
  std::shared_ptr<test::StatementLog> log;
  DatabaseService till(
      store(),
      [&log](const LocalStore& local) {
        log = std::make_shared<test::StatementLog>(createExecutor(local));
        return log;
      },
      clock.reader());
  ASSERT_EQ(till.initDb(), std::nullopt);
  addProduct(QStringLiteral("p"), 100);
  addCustomer(QStringLiteral("c"), 0);
  const QDateTime now = clock.now();
  storeSale(QStringLiteral("yesterday"), 30, {line(QStringLiteral("p"), 1)}, now.date().startOfDay().addSecs(-60));
  storeSale(QStringLiteral("o1"), 8, {line(QStringLiteral("p"), 1)}, now);
  storeSale(QStringLiteral("o2"), 9, {line(QStringLiteral("p"), 1)}, now);
  NewReturn earlier = takingBack(QStringLiteral("earlier"), QStringLiteral("yesterday"), {line(QStringLiteral("p"), 1)});
  earlier.ticketNumber = 4;
  service().saveReturn(earlier);

  NewSale sale = unnumbered(QStringLiteral("s"));
  sale.paymentMethod = QStringLiteral("debt");
  sale.customerId = QStringLiteral("c");
  sale.debt = CustomerDebtsCompanion::insert({.id = QStringLiteral("d"),
                                              .customerId = QStringLiteral("c"),
                                              .customerName = QStringLiteral("Client c"),
                                              .amount = 100.0,
                                              .isPaid = false,
                                              .dueDate = now.addDays(30),
                                              .createdAt = now});
  const std::vector<NewReturn> taken{unnumberedReturn(QStringLiteral("r1"), QStringLiteral("o1")),
                                     unnumberedReturn(QStringLiteral("r2"), QStringLiteral("o2"))};
  till.getSetting(QStringLiteral("shop_name"));  // the connection is open
  log->clear();
  test::LogCapture lines;
  const StoredSale stored = till.saveSale(sale, taken);

  EXPECT_EQ(stored.ticketNumber, 10) << "today's highest is 9; yesterday's 30 does not count";
  EXPECT_EQ(integer(QStringLiteral("SELECT ticket_number FROM sales WHERE id = 's'")), 10);
  EXPECT_EQ(integer(QStringLiteral("SELECT ticket_number FROM returns WHERE id = 'r1'")), 5);
  EXPECT_EQ(integer(QStringLiteral("SELECT ticket_number FROM returns WHERE id = 'r2'")), 6)
      << "the returns of one write count on from each other";
  EXPECT_EQ(text(QStringLiteral("SELECT description FROM customer_debts WHERE id = 'd'")),
            QStringLiteral("Ticket ") + DatabaseService::formatTicketDisplay(10, now, till.shopTimeZone()))
      << "the debt is described by the ticket stored";
  EXPECT_EQ(lines.linesStartingWith(kCounterLine), QStringList());

  // Where each number was drawn: SQLite counts the day's highest inside the exclusive transaction, before the sale's
  // insert; PostgreSQL draws its counter before the transaction, so its lock never waits on those trips.
  const QStringList sent = log->statements();
  const auto first = [&sent](const QString& start) {
    for (qsizetype i = 0; i < sent.size(); ++i) {
      if (sent[i].startsWith(start)) return i;
    }
    return qsizetype(-1);
  };
  const qsizetype begin = first(QStringLiteral("BEGIN"));
  const qsizetype saleInsert = first(QStringLiteral("INSERT INTO \"sales\""));
  ASSERT_GE(begin, 0);
  ASSERT_GT(saleInsert, begin);
  std::vector<qsizetype> draws;
  for (qsizetype i = 0; i < sent.size(); ++i) {
    if (sent[i].contains(QStringLiteral("MAX(ticket_number)"))) draws.push_back(i);
  }
  if (isSqlite()) {
    ASSERT_EQ(draws.size(), 2u) << sent.join(u'\n').toStdString();
    for (const qsizetype draw : draws) {
      EXPECT_GT(draw, begin);
      EXPECT_LT(draw, saleInsert);
    }
    EXPECT_FALSE(sent.join(u'\n').contains(QStringLiteral("ticket_counters"))) << "SQLite has no counter to try";
  } else {
    ASSERT_EQ(draws.size(), 3u) << sent.join(u'\n').toStdString();
    for (const qsizetype draw : draws) EXPECT_LT(draw, begin);
  }
}

// Two jobs store sales of one unit at once, every fifth taking a unit back from the morning's sale, every number left
// to the write: through one till's connection (its two database threads), then through two tills of one database.
TEST_P(NumberedWritesTest, TwoSaleJobsOfOneTillAndTwoTillsNeverStoreTheSameNumber) {
  constexpr int kSalesPerJob = 500;
  addProduct(QStringLiteral("p"), 1000000);
  storeSale(QStringLiteral("morning"), 1, {line(QStringLiteral("p"), 1000)}, clock.now());
  DatabaseService otherTill(store(), {}, clock.reader());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);

  const struct {
    const char* what;
    DatabaseService& second;
  } cases[] = {{"two sale jobs of one till", service()}, {"two tills", otherTill}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString prefix = QLatin1String(c.what).left(3) + QLatin1Char('-');
    test::LogCapture log;
    std::latch start(2);
    const auto job = [&](DatabaseService& till, int index) {
      start.arrive_and_wait();
      for (int i = 0; i < kSalesPerJob; ++i) {
        const QString id = prefix + QStringLiteral("%1-%2").arg(index).arg(i);
        std::vector<NewReturn> taken;
        if (i % 5 == 0) taken.push_back(unnumberedReturn(id + QStringLiteral("-r"), QStringLiteral("morning")));
        till.saveSale(unnumbered(id), taken);
      }
    };
    auto first = std::async(std::launch::async, job, std::ref(service()), 1);
    auto second = std::async(std::launch::async, job, std::ref(c.second), 2);
    first.get();
    second.get();

    const qint64 sales = count(QStringLiteral("sales"));
    const qint64 returns = count(QStringLiteral("returns"));
    EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM sales WHERE id LIKE ?"), {prefix + QLatin1Char('%')}),
              2 * kSalesPerJob);
    EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(DISTINCT ticket_number) FROM sales")), sales);
    EXPECT_EQ(integer(QStringLiteral("SELECT MAX(ticket_number) FROM sales")), sales);
    EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(DISTINCT ticket_number) FROM returns")), returns);
    EXPECT_EQ(integer(QStringLiteral("SELECT MAX(ticket_number) FROM returns")), returns);
    EXPECT_EQ(log.linesStartingWith(kCounterLine), QStringList());

    // The return dialog looks a ticket up by its display code: each one finds its own sale.
    int found = 0;
    for (const Sale& sale : sql::select(database(), database().sales(), QStringLiteral("WHERE id LIKE ?"),
                                        {prefix + QLatin1Char('%')})) {
      const std::optional<Sale> looked =
          service().findSaleByTicketOrReference(
              DatabaseService::formatTicketDisplay(sale.ticketNumber, sale.soldAt, service().shopTimeZone()));
      if (looked && looked->id == sale.id) ++found;
    }
    EXPECT_EQ(found, 2 * kSalesPerJob);
  }
}

ZIVORA_ON_BOTH_ENGINES(NumberedWritesTest);

}  // namespace
}  // namespace zivora
