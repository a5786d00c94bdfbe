// Two carts of one till, then two tills, selling at once on both engines: every sale gets a ticket number of its own,
// the one its message shows, the return dialog finds each ticket by it, and a plain sale logs no line. A till on
// another time zone than the shop's shows the shop's date.
#include <gtest/gtest.h>

#include <QSet>
#include <QTimeZone>

#include "core/database/database_service.h"
#include "core/database/shop_time_zone.h"
#include "pos_fixture.h"
#include "support/log_capture.h"

namespace zivora {
namespace {

using app::PosController;

class PosTicketNumbersTest : public test::PosTest {};

TEST_P(PosTicketNumbersTest, SalesOfTwoCartsOrTwoTillsAtOnceNeverShareANumber) {
  constexpr int kSalesPerCart = 500;
  add({.id = "a", .price = 100, .stock = 1000000});
  // The other till reads the test's clock too: every sale counts in one day.
  DatabaseService otherDatabase(store(), DatabaseService::ExecutorFactory{}, [this] { return now; });
  ASSERT_EQ(otherDatabase.initDb(), std::nullopt);
  const std::unique_ptr<PosController> otherTill = makeTill(otherDatabase);

  // A cart: its till and its index there.
  struct Cart {
    PosController* till;
    int index;
  };
  const struct {
    const char* what;
    Cart second;
  } cases[] = {{"two carts of one till", {pos.get(), 1}}, {"two tills", {otherTill.get(), 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    database().executor().execute("DELETE FROM sale_items");
    database().executor().execute("DELETE FROM sales");
    successes.clear();
    test::LogCapture log;
    const Cart carts[] = {{pos.get(), 0}, c.second};
    for (int round = 0; round < kSalesPerCart; ++round) {
      for (const Cart& cart : carts) {
        cart.till->switchSession(cart.index);
        cart.till->addToCart(product("a"));
      }
      settle();
      // Both sales go to the database threads before either is stored.
      const size_t told = successes.size() + failures.size();
      for (const Cart& cart : carts) {
        cart.till->switchSession(cart.index);
        cart.till->completeSale("cash", std::nullopt, false, 100);
      }
      ASSERT_TRUE(test::waitUntil([&] { return successes.size() + failures.size() >= told + 2; }));
    }
    settle();
    ASSERT_EQ(failures, (std::vector<std::pair<QString, QString>>()));

    const std::vector<Sale> sales = sql::select(database(), database().sales());
    ASSERT_EQ(sales.size(), size_t(2 * kSalesPerCart));
    QSet<QString> stored;
    int foundAgain = 0;
    for (const Sale& sale : sales) {
      const QString code =
          DatabaseService::formatTicketDisplay(sale.ticketNumber, sale.soldAt, service().shopTimeZone());
      stored.insert(code);
      const std::optional<Sale> looked = service().findSaleByTicketOrReference(code);
      if (looked && looked->id == sale.id) ++foundAgain;
    }
    EXPECT_EQ(stored.size(), sales.size()) << "as many ticket numbers as sales";
    EXPECT_EQ(foundAgain, 2 * kSalesPerCart) << "the return dialog finds each ticket by its number";
    QSet<QString> shown;
    for (const auto& [title, message] : successes) {
      EXPECT_EQ(title, "Vente enregistrée");
      shown.insert(message.section(u' ', 1, 1).mid(2));
    }
    EXPECT_EQ(shown, stored) << "each message shows the number its sale was stored under";
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] Compteur ")), QStringList()) << "a plain sale logs no line";
  }
}

ZIVORA_ON_BOTH_ENGINES(PosTicketNumbersTest);

// A till whose computer is left on Paris time, in a shop of Algiers.
class PosShopDayTest : public test::PosTest {
 protected:
  void TearDown() override {
    pos.reset();
    settle();
    parisTill.reset();
    PosTest::TearDown();
  }

  // One unit of "a" sold on credit to the customer "c".
  void sellOnCredit() {
    tap("a");
    pos->selectCustomer(customer("c", 0));
    const size_t told = successes.size();
    pos->completeDebtSale();
    ASSERT_TRUE(test::waitUntil([&] { return successes.size() > told; }));
    settle();
  }

  std::unique_ptr<DatabaseService> parisTill;
};

// The till on Paris time sells at 23:30, shop time, when Paris is already on the next day: its message, its receipt
// and the debt of a sale on credit name the ticket under the shop's date, and the receipt prints the shop's hour.
TEST_P(PosShopDayTest, ATillOnAnotherZoneShowsAndPrintsTheShopsDate) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Africa/Algiers"));
  service().setSetting(QStringLiteral("printer_name"), QStringLiteral("Caisse"));
  add({.id = "a", .price = 100});
  now = QDateTime(QDate(2026, 7, 9), QTime(23, 30), QTimeZone("Africa/Algiers")).toTimeZone(QTimeZone("Europe/Paris"));
  parisTill = std::make_unique<DatabaseService>(store(), DatabaseService::ExecutorFactory{}, [this] { return now; });
  ASSERT_EQ(parisTill->initDb(), std::nullopt);
  pos = makeTill(*parisTill);
  loadProducts();
  const auto codeOf = [this](const QString& saleId) {
    const qint64 number = *integer(QStringLiteral("SELECT ticket_number FROM sales WHERE id = ?"), {saleId});
    return QStringLiteral("0907%1").arg(number, 4, 10, QLatin1Char('0'));
  };

  tap("a");
  sell("cash", 100);
  const QString paid = codeOf(onlySale()->id);
  EXPECT_EQ(successes.back().second, QStringLiteral("Ticket n°") + paid + QStringLiteral(" — 100 DA"));
  ASSERT_TRUE(test::waitUntil([&] { return rawPrinter.jobs().size() == 1; }));
  EXPECT_TRUE(rawPrinter.jobs().front().data.contains(paid.toLatin1())) << "the receipt";
  EXPECT_TRUE(rawPrinter.jobs().front().data.contains("09/07/2026 23:30")) << "the receipt's date, the shop's";

  database().executor().execute("DELETE FROM sales");
  sellOnCredit();
  const QString owed = codeOf(onlySale()->id);
  EXPECT_EQ(successes.back().second,
            QStringLiteral("Ticket n°") + owed + QStringLiteral(" — 100 DA ajouté à la dette de Client c"));
  EXPECT_EQ(service().getCustomerDebtsForCustomer("c").at(0).description, QStringLiteral("Ticket ") + owed);
}

// A sale made at 23:59:59 whose answer comes after the shop's midnight: the message shows the code the receipt prints,
// the date of the sale's moment, not of the answer's.
TEST_P(PosShopDayTest, TheMessageShowsTheCodeTheReceiptPrintsAcrossTheShopsMidnight) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Africa/Algiers"));
  service().setSetting(QStringLiteral("printer_name"), QStringLiteral("Caisse"));
  add({.id = "a", .price = 100});
  const QDateTime lastSecond(QDate(2026, 7, 9), QTime(23, 59, 59), QTimeZone("Africa/Algiers"));
  // The database's clock is read on the write's thread: one of its own.
  parisTill = std::make_unique<DatabaseService>(store(), DatabaseService::ExecutorFactory{},
                                                [lastSecond] { return lastSecond; });
  ASSERT_EQ(parisTill->initDb(), std::nullopt);
  pos = makeTill(*parisTill);
  loadProducts();
  now = lastSecond;
  tap("a");
  const size_t told = successes.size();
  pos->completeSale(QStringLiteral("cash"), std::nullopt, false, 100);
  now = lastSecond.addSecs(2);
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() > told; }));
  settle();
  ASSERT_TRUE(test::waitUntil([&] { return rawPrinter.jobs().size() == 1; }));
  const qint64 number = *integer(QStringLiteral("SELECT ticket_number FROM sales"));
  const QString code = QStringLiteral("0907%1").arg(number, 4, 10, QLatin1Char('0'));
  EXPECT_EQ(successes.back().second, QStringLiteral("Ticket n°") + code + QStringLiteral(" — 100 DA"));
  EXPECT_TRUE(rawPrinter.jobs().front().data.contains(code.toLatin1())) << "the receipt";
}

