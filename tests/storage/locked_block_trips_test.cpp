// A sale's locked block on a shared database: its statements reach the server in one trip, a
// refusal decided inside it still writes nothing and says the same words, and two tills racing
// for the same points spend them once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "core/database/postgres_executor.h"
#include "core/database/sale_refused.h"
#include "core/database/table_statements.h"
#include "support/held_lock.h"
#include "support/kept_connection.h"
#include "support/sale_writes_support.h"

namespace zivora {
namespace {

using test::cashSale;
using test::line;
using test::takingBack;

class LockedBlockTest : public test::WritesTest {
 protected:
  // Dereferences the result, so the customer must have been added before.
  qint64 pointsOf(const QString& customerId) {
    return *integer(QStringLiteral("SELECT points FROM customers WHERE id = ?"), {customerId});
  }
  // What a refused block could have left behind.
  std::vector<qint64> footprint() {
    // Tied to the product "p" and the customer "c", which a test must add first. The values are
    // compared as a whole, so a single stray row, unit or point shows.
    return {count(QStringLiteral("sales")), count(QStringLiteral("sale_items")), count(QStringLiteral("sync_queue")),
            stockOf(QStringLiteral("p")), pointsOf(QStringLiteral("c"))};
  }
};

TEST_P(LockedBlockTest, ARefusalInsideTheBlockWritesNothingAndSaysTheSameWords) {
  using Reason = SaleRefused::Reason;
  addProduct(QStringLiteral("p"), 10);
  addCustomer(QStringLiteral("c"), 20);
  NewSale first = cashSale(QStringLiteral("first"), {line(QStringLiteral("p"), 1)}, QStringLiteral("c"));
  // A fixed number, so that the cart sent again can be told from a new sale by the number it gets
  // back.
  first.ticketNumber = 7;
  service().saveSale(first);
  openCashSession(QStringLiteral("session"), QDateTime::currentDateTime().addSecs(-600));
  closeCashSession(QStringLiteral("session"), QDateTime::currentDateTime());

  // The cases run against the same stock and points, which holds because none of them may write.
  // `cart` is a function so that each sale is built when its case runs.
  const struct {
    const char* what;
    std::function<NewSale()> cart;
    std::optional<QString> session;
    std::optional<Reason> reason;  // none: answered as the sale stored earlier
  } cases[] = {
      {"a sale into a session another till closed",
       [] { return cashSale(QStringLiteral("late"), {line(QStringLiteral("p"), 2)}, QStringLiteral("c")); },
       QStringLiteral("session"), Reason::ClosedCashSession},
      {"points another till spent",
       [] {
         // Asks for 30 points where the customer was given 20.
         NewSale sale = cashSale(QStringLiteral("greedy"), {line(QStringLiteral("p"), 2)}, QStringLiteral("c"));
         sale.pointsRedeemed = 30;
         return sale;
       },
       std::nullopt, Reason::PointsSpent},
      {"the same cart sent again",
       [&] {
         // Same sale id with another ticket number: the service must recognise the id and answer
         // with the stored 7, not 8.
         NewSale again = first;
         again.ticketNumber = 8;
         return again;
       },
       std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<qint64> before = footprint();
    // Set for every case, so the closed session of the first one is cleared before the others run.
    service().setActiveCashSessionId(c.session);
    if (c.reason) {
      try {
        service().saveSale(c.cart());
        ADD_FAILURE() << "stored";
      } catch (const SaleRefused& refusal) {
        EXPECT_EQ(refusal.reason(), *c.reason);
        // Compared with a refusal built here from the same reason, so the wording cannot depend on
        // where in the block the refusal was decided.
        EXPECT_STREQ(refusal.what(), SaleRefused(*c.reason).what());
      }
    } else {
      EXPECT_EQ(service().saveSale(c.cart()).ticketNumber, 7);
    }
    EXPECT_EQ(footprint(), before);
  }
  service().setActiveCashSessionId(std::nullopt);
  // 10 units less 1 for "first" and 1 for this sale make 8. A transaction left open by a refusal
  // would get in the way of this write.
  service().saveSale(cashSale(QStringLiteral("after"), {line(QStringLiteral("p"), 1)}));
  EXPECT_EQ(stockOf(QStringLiteral("p")), 8) << "the connection goes on after every refusal";
}

TEST_P(LockedBlockTest, TwoTillsRedeemingTheSamePointsSpendThemOnce) {
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  addProduct(QStringLiteral("p"), 100);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const QString customer = QStringLiteral("c%1").arg(round);
    // A new customer per round starts again from 120 points, enough for one redemption of 100 but
    // not for two.
    addCustomer(customer, 120);
    std::atomic<int> stored{0};
    std::atomic<int> refused{0};
    const auto sell = [&](DatabaseService& till, const QString& id) {
      // The ids differ between the tills; with one id, the second sale would be answered as a
      // resend instead of being refused.
      NewSale sale = cashSale(id, {line(QStringLiteral("p"), 1)}, customer);
      sale.pointsRedeemed = 100;
      try {
        till.saveSale(sale);
        ++stored;
      } catch (const SaleRefused& refusal) {
        EXPECT_EQ(refusal.reason(), SaleRefused::Reason::PointsSpent);
        ++refused;
      }
    };
    std::thread one([&] { sell(service(), customer + QStringLiteral("-a")); });
    std::thread two([&] { sell(otherTill, customer + QStringLiteral("-b")); });
    one.join();
    two.join();
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(refused, 1);
    // 120 - 100 = 20: spent once, and not driven to -80 by the second till.
    EXPECT_EQ(pointsOf(customer), 20);
  }
  // One sale per round over five rounds, so the refused ones left no row.
  EXPECT_EQ(count(QStringLiteral("sales")), 5);
}

ZIVORA_ON_BOTH_ENGINES(LockedBlockTest);

// The round trips of the till's own connection.
class LockedBlockTripsTest : public LockedBlockTest {};

TEST_P(LockedBlockTripsTest, ASaleWithACustomerReachesTheServerInOneTripUnderTheLock) {
  std::shared_ptr<PostgresExecutor> connection;
  // Hands the test the connection this till opens, so that its round trips can be counted.
  // Products and customers are added through the fixture, whose traffic is not in that count.
  DatabaseService till(store(), test::keepingConnection(connection));
  ASSERT_EQ(till.initDb(), std::nullopt);
  addProduct(QStringLiteral("p"), 10);
  addProduct(QStringLiteral("q"), 10);
  addCustomer(QStringLiteral("c"), 100);
  // Makes the till connect before counting starts; the ASSERT below confirms that the connection
  // is there.
  till.getSetting(QStringLiteral("shop_name"));
  till.shopTimeZone();  // read as at the till's start
  ASSERT_TRUE(connection);

  // The first sale prepares its statements, in the trips that run them.
  for (const char* id : {"s1", "s2"}) {
    // Run twice because the first sale also prepares its statements: both must cost the same two
    // trips.
    SCOPED_TRACE(id);
    NewSale sale = cashSale(QLatin1String(id), {line(QStringLiteral("p"), 1), line(QStringLiteral("q"), 2)},
                            QStringLiteral("c"));
    sale.ticketNumber = 0;  // left to the write, as the till leaves it
    sale.pointsRedeemed = 10;
    sale.pointsEarned = 3;
    const qint64 before = connection->roundTrips();
    till.saveSale(sale);
    // The day's number drawn from the shared counter, the shop's recipes switch read with it,
    // before the lock; then BEGIN, the lock, the sale, the customer, the lines, the stock, the
    // queue entry and COMMIT together.
    EXPECT_EQ(connection->roundTrips() - before, 2);
  }
  // Two sales of 2 units each: 10 - 4 = 6.
  EXPECT_EQ(stockOf(QStringLiteral("q")), 6);
  // Each sale takes 10 points and gives 3, so 100 - 2 × 7 = 86.
  EXPECT_EQ(pointsOf(QStringLiteral("c")), 86);

  // A refusal decided inside the block costs its ROLLBACK, and nothing more.
  NewSale greedy = cashSale(QStringLiteral("s3"), {line(QStringLiteral("p"), 1)}, QStringLiteral("c"));
  greedy.pointsRedeemed = 500;
  const qint64 before = connection->roundTrips();
  EXPECT_THROW(till.saveSale(greedy), SaleRefused);
  // The two trips of an ordinary sale, plus one for the ROLLBACK.
  EXPECT_EQ(connection->roundTrips() - before, 3);
  EXPECT_EQ(count(QStringLiteral("sales")), 2);
}

TEST_P(LockedBlockTripsTest, AWriteTakingGoodsBackHoldsTheLockForOneTripAndStillSeesAReturnMadeBeforeIt) {
  std::shared_ptr<PostgresExecutor> connection;
  DatabaseService till(store(), test::keepingConnection(connection));
  ASSERT_EQ(till.initDb(), std::nullopt);
  addProduct(QStringLiteral("p"), 10);
  till.getSetting(QStringLiteral("shop_name"));
  ASSERT_TRUE(connection);
  // Sold by the fixture's service, so this till has to learn of the sale from the database. Of the
  // 4 units, the two writes below take back 1 each.
  service().saveSale(cashSale(QStringLiteral("sold"), {line(QStringLiteral("p"), 4)}));

  const struct {
    const char* what;
    std::function<void(const NewReturn&)> write;
  } writes[] = {
      {"a return", [&](const NewReturn& taken) { till.saveReturn(taken); }},
      {"a sale whose cart takes goods back",
       [&](const NewReturn& taken) {
         till.saveSale(cashSale(QStringLiteral("with-") + taken.returnId, {line(QStringLiteral("p"), 1)}), {taken});
       }},
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(write.what);
    // Holds the lock on a connection of its own, so the till's write has to queue behind it.
    test::HeldLock lock(postgres().connect());
    const NewReturn taken = takingBack(QLatin1String(write.what), QStringLiteral("sold"), {line(QStringLiteral("p"), 1)});
    auto writing = lock.waitingForIt([&] { write.write(taken); });
    // Read while the write is waiting, so the trip that carries the lock request is already
    // counted. Anything the till sent after getting the lock would raise the number and lengthen
    // the time other tills wait.
    const qint64 waited = connection->roundTrips();
    lock.release();
    // Waits for the write to finish and rethrows its exception, if it had one.
    writing.get();
    EXPECT_EQ(connection->roundTrips() - waited, 0) << "nothing sent after the trip that waited for the lock";
  }

  // Of the 2 units left, another till takes 1 back while this till's return of both waits for the lock.
  test::HeldLock lock(postgres().connect());
  auto writing = lock.waitingForIt([&] {
    till.saveReturn(takingBack(QStringLiteral("late"), QStringLiteral("sold"), {line(QStringLiteral("p"), 2)}));
  });
  // The test itself holds the lock, so the other till's return is written straight into the
  // tables.
  sql::insert(database(), database().returns(),
              ReturnsCompanion::insert({.id = QStringLiteral("meanwhile"),
                                        .ticketNumber = 9,
                                        .saleId = QStringLiteral("sold"),
                                        .total = 100.0,
                                        .returnedAt = QDateTime::currentDateTime()}));
  sql::insert(database(), database().returnItems(),
              ReturnItemsCompanion::insert({.id = QStringLiteral("meanwhile-p"),
                                            .returnId = QStringLiteral("meanwhile"),
                                            .productId = QStringLiteral("p"),
                                            .productName = QStringLiteral("p"),
                                            .quantity = 1,
                                            .unitPrice = 100.0,
                                            .subtotal = 100.0}));
  // Released after both inserts, so the waiting return must see them: a check based on what was
  // there before the wait would still count 2 units as returnable.
  lock.release();
  try {
    writing.get();
    ADD_FAILURE() << "more goods went back than were sold";
  } catch (const SaleRefused& refusal) {
    // 4 sold, 2 taken back above and 1 meanwhile leave 1, and this return asks for 2.
    EXPECT_EQ(refusal.reason(), SaleRefused::Reason::AlreadyReturned);
  }
  // 1 + 1 + 1: the refused return added no line.
  EXPECT_EQ(*integer(QStringLiteral("SELECT SUM(quantity) FROM return_items")), 3);
}

// Runs on Postgres alone, as the trips are counted on a PostgresExecutor. The separate class
// allows this while the tests of LockedBlockTest run on both engines.
INSTANTIATE_TEST_SUITE_P(Postgres, LockedBlockTripsTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
