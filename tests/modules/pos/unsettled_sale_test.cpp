// A sale whose commit gets no answer, on both engines: the till keeps the cart locked and says the sale is being
// checked, looks for it once the database answers, and only then says stored or not; a cart is never stored twice.
#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include "core/utils/database_threads.h"
#include "pos_fixture.h"
#include "support/commit_fault_executor.h"

namespace zivora {
namespace {

using Fault = test::CommitFaultExecutor::Fault;

// Title and text as one pair, so comparing lastFailure() with it checks both at once.
const std::pair<QString, QString> kNotSaved{
    QStringLiteral("Vente non enregistrée"),
    QStringLiteral("La base de données n’a rien enregistré. Vérifiez la connexion puis réessayez.")};

// The till under test writes over a connection whose commits the test can cut.
class UnsettledSaleTest : public test::PosTest {
 protected:
  // The base class sets up the database and its own till first. That till is then replaced by one
  // writing through cut_, while service() stays a separate connection for preparing the data.
  // executor_ goes in empty and is filled by serviceWithCuts(), which lets a test arm it later.
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    cut_ = test::serviceWithCuts(store(), executor_);
    ASSERT_TRUE(cut_);
    pos = makeTill(*cut_);
  }
  // The order matters: the till was made on cut_ and goes first, then both thread pools finish
  // their jobs, and only then is cut_ released. Releasing it earlier could leave a running job
  // with a dead service.
  void TearDown() override {
    pos.reset();
    databaseThreads().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    cut_.reset();
    PosTest::TearDown();
  }

  // Lets the till look for the sale, in vain, for a while.
  static void letTheTillLookInVain() {
    // Events are processed for the whole 2.5 seconds instead of sleeping, so the till's timers and
    // answers still run on this thread.
    const QDeadlineTimer deadline(2500);
    while (!deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  std::shared_ptr<test::CommitFaultExecutor> executor_;
  std::unique_ptr<DatabaseService> cut_;
};

TEST_P(UnsettledSaleTest, ASaleWithoutAnAnswerIsLookedForBeforeTheTillSaysStoredOrNot) {
  add({.id = "a", .price = 300});
  service().setSetting("printer_name", "Caisse");
  loadProducts();
  const struct {
    const char* name;
    Fault fault;
    bool stored;
  } cases[] = {
      {"committed, then the answer lost with the server", Fault::AfterCommit, true},
      {"lost with the server before the commit reached it", Fault::BeforeCommit, false},
  };
  // Both cases run on the same database and till, so sales and print jobs are compared with counts
  // taken at the start of each round, and the messages are cleared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 salesBefore = count("sales");
    const size_t jobsBefore = rawPrinter.jobs().size();
    successes.clear();
    failures.clear();
    tap("a");
    // Armed before paying, so that this sale's commit is the one that meets the fault. The till
    // must still be checking until reachAgain().
    executor_->arm(c.fault, true);
    pos->completeSale("cash", std::nullopt, false, 300);
    ASSERT_TRUE(test::waitUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(lastFailure().first, "Vente en cours de vérification");
    // After AfterCommit the row is already there, yet the till shows the same checking message as
    // when nothing was stored.
    EXPECT_EQ(count("sales"), salesBefore + (c.stored ? 1 : 0));

    // Paying again, or changing the cart, does nothing while the sale is looked for.
    pos->completeSale("cash", std::nullopt, false, 300);
    pos->updateQuantity(0, 2);
    letTheTillLookInVain();
    EXPECT_TRUE(pos->isCheckingSale(0));
    EXPECT_TRUE(pos->isLocked(0));
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(successes.empty());
    ASSERT_EQ(pos->cartItems().size(), 1u);
    EXPECT_EQ(pos->cartItems()[0].quantity, 1);

    executor_->reachAgain();
    ASSERT_TRUE(test::waitUntil([&] { return !pos->isCheckingSale(0); }));
    settle();
    EXPECT_FALSE(pos->isLocked(0));
    if (c.stored) {
      ASSERT_EQ(successes.size(), 1u);
      EXPECT_EQ(successes.back().first, "Vente enregistrée");
      EXPECT_EQ(failures.size(), 1u) << "no failure after the checking message";
      EXPECT_FALSE(pos->active().isBusy());
      EXPECT_TRUE(test::waitUntil([&] { return rawPrinter.jobs().size() == jobsBefore + 1; }));
    } else {
      EXPECT_EQ(lastFailure(), kNotSaved);
      EXPECT_EQ(pos->cartItems().size(), 1u) << "the cart is kept for another try";
      EXPECT_EQ(rawPrinter.jobs().size(), jobsBefore);
      // Read before sell(), so the query below looks for the id of the failed attempt.
      const std::optional<QString> saleId = pos->active().saleId;
      ASSERT_TRUE(saleId);
      sell("cash", 300);
      EXPECT_EQ(successes.back().first, "Vente enregistrée");
      EXPECT_EQ(integer("SELECT COUNT(*) FROM sales WHERE id = ?", {*saleId}), 1) << "the retry kept the sale's id";
    }
    // One more sale in either case: the first commit was kept, or the retry stored it. With one
    // piece per sale, the stock goes from 100 to 99, then 98.
    EXPECT_EQ(count("sales"), salesBefore + 1);
    EXPECT_EQ(stockOf("a"), 100 - count("sales"));
  }
}

TEST_P(UnsettledSaleTest, ACartWrittenAgainUnderItsSaleIdIsNotStoredTwice) {
  add({.id = "a", .price = 100});
  const app::PosRepository repository(service());
  NewSale sale = test::cashSale(QStringLiteral("s1"), {test::line(QStringLiteral("a"), 2)});
  sale.ticketNumber = 7;
  sale.reference = QStringLiteral("REF00007");
  const app::PosRepository::StoredSale first = repository.record(sale, {});
  EXPECT_EQ(first.ticketNumber, 7);

  // Same id s1 with another ticket number and reference. The second record() must answer with the
  // first ones, 7 and REF00007, and take no more stock: 100 - 2 = 98, not 96.
  NewSale retry = sale;
  retry.ticketNumber = 8;
  retry.reference = QStringLiteral("REF00008");
  const app::PosRepository::StoredSale second = repository.record(retry, {});
  EXPECT_EQ(second.ticketNumber, 7);
  EXPECT_EQ(second.reference, "REF00007");
  EXPECT_EQ(count("sales"), 1);
  EXPECT_EQ(count("sync_queue"), 1);
  EXPECT_EQ(stockOf("a"), 98);
  EXPECT_EQ(repository.stored(QStringLiteral("s1"))->ticketNumber, 7);
  EXPECT_FALSE(repository.stored(QStringLiteral("s2")));
}

ZIVORA_ON_BOTH_ENGINES(UnsettledSaleTest);

}  // namespace
}  // namespace zivora