// A cart paid a tenth of a second before the shop's midnight and written a tenth of a second after: its number counts
// in the new day, and its message, its receipt, the debt it leaves, the history and the return dialog all name it by
// the new day's code, never by the code of the day's first sale.
TEST_P(PosShopDayTest, ACartPaidBeforeTheShopsMidnightAndWrittenAfterIsNamedByTheDayItsNumberCountsIn) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Africa/Algiers"));
  service().setSetting(QStringLiteral("printer_name"), QStringLiteral("Caisse"));
  add({.id = "a", .price = 100});
  const QDateTime midnight(QDate(2026, 7, 10), QTime(0, 0), QTimeZone("Africa/Algiers"));
  // The database's clock is read on the write's thread, some time after the cart was paid.
  const auto written = std::make_shared<QDateTime>(midnight.addSecs(-12 * 3600));
  parisTill =
      std::make_unique<DatabaseService>(store(), DatabaseService::ExecutorFactory{}, [written] { return *written; });
  ASSERT_EQ(parisTill->initDb(), std::nullopt);
  pos = makeTill(*parisTill);
  loadProducts();
  now = *written;
  tap("a");
  sell("cash", 100);
  ASSERT_EQ(successes.back().second, QStringLiteral("Ticket n°09070001 — 100 DA")) << "the day's first sale, at noon";

  now = midnight.addMSecs(-100);
  *written = midnight.addMSecs(100);
  tap("a");
  sell("cash", 100);
  sellOnCredit();
  ASSERT_TRUE(test::waitUntil([&] { return rawPrinter.jobs().size() == 3; }));
  ASSERT_EQ(failures, (std::vector<std::pair<QString, QString>>()));

  const ShopTimeZone shopZone = service().checkedShopTimeZone();
  const std::vector<Sale> sales =
      sql::select(database(), database().sales(), QStringLiteral("ORDER BY sold_at, ticket_number"));
  ASSERT_EQ(sales.size(), size_t(3));
  QStringList history;
  for (size_t i = 0; i < sales.size(); ++i) {
    const Sale& sale = sales[i];
    const QString code = DatabaseService::formatTicketDisplay(sale.ticketNumber, sale.soldAt, shopZone);
    history << code;
    SCOPED_TRACE(code.toStdString());
    EXPECT_TRUE(rawPrinter.jobs()[i].data.contains(code.toLatin1())) << "the receipt prints the code the history shows";
    const std::optional<Sale> found = service().findSaleByTicketOrReference(code);
    EXPECT_EQ(found ? found->id : QString(), sale.id) << "the return dialog finds the sale by it";
  }
  EXPECT_EQ(history, (QStringList{"09070001", "10070001", "10070002"}));
  QStringList messages;
  for (const auto& [title, message] : successes) {
    if (message.startsWith(QStringLiteral("Ticket n°"))) messages << message.section(u' ', 1, 1).mid(2);
  }
  EXPECT_EQ(messages, history) << "each message shows the code its receipt prints";
  EXPECT_TRUE(rawPrinter.jobs()[1].data.contains("10/07/2026 00:00")) << "the receipt's date, its write's";
  EXPECT_EQ(service().getCustomerDebtsForCustomer("c").at(0).description, QStringLiteral("Ticket 10070002"));
}

ZIVORA_ON_BOTH_ENGINES(PosShopDayTest);

}  // namespace
}  // namespace zivora
