// The restaurant at the till: kitchen headers, elapsed times, orders held as open bills and loaded back, and a bill
// paid by a sale: once only, also when two tills of one PostgreSQL database pay it at the same moment.
#include <gtest/gtest.h>

#include "core/database/database_service.h"
#include "core/utils/database_threads.h"
#include "modules/pos/controllers/elapsed_time.h"
#include "modules/tables/repositories/restaurant_repository.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::PosController;
using app::PosSession;
using test::RecordingFloor;

// The table of cases fixes which name wins: a pager before all else, even with a ticket number;
// then the table's name; then the service, followed by "#" and the number when there is one.
TEST(KitchenHeaderTest, NamesTheOrderForTheKitchen) {
  PosSession takeaway;
  takeaway.consumptionType = PosSession::takeaway;
  PosSession paged = takeaway;
  paged.pagerNumber = QStringLiteral("12");
  PosSession terrace;
  terrace.table = DiningTable{.id = "t3", .name = "Terrasse 3"};
  // Left as constructed, so the two "SUR PLACE" cases also fix the default: a cart without any
  // choice is eaten in.
  const PosSession eatIn;
  const struct {
    // A reference, not a copy: the carts above have to stay in scope for as long as the cases are
    // read.
    const PosSession& cart;
    std::optional<qint64> ticket;
    const char* header;
  } cases[] = {{paged, std::nullopt, "BIPEUR 12"}, {paged, 42, "BIPEUR 12"},    {takeaway, 42, "A EMPORTER #42"},
               {takeaway, std::nullopt, "A EMPORTER"}, {terrace, 7, "TERRASSE 3"}, {eatIn, 7, "SUR PLACE #7"},
               {eatIn, std::nullopt, "SUR PLACE"}};
  for (const auto& c : cases) EXPECT_EQ(PosController::kitchenHeader(c.cart, c.ticket), QString::fromUtf8(c.header));
}

// Seconds are dropped, not rounded: 125 minutes and 59 seconds is still "2 h 05". Hours run on
// past a day, as in "26 h 00", and an opening time later than now gives "0 min", not a negative
// time.
TEST(ElapsedTimeTest, MinutesUnderAnHourThenHoursAndMinutes) {
  const QDateTime opened(QDate(2026, 6, 1), QTime(12, 0));
  const struct {
    qint64 seconds;
    const char* text;
  } cases[] = {{0, "0 min"},        {59, "0 min"},       {59 * 60, "59 min"},   {60 * 60, "1 h 00"},
               {125 * 60, "2 h 05"}, {125 * 60 + 59, "2 h 05"}, {-300, "0 min"}, {26 * 3600, "26 h 00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(app::ElapsedTime::since(opened, opened.addSecs(c.seconds)), QString::fromUtf8(c.text)) << c.seconds;
  }
}

// Works on the controller without widgets. The recording floor keeps each ticket and each saved
// bill, and the tests steer it through `hasStations`, `missedCategories` and `closedTabs`. Two
// fixtures below derive from it and are instantiated on their own.
class PosRestaurantTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    enable("restaurant");
    add({.id = "a", .price = 100, .category = "plats"});
    add({.id = "b", .price = 50, .category = "boissons"});
    floor.diningTables = {DiningTable{.id = "t3", .name = "Terrasse 3"}};
  }

  QStringList ticketLines(size_t ticket) const {
    QStringList names;
    // Name and quantity are put into one text, so a single comparison checks the lines, their
    // quantities and their order. `at` throws when the ticket asked for was never sent.
    for (const app::TabLine& line : floor.tickets.at(ticket).lines) names << QStringLiteral("%1 x%2").arg(line.name).arg(line.quantity);
    return names;
  }

  // The bill listed by the floor, chosen at the till.
  void open(const app::TabView& bill) {
    // A bill of the same id is taken off the list first, so reopening one after a change leaves a
    // single, current entry.
    std::erase_if(floor.open, [&](const app::TabView& listed) { return listed.tab.id == bill.tab.id; });
    floor.open.push_back(bill);
    pos->openTab(bill.tab.id);
    settle();
  }

  // An open bill stored as the floor stores it, with the lines given, and listed by the floor.
  app::TabView storedBill(const QString& id, std::vector<RecordingFloor::BillLine> lines) {
    // A sale closes its bill in the database while the till loads it from the floor, so both sides
    // need it. The items are stored with the ids of the floor's copy. Opening the bill at the till
    // is left to the caller.
    sql::insert(database(), database().tableTabs(),
                TableTabsCompanion::insert({.id = id, .openedAt = QDateTime::currentDateTime()}));
    app::TabView bill = RecordingFloor::bill(id, PosSession::eatIn, std::move(lines));
    for (const TableTabItem& item : bill.items) {
      sql::insert(database(), database().tableTabItems(),
                  TableTabItemsCompanion{.id = item.id,
                                         .tabId = id,
                                         .productId = item.productId,
                                         .productName = item.productName,
                                         .quantity = item.quantity,
                                         .unitPrice = item.unitPrice,
                                         .sentToKitchen = item.sentToKitchen,
                                         .createdAt = QDateTime::currentDateTime()});
    }
    floor.open.push_back(bill);
    return bill;
  }
};

