// Tills writing to one PostgreSQL database at the same moment, each over its own session:
// stock, ticket numbers, queue entries, sequences, the sync lease and the write lock.
#include <gtest/gtest.h>

#include <QSet>
#include <future>
#include <latch>
#include <thread>

#include "core/database/sequence_counter.h"
#include "support/sale_writes_support.h"
#include "support/printers.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;

class ConcurrencyTest : public test::WritesTest {
 protected:
  // Other tills of the same database, opened one after the other.
  std::vector<std::unique_ptr<DatabaseService>> openTills(int count) {
    std::vector<std::unique_ptr<DatabaseService>> tills;
    for (int i = 0; i < count; ++i) {
      tills.push_back(std::make_unique<DatabaseService>(store()));
      EXPECT_EQ(tills.back()->initDb(), std::nullopt);
      // Opening does not connect; the first statement does, and it also brings the schema up to
      // date. Reading a setting here gets that done one till at a time, so that it takes no part
      // in the races.
      tills.back()->getSetting(QStringLiteral("shop_name"));
    }
    return tills;
  }
  // Runs work(till, index) on every till at once and waits for all.
  template <typename Work>
  void atOnce(std::vector<std::unique_ptr<DatabaseService>>& tills, Work work) {
    // Holds every thread until the last one has arrived, so no till gets a head start while the
    // others are still being launched.
    std::latch start(std::ptrdiff_t(tills.size()));
    std::vector<std::future<void>> running;
    for (size_t i = 0; i < tills.size(); ++i) {
      // The index is copied because the loop changes it; the rest is captured by reference, which
      // holds because all tasks end before this method returns. One work object is shared by all
      // threads, so callers must guard whatever it changes.
      running.push_back(std::async(std::launch::async, [&, i] {
        start.arrive_and_wait();
        work(*tills[i], int(i));
      }));
    }
    // get also rethrows what a till threw, so an exception in a thread fails the test instead of
    // being lost.
    for (auto& task : running) task.get();
  }
};

TEST_P(ConcurrencyTest, TwoTillsSellingTheSameProductKeepStockNumbersAndQueueExact) {
  // Must stay constexpr, since the lambda below reads it without capturing it.
  constexpr int kSalesPerTill = 200;
  addProduct(QStringLiteral("cafe"), 1000);
  auto tills = openTills(2);
  atOnce(tills, [](DatabaseService& till, int index) {
    for (int i = 0; i < kSalesPerTill; ++i) {
      NewSale sale =
          test::cashSale(QStringLiteral("till%1-sale%2").arg(index).arg(i), {test::line(QStringLiteral("cafe"), 1)});
      // The number is drawn in a call of its own before the sale is saved, so the other till can
      // draw or save in between.
      sale.ticketNumber = till.getNextTicketNumber();
      till.saveSale(sale);
    }
  });

  // 1000 - 2 × 200 = 600 in the shop and 1050 - 400 = 650 in the warehouse; a lost update would
  // leave more.
  EXPECT_EQ(stockOf(QStringLiteral("cafe")), 600);
  EXPECT_EQ(warehouseStockOf(QStringLiteral("cafe")), 650);
  EXPECT_EQ(count(QStringLiteral("sales")), 2 * kSalesPerTill);
  // 400 different numbers with a minimum of 1 and a maximum of 400 leave no room for a gap or a
  // repeat.
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(DISTINCT ticket_number) FROM sales")), 2 * kSalesPerTill);
  EXPECT_EQ(integer(QStringLiteral("SELECT MIN(ticket_number) FROM sales")), 1);
  EXPECT_EQ(integer(QStringLiteral("SELECT MAX(ticket_number) FROM sales")), 2 * kSalesPerTill);
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM sync_queue WHERE action = 'sale'")), 2 * kSalesPerTill);
  // The pattern includes the quote that closes the id; without it "till0-sale1" would also match
  // the entry of "till0-sale10".
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM sales s WHERE (SELECT COUNT(*) FROM sync_queue q WHERE "
                                   "q.payload LIKE '{\"ref\":\"' || s.id || '\"%') = 1")),
            2 * kSalesPerTill)
      << "one entry per sale";
}

TEST_P(ConcurrencyTest, TwoTillsCannotSpendTheSamePoints) {
  // 150 points cover one redemption of 100 but not two, so one sale must be refused, leaving no
  // row behind and 50 points.
  addCustomer(QStringLiteral("c1"), 150);
  auto tills = openTills(2);
  std::atomic<int> refused{0};
  atOnce(tills, [&](DatabaseService& till, int index) {
    NewSale sale = test::cashSale(QStringLiteral("sale-%1").arg(index), {test::line(std::nullopt, 1)}, QStringLiteral("c1"));
    sale.pointsRedeemed = 100;
    try {
      till.saveSale(sale);
    } catch (const std::runtime_error&) {
      ++refused;
    }
  });
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(count(QStringLiteral("sales")), 1);
  EXPECT_EQ(integer(QStringLiteral("SELECT points FROM customers WHERE id = 'c1'")), 50);
}

TEST_P(ConcurrencyTest, SequenceDrawsOfSeveralTillsNeverRepeat) {
  constexpr int kDraws = 40;
  auto tills = openTills(3);
  std::mutex mutex;
  QStringList references;
  atOnce(tills, [&](DatabaseService& till, int) {
    const std::shared_ptr<AppDatabase> database = till.db();
    for (int i = 0; i < kDraws; ++i) {
      // The callback supplies a reference already in use, C-0010, so the draws go on from 11.
      // Three tills with 40 draws each must give C-0011 to C-0130.
      const QString reference =
          SequenceCounter::nextReference(*database, QStringLiteral("event_order"), QStringLiteral("C"),
                                         [] { return QStringList{QStringLiteral("C-0010")}; });
      // Guards only the shared list. The draw happens before the lock is taken, so the tills still
      // compete for the numbers.
      std::lock_guard lock(mutex);
      references << reference;
    }
  });
  QStringList expected;
  for (int number = 11; number <= 10 + 3 * kDraws; ++number)
    expected << QStringLiteral("C-%1").arg(number, 4, 10, QLatin1Char('0'));
  // The numbers are padded to four digits, so sorting them as text is the same as sorting by
  // value.
  references.sort();
  EXPECT_EQ(references, expected);
}

TEST_P(ConcurrencyTest, OfTillsAskingForTheLeaseAtOnceExactlyOneWins) {
  auto tills = openTills(4);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // Each round must start without a holder, or the winner of the round before could still have
    // the lease.
    database().executor().execute(QStringLiteral("DELETE FROM settings WHERE key = 'lease:zivora_sync'"));
    std::atomic<int> winners{0};
    QString winner;
    atOnce(tills, [&](DatabaseService& till, int index) {
      const QString station = QStringLiteral("Caisse %1").arg(index + 1);
      if (till.tryLease(station)) {
        ++winners;
        winner = station;
      }
    });
    EXPECT_EQ(winners, 1);
    // The stored lease starts with the station's name and a bar, so it has to name the till that
    // was told it had won.
    EXPECT_TRUE(database().getSetting(QStringLiteral("lease:zivora_sync"))->startsWith(winner + QLatin1Char('|')));
  }
}

TEST_P(ConcurrencyTest, ATillBlockedOnTheWriteLockWaitsThenProceeds) {
  addProduct(QStringLiteral("cafe"), 10);
  const std::shared_ptr<SqlExecutor> otherTill = postgres().connect();
  // The advisory lock lasts until its transaction ends. Without an open transaction it would be
  // released as soon as the statement was done, and the till would not be held up.
  otherTill->begin();
  otherTill->execute(QStringLiteral("SELECT pg_advisory_xact_lock(727001)"));

  auto saving = std::async(std::launch::async, [&] {
    service().saveSale(test::cashSale(QStringLiteral("s1"), {test::line(QStringLiteral("cafe"), 1)}));
  });
  const std::shared_ptr<SqlExecutor> observer = postgres().connect();
  bool waiting = false;
  // Polls up to 1000 times, 5 ms apart, for a request that is listed but not granted. The key has
  // to be the one saveSale asks for.
  for (int i = 0; i < 1000 && !waiting; ++i) {
    observer->run(
        QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND objid = 727001 AND NOT granted"), {},
        [&](const ResultRow&) { waiting = true; });
    if (!waiting) std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(waiting) << "the till asks for the lock the other till holds";
  // The sale is still running, and the count below shows that other sessions see nothing of it
  // yet.
  EXPECT_EQ(saving.wait_for(0ms), std::future_status::timeout);
  // Starts at -1 so that a query that returned no row cannot pass for a count of 0.
  qint64 sales = -1;
  observer->run(QStringLiteral("SELECT COUNT(*) FROM sales"), {},
                [&](const ResultRow& row) { sales = row.integer(0); });
  EXPECT_EQ(sales, 0);

  // Ending the transaction releases the lock, and the waiting sale goes through without being
  // tried again by the test.
  otherTill->commit();
  saving.get();
  EXPECT_EQ(count(QStringLiteral("sales")), 1);
  EXPECT_EQ(stockOf(QStringLiteral("cafe")), 9);
}

// PostgreSQL only, as the lock test talks to the server directly and reads its pg_locks view.
INSTANTIATE_TEST_SUITE_P(Engines, ConcurrencyTest, ::testing::Values(testing::Engine::Postgres), testing::engineName);

}  // namespace
}  // namespace zivora