TEST_P(PosRestaurantTest, AnOrderHeldGoesToTheKitchenOnceAndComesBackAsItWas) {
  EXPECT_FALSE(hold()) << "an empty cart holds nothing";
  pos->setTable(floor.diningTables.front());
  tap("a");
  tap("a");
  tap("b");
  // The b taken back does not merge with the b being sold: it is a third line, at index 2, which
  // is the one removed below before holding again.
  pos->addReturnItem(product("b"), std::nullopt, 1, "old", 3, 50);
  EXPECT_FALSE(hold()) << "a bill keeps no goods taken back";
  EXPECT_EQ(lastFailure(),
            std::make_pair(QStringLiteral("Commande non envoyée"),
                           QStringLiteral("Le panier contient des articles repris, qu’une note ne garde pas : "
                                          "encaissez-le, ou retirez-les avant d’envoyer en cuisine.")));
  EXPECT_TRUE(floor.tickets.empty());
  ASSERT_EQ(pos->cartItems().size(), 3u) << "nothing left the cart";
  EXPECT_TRUE(pos->cartItems()[2].isReturn);
  pos->removeFromCart(2);
  ASSERT_TRUE(hold());
  ASSERT_EQ(floor.tickets.size(), 1u);
  EXPECT_EQ(floor.tickets[0].header, "TERRASSE 3");
  EXPECT_EQ(floor.tickets[0].serviceMode, "Sur place");
  // The two taps on a make one line of 2. The message further down counts lines too: 2 articles
  // for 3 units.
  EXPECT_EQ(ticketLines(0), QStringList({"Produit a x2", "Produit b x1"}));
  EXPECT_EQ(floor.tickets[0].lines[1].category, "boissons");
  ASSERT_EQ(floor.saved.size(), 1u);
  EXPECT_EQ(floor.saved[0].tableId, "t3");
  EXPECT_EQ(floor.saved[0].lines.size(), 2u);
  // The saved lines carry the outcome of the printing, so the order has to go to the kitchen
  // before the bill is written.
  EXPECT_TRUE(floor.saved[0].lines[0].sent && floor.saved[0].lines[1].sent);
  EXPECT_EQ(successes.back(), std::make_pair(QStringLiteral("Commande envoyée"),
                                             QStringLiteral("\u2068Terrasse 3\u2069 : 2 article(s) envoyé(s) en cuisine.")));
  EXPECT_FALSE(pos->active().isBusy());

  // Loaded back: the lines as they were, marked sent; holding again sends nothing new.
  app::TabView bill = RecordingFloor::bill("tab-1", PosSession::eatIn, {{"a", 2, 100, true}, {"b", 1, 50, true}}, "t3");
  open(bill);
  EXPECT_EQ(pos->active().tabId, "tab-1");
  EXPECT_EQ(pos->active().table->name, "Terrasse 3");
  EXPECT_EQ(pos->active().total(), 250);
  // Each line came back marked as sent, so there is nothing to print. The bill is saved all the
  // same, under its own id, and the message speaks of an update instead of a sending.
  ASSERT_TRUE(hold());
  EXPECT_EQ(floor.tickets.size(), 1u);
  EXPECT_EQ(floor.saved.back().tabId, "tab-1");
  EXPECT_EQ(successes.back().second, "\u2068Terrasse 3\u2069 : commande mise à jour.");

  // With a line added, only that line goes.
  open(bill);
  // The bill already has a b that was sent. The ticket must show the addition, x1, and not the
  // sum, x2.
  tap("b");
  ASSERT_TRUE(hold());
  ASSERT_EQ(floor.tickets.size(), 2u);
  EXPECT_EQ(ticketLines(1), QStringList{"Produit b x1"});

  // Without kitchen station the order is kept all the same.
  floor.hasStations = false;
  pos->setConsumptionType(PosSession::takeaway);
  // The spaces are trimmed before the number is used: the ticket's header, the saved bill and the
  // message all have "12".
  pos->setPagerNumber(" 12 ");
  tap("a");
  ASSERT_TRUE(hold());
  EXPECT_EQ(floor.tickets.back().header, "BIPEUR 12");
  EXPECT_EQ(floor.tickets.back().serviceMode, "À emporter");
  EXPECT_EQ(floor.saved.back().pagerNumber, "12");
  EXPECT_EQ(floor.saved.back().tableId, std::nullopt);
  EXPECT_EQ(successes.back().second,
            "\u2068À emporter · bipeur 12\u2069 : commande gardée en attente (aucune imprimante cuisine réglée).");
}

TEST_P(PosRestaurantTest, ABillLoadsIntoTheCartThatCanTakeIt) {
  const app::TabView first = RecordingFloor::bill("tab-1", PosSession::takeaway, {{"a", 1, 100, true}}, {}, "9");
  const app::TabView second = RecordingFloor::bill("tab-2", PosSession::eatIn, {{"gone", 3, 70, true}});
  // Makes cart 0 busy, so the bill has to go elsewhere.
  tap("b");
  open(first);
  EXPECT_EQ(pos->activeIndex(), 1) << "the active cart is busy: the first empty one takes it";
  EXPECT_EQ(pos->active().pagerNumber, "9");
  EXPECT_EQ(pos->active().consumptionType, PosSession::takeaway);

  // A bill already in a cart is taken up there, with what was added since, from any cart.
  tap("b");
  // The floor still lists the bill with one line while cart 1 holds two. Finding two after each
  // opening shows that the cart was switched to and not loaded again, which would have lost the b.
  for (const int from : {0, 1}) {
    pos->switchSession(from);
    open(first);
    EXPECT_EQ(pos->activeIndex(), 1) << from;
    EXPECT_EQ(pos->cartItems().size(), 2u) << from;
  }

  // A line whose product is gone keeps its stored name.
  pos->switchSession(2);
  // No product "gone" was ever added. The line is loaded without a product and keeps the price
  // stored with it: 3 x 70 = 210.
  open(second);
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_FALSE(pos->cartItems()[0].product);
  EXPECT_EQ(pos->cartItems()[0].displayName(), "Gardé gone");
  EXPECT_EQ(pos->active().total(), 210);

  // A bill paid or cancelled since the list was read is not loaded.
  pos->switchSession(3);
  // The floor lists no bill of this id, which is how one closed in the meantime looks to the till.
  pos->openTab("tab-paid");
  settle();
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Note déjà réglée"),
                                            QStringLiteral("Cette note n’est plus ouverte : elle a été encaissée ou "
                                                           "annulée sur une autre caisse.")));
  EXPECT_EQ(pos->active().tabId, std::nullopt);
  EXPECT_FALSE(pos->active().isBusy());

  // Fills the last cart: 0 has a b, 1 and 2 have the bills. The next bill finds no room, and the
  // refusal leaves cart 3 active and tied to no bill.
  tap("a");
  const app::TabView third = RecordingFloor::bill("tab-3", PosSession::eatIn, {{"a", 1, 100, true}});
  open(third);
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Caisse"),
                                            QStringLiteral("Les 4 paniers sont occupés : terminez ou videz-en un.")));
  EXPECT_EQ(pos->activeIndex(), 3);
  EXPECT_EQ(pos->active().tabId, std::nullopt);
}

TEST_P(PosRestaurantTest, PayingABillClosesItAndSendsOnlyTheNewLines) {
  // Loaded as a bill of two a already sent and without a table, which is set just after, so the
  // sale has to take its table from the cart and not from the stored bill.
  pos->openTab(storedBill("tab-9", {{"a", 2, 100, true}}).tab.id);
  settle();
  pos->setTable(floor.diningTables.front());
  tap("b");
  // 2 x 100 from the bill and 50 for the b added since.
  sell("cash", 250);
  const Sale sale = onlySale().value();
  EXPECT_EQ(sale.total, 250);
  // The literal fixes the word as stored; changing the constant behind it would make older sales
  // read differently.
  EXPECT_EQ(sale.consumptionType, "table");
  EXPECT_EQ(sale.diningTable, "Terrasse 3");
  EXPECT_EQ(sale.pagerNumber, std::nullopt);
  const auto tab = sql::selectOne(database(), database().tableTabs(), "WHERE id = 'tab-9'").value();
  EXPECT_EQ(tab.status, "paid");
  EXPECT_EQ(tab.saleId, sale.id);
  // The ticket may come after the sale is answered, so it is waited for.
  ASSERT_TRUE(test::waitUntil([&] { return floor.tickets.size() == 1; }));
  EXPECT_EQ(floor.tickets[0].header, "TERRASSE 3");
  EXPECT_EQ(ticketLines(0), QStringList{"Produit b x1"});

  // Paid already: the same bill is refused and nothing is written.
  pos->openTab(storedBill("tab-10", {{"a", 1, 100, true}}).tab.id);
  settle();
  // Changed behind the till's back once the bill is in the cart. The cart still takes it for open,
  // so only a check made against the database while selling can refuse it.
  database().executor().execute("UPDATE table_tabs SET status = 'cancelled' WHERE id = 'tab-10'");
  sell("cash", 100);
  EXPECT_EQ(lastFailure(),
            std::make_pair(QStringLiteral("Vente non enregistrée"),
                           QStringLiteral("Cette note a déjà été encaissée ou annulée sur une autre caisse : rien "
                                          "n’a été enregistré.")));
  // The one sale is that of tab-9.
  EXPECT_EQ(count("sales"), 1);
  EXPECT_TRUE(pos->active().isBusy()) << "the cart is kept";

  // With the module off a sale carries no restaurant field and leaves the bill alone.
  std::optional<std::optional<QString>> off;
  // The outer optional tells that the answer has come, the inner one holds a failure if there was
  // one. A plain optional could not tell "not answered yet" from "done without failure".
  features->setEnabled("restaurant", false, [&](const std::optional<QString>& failure) { off = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return off.has_value(); }));
  // Opened again so that the sale could close it: only then does finding it still open prove that
  // it was left alone. The refused cart still holds the line of 100 that is sold next.
  database().executor().execute("UPDATE table_tabs SET status = 'open' WHERE id = 'tab-10'");
  sell("cash", 100);
  const auto plain = sql::selectOne(database(), database().sales(), "WHERE id <> ?", {sale.id}).value();
  EXPECT_EQ(plain.consumptionType, std::nullopt);
  EXPECT_EQ(plain.diningTable, std::nullopt);
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = 'tab-10'"), "open");
  EXPECT_EQ(floor.tickets.size(), 1u);
}

TEST_P(PosRestaurantTest, LinesTheKitchenDidNotGetStayToSendAndTheCashierIsWarned) {
  pos->setTable(floor.diningTables.front());
  tap("a");
  tap("b");
  // The floor reports the drinks as missed. Holding still succeeds: the bill is saved, a success
  // is shown for the dish and a warning for the drink, each counting its own line.
  floor.missedCategories = {"boissons"};
  ASSERT_TRUE(hold());
  ASSERT_EQ(floor.saved.size(), 1u);
  EXPECT_TRUE(floor.saved[0].lines[0].sent);
  EXPECT_FALSE(floor.saved[0].lines[1].sent) << "the drink did not reach the bar";
  EXPECT_EQ(successes.back().second, "\u2068Terrasse 3\u2069 : 1 article(s) envoyé(s) en cuisine.");
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Cuisine"),
                                            QStringLiteral("\u2068Terrasse 3\u2069 : 1 article(s) non envoyé(s) en cuisine. "
                                                           "Imprimante(s) en échec : Bar.")));

  // Without any station nothing is marked sent either.
  floor.hasStations = false;
  tap("a");
  ASSERT_TRUE(hold());
  // Saved as not sent, so the line is still to go to the kitchen when the bill is next held.
  EXPECT_FALSE(floor.saved.back().lines[0].sent);
}

TEST_P(PosRestaurantTest, ABillPaidOnAnotherTillKeepsTheNewLinesInTheCart) {
  open(RecordingFloor::bill("tab-7", PosSession::eatIn, {{"a", 2, 100, true}}, "t3"));
  tap("b");
  // Closed after it was loaded, so the cart does not know yet and finds out only when it saves.
  floor.closedTabs = {"tab-7"};
  // By the time saving is refused, the b has already gone to the kitchen. This is why the line
  // stays in the cart but is marked as sent.
  EXPECT_FALSE(hold());
  EXPECT_TRUE(floor.saved.empty());
  EXPECT_EQ(lastFailure().first, "Note déjà réglée");
  ASSERT_EQ(pos->cartItems().size(), 2u) << "nothing the cashier added is lost";
  EXPECT_TRUE(pos->cartItems()[1].sentToKitchen) << "the kitchen has the new line";
  // The link to the closed bill is dropped. Kept, it would have the next attempt refused in the
  // same way.
  EXPECT_EQ(pos->active().tabId, std::nullopt);

  // Held again, the cart opens a bill of its own without sending the line twice.
  ASSERT_TRUE(hold());
  // Still the ticket of the refused attempt: the second one had nothing left to send.
  EXPECT_EQ(floor.tickets.size(), 1u);
  ASSERT_EQ(floor.saved.size(), 1u);
  // A new id from the recording floor, not the closed "tab-7". It takes both lines, including the
  // one first loaded from the old bill.
  EXPECT_EQ(floor.saved[0].tabId, "tab-1");
  EXPECT_EQ(floor.saved[0].lines.size(), 2u);
}

ZIVORA_ON_BOTH_ENGINES(PosRestaurantTest);

// The till holds its orders on the restaurant floor's repository, over a connection whose commits
// the test can cut, and prints kitchen tickets to the recording printer.
class KitchenMarksTest : public PosRestaurantTest {
 protected:
  void SetUp() override {
    PosRestaurantTest::SetUp();
    if (HasFatalFailure()) return;
    // Fills `executor_` as well, the handle through which the test makes a commit of this service
    // fail.
    cut_ = test::serviceWithCuts(store(), executor_);
    ASSERT_TRUE(cut_);
    restaurant_ = std::make_unique<app::RestaurantRepository>(*cut_, *printer, [] { return std::optional<QString>(); });
    restaurant_->saveKitchenPrinter(std::nullopt, "Cuisine", "cuisine-80", {"plats"});
    // Replaces the till made by the base fixture, so that holding an order goes through the
    // connection that can be cut.
    pos = makeTill(*cut_, nullptr, nullptr, restaurant_.get());
  }
  // The till goes first so that it starts nothing new, then work still running is waited for, as
  // it may use the repository or its service. The repository goes before the service it refers to.
  void TearDown() override {
    pos.reset();
    databaseThreads().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    restaurant_.reset();
    cut_.reset();
    PosRestaurantTest::TearDown();
  }

  std::shared_ptr<test::CommitFaultExecutor> executor_;
  std::unique_ptr<DatabaseService> cut_;
  std::unique_ptr<app::RestaurantRepository> restaurant_;
};

TEST_P(KitchenMarksTest, DishesTheKitchenGotStaySentWhenTheBillIsNotSaved) {
  tap("a");
  tap("a");
  // Fails one commit, before it takes effect: the bill is rolled back whole, and the second
  // attempt below succeeds without anything being disarmed.
  executor_->arm(test::CommitFaultExecutor::Fault::BeforeCommit);
  EXPECT_FALSE(hold());
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Commande non gardée"),
                                          QStringLiteral("La note n’a pas été enregistrée. Vérifiez la connexion "
                                                         "puis réessayez.")));
  // The ticket was printed before the bill was written, and paper cannot be rolled back. The cart
  // therefore has to remember that the line was sent even though no bill exists.
  EXPECT_EQ(rawPrinter.jobs().size(), 1u) << "the kitchen's ticket";
  EXPECT_EQ(count("table_tabs"), 0);
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_EQ(pos->cartItems()[0].quantity, 2);
  EXPECT_TRUE(pos->cartItems()[0].sentToKitchen) << "the kitchen has the ticket";

  // The mark kept in the cart does its work here: the bill is saved with the line as sent and the
  // job count does not move.
  ASSERT_TRUE(hold());
  EXPECT_EQ(rawPrinter.jobs().size(), 1u) << "not printed twice";
  EXPECT_EQ(count("table_tabs"), 1);
  EXPECT_EQ(text("SELECT product_name FROM table_tab_items WHERE sent_to_kitchen = ?", {true}), "Produit a");
}

ZIVORA_ON_BOTH_ENGINES(KitchenMarksTest);

// Empty on purpose: the parent is instantiated on both engines, while this name lets the race be
// instantiated on PostgreSQL alone.
class PosBillRaceTest : public PosRestaurantTest {};

TEST_P(PosBillRaceTest, TwoTillsPayingOneBillAtOnceMakeOneSale) {
  // A connection of its own for the second till. Declared before the till that uses it, so it is
  // destroyed after it.
  DatabaseService secondDatabase(store());
  ASSERT_EQ(secondDatabase.initDb(), std::nullopt);
  const std::unique_ptr<PosController> second = makeTill(secondDatabase);
  const app::TabView bill = storedBill("tab-race", {{"a", 3, 100, true}});
  // Both tills load the bill before either pays, so each one believes it open, at 3 x 100 = 300.
  for (PosController* till : {pos.get(), second.get()}) {
    till->openTab(bill.tab.id);
    settle();
    ASSERT_EQ(till->active().total(), 300);
  }

  // The two payments are started back to back, with no wait or settling between them, so that they
  // can overlap.
  pos->completeSale("cash", std::nullopt, false, 300);
  second->completeSale("cash", std::nullopt, false, 300);
  // Both tills report into the same two lists. Which one wins is not known, so the wait is for two
  // answers of any kind.
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() + failures.size() == 2; }));
  settle();

  EXPECT_EQ(successes.size(), 1u);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, "Vente non enregistrée");
  EXPECT_EQ(count("sales"), 1);
  EXPECT_EQ(count("sale_items"), 1);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM sync_queue WHERE action = 'sale'"), 1);
  // Three taken once leave 97; a second sale would have left 94.
  EXPECT_EQ(stockOf("a"), 97);
  EXPECT_EQ(text("SELECT sale_id FROM table_tabs WHERE id = 'tab-race'"), onlySale()->id);
  // Exactly one cart is still busy, whichever till lost.
  EXPECT_NE(pos->active().isBusy(), second->active().isBusy()) << "the till refused keeps its cart";
  // The second till and its database are locals, destroyed at the end of this body, so work still
  // in the pool has to finish first.
  QThreadPool::globalInstance()->waitForDone();
}

INSTANTIATE_TEST_SUITE_P(Engines, PosBillRaceTest, ::testing::Values(testing::Engine::Postgres), testing::engineName);

}  // namespace
}  // namespace zivora
