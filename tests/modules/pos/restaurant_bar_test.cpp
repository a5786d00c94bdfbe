// The restaurant bar and its buttons at the till: eat-in or take-away, pager, table picker, open bills loaded or
// cancelled; and a table's sale end to end over the restaurant floor's repository, which prints one kitchen ticket per
// station: sent to the kitchen, loaded back, paid (the bill closed), then taken back by its reference.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QVBoxLayout>

#include "core/database/tab_version.h"
#include "core/printing/kitchen_ticket.h"
#include "core/services/shop_features.h"
#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/return_lookup.h"
#include "modules/pos/views/open_tabs_dialog.h"
#include "modules/pos/views/restaurant_actions.h"
#include "modules/pos/views/restaurant_bar.h"
#include "modules/pos/views/return_lookup_dialog.h"
#include "modules/pos/views/table_picker_dialog.h"
#include "modules/tables/repositories/restaurant_repository.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::PosSession;
using test::RecordingFloor;

// The till's cart panel as far as the restaurant goes: the bar above, the buttons below.
struct RestaurantPanel {
  // The window owns the layout and, as their parent, both widgets, so `bar` and `actions` are
  // plain pointers that live exactly as long as the panel and are never deleted by hand. The till,
  // the features and the board are only borrowed and have to outlive the panel.
  RestaurantPanel(app::PosController& till, ShopFeatures& features, app::FloorBoard& board) {
    window.resize(720, 200);
    auto* layout = new QVBoxLayout(&window);
    bar = new app::RestaurantBar(till, features, &board, &window);
    actions = new app::RestaurantActions(till, features, &board, &window);
    layout->addWidget(bar);
    layout->addStretch();
    layout->addWidget(actions);
  }
  QWidget window;
  app::RestaurantBar* bar;
  app::RestaurantActions* actions;
};

// Drives the widgets against the recording floor, so a test sets the bills it needs in
// `floor.open` and reads what was sent in `floor.tickets`, without a real repository behind them.
class RestaurantBarTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function. Without this check the
    // products would be added to a fixture that is half built.
    if (HasFatalFailure()) return;
    add({.id = "a", .price = 100, .category = "plats"});
    loadProducts();
    floor.diningTables = {DiningTable{.id = "t1", .name = "Salle 1", .seats = 2},
                          DiningTable{.id = "t3", .name = "Terrasse 3", .seats = 6}};
  }
  void TearDown() override {
    // The panel goes first: its widgets refer to the till, the features and the board, and the
    // base TearDown must not run while they are still on screen.
    panel.reset();
    test::releaseScreens();
    PosTest::TearDown();
  }
  // Not part of SetUp, so that each test chooses the order: the first builds the panel and then
  // turns the module on, the second does the reverse.
  void showPanel() {
    panel = std::make_unique<RestaurantPanel>(*pos, *features, board);
    test::showActive(panel->window);
  }

  // Declared before the panel that points to it, so it is also destroyed after it.
  app::FloorBoard board{floor};
  std::unique_ptr<RestaurantPanel> panel;
};

TEST_P(RestaurantBarTest, TheBarEditsTheActiveCartsServiceTableAndPager) {
  showPanel();
  EXPECT_FALSE(panel->bar->isVisible()) << "nothing while the restaurant module is off";
  EXPECT_FALSE(panel->actions->isVisible());
  // The panel is already built and shown here, so both widgets have to react to the module being
  // turned on, not just read its state once.
  enable("restaurant");
  ASSERT_TRUE(test::waitUntil([&] { return panel->bar->isVisible() && panel->actions->isVisible(); }));
  EXPECT_FALSE(test::button(panel->window, "Envoyer en cuisine")->isEnabled()) << "an empty cart sends nothing";

  test::tap(test::button(panel->window, "À emporter"));
  EXPECT_EQ(pos->active().consumptionType, PosSession::takeaway);
  QLineEdit* pager = panel->window.findChild<QLineEdit*>();
  ASSERT_TRUE(pager->isVisible());
  EXPECT_FALSE(test::button(panel->window, "Choisir la table")->isVisible());
  pager->setFocus();
  // Typed with spaces around it: the cart keeps the trimmed "12" while the field keeps what was
  // typed, which is why the text is trimmed before it is compared further down.
  pager->insert(" 12 ");
  EXPECT_EQ(pos->active().pagerNumber, "12");
  // Cart 1 is untouched, so it shows the defaults: eaten in, no pager. Going back to cart 0 proves
  // that the field follows the cart and did not wipe the number on the way.
  pos->switchSession(1);
  EXPECT_EQ(pager->text(), "") << "another cart, another pager";
  EXPECT_FALSE(pager->isVisible()) << "a new cart is eaten in";
  pos->switchSession(0);
  EXPECT_EQ(pager->text().trimmed(), "12");

  test::tap(test::button(panel->window, "Sur place"));
  test::tap(test::button(panel->window, "Choisir la table"));
  auto* picker = test::topDialog<app::TablePickerDialog>();
  ASSERT_NE(picker, nullptr);
  // The tables may arrive after the dialog opens, so its buttons are waited for before one is
  // tapped.
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*picker, "Terrasse 3") != nullptr; }));
  // Found by a longer label than the text it shows: the state and the seats (2, from SetUp) are
  // spoken but not written on the button.
  EXPECT_EQ(test::button(*picker, "Salle 1, Libre · 2 places")->text(), "Salle 1");
  test::tap(test::button(*picker, "Terrasse 3"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().table.has_value(); }));
  EXPECT_EQ(pos->active().table->id, "t3");
  // The button that read "Choisir la table" now bears the table's name; tapping it opens the
  // picker again, as done below.
  EXPECT_NE(test::button(panel->window, "Terrasse 3"), nullptr);
  EXPECT_FALSE(test::shows(panel->window, "Note ouverte"));

  // An occupied table answers its bill, which is loaded with its badge.
  floor.open = {RecordingFloor::bill("tab-9", PosSession::eatIn, {{"a", 2, 100, true}}, "t1")};
  // The bill was built with the table's id alone, so the name it displays is set by hand.
  floor.open[0].tab.diningTable = "Salle 1";
  test::tap(test::button(panel->window, "Terrasse 3"));
  picker = test::topDialog<app::TablePickerDialog>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*picker, "Salle 1") != nullptr; }));
  // The amount is the bill's own: 2 x 100 = 200 DA, in place of the "Libre" a free table shows.
  EXPECT_TRUE(test::button(*picker, "Salle 1")->accessibleName().startsWith("Salle 1, 200 DA · "));
  test::tap(test::button(*picker, "Salle 1"));
  // Having the bill's id is not enough: the wait also covers the cart's lock, so the checks below
  // read a cart that has finished loading.
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().tabId == "tab-9" && !pos->isLocked(0); }));
  EXPECT_TRUE(test::shows(panel->window, "Note ouverte"));
  // The cart stood at Terrasse 3, and the loaded bill moves it to its own table.
  EXPECT_EQ(pos->active().table->name, "Salle 1");
}

TEST_P(RestaurantBarTest, SendingWithoutTableAsksForOneAndOpenBillsAreLoadedOrCancelled) {
  enable("restaurant");
  showPanel();
  tap("a");
  ASSERT_TRUE(test::button(panel->window, "Envoyer en cuisine")->isEnabled());

  // Closing the picker sends nothing; a table chosen there sends the order.
  test::tap(test::button(panel->window, "Envoyer en cuisine"));
  auto* picker = test::topDialog<app::TablePickerDialog>();
  ASSERT_NE(picker, nullptr);
  test::tap(test::button(*picker, "Fermer"));
  // Nothing is expected to happen, so pending work is left to finish first; an empty list read too
  // early would prove nothing.
  settle();
  EXPECT_TRUE(floor.tickets.empty());
  EXPECT_TRUE(pos->active().isBusy());
  // The closed picker left no table behind, so sending asks again. Tapping a table in this second
  // picker is enough: the button is not pressed a third time.
  test::tap(test::button(panel->window, "Envoyer en cuisine"));
  picker = test::topDialog<app::TablePickerDialog>();
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*picker, "Salle 1") != nullptr; }));
  test::tap(test::button(*picker, "Salle 1"));
  ASSERT_TRUE(test::waitUntil([&] { return !successes.empty(); }));
  // The table's name stands between the Unicode isolate marks U+2068 and U+2069, which keep a name
  // written right to left from reordering the sentence around it.
  EXPECT_EQ(successes.back().second, "\u2068Salle 1\u2069 : 1 article(s) envoyé(s) en cuisine.");
  ASSERT_EQ(floor.tickets.size(), 1u);
  EXPECT_EQ(floor.tickets[0].header, "SALLE 1");

  // Replaces whatever the floor listed before with two known bills: a take-away one with two
  // lines, and an empty one at a table. The title's "(2)" and the amounts below come from these.
  floor.open = {RecordingFloor::bill("tab-1", PosSession::takeaway, {{"a", 1, 100, true}, {"a", 2, 100, true}}, {}, "7"),
                RecordingFloor::bill("tab-2", PosSession::eatIn, {}, "t1")};
  floor.open[0].tab.openedBy = "Samia";
  floor.open[1].tab.diningTable = "Salle 1";
  test::tap(test::button(panel->window, "Notes ouvertes"));
  auto* bills = test::topDialog<app::OpenTabsDialog>();
  ASSERT_NE(bills, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*bills, "Notes ouvertes (2)"); }));
  EXPECT_TRUE(test::shows(*bills, "À emporter · bipeur 7"));
  // Articles are counted by line, not by unit: quantities 1 and 2 make "2 article(s)", though the
  // amount is 3 x 100 = 300 DA.
  EXPECT_TRUE(test::shows(*bills, "2 article(s) · ouverte depuis 0 min · Samia"));
  EXPECT_TRUE(test::shows(*bills, "300 DA"));

  // Cancelling asks first; "Non" keeps the bill.
  QList<QAbstractButton*> cancels;
  // Each row has a button with the same accessible name, so all of them are gathered. They come in
  // the order of the bills, and index 1 is the bill of Salle 1, as the question's text confirms.
  for (QAbstractButton* candidate : bills->findChildren<QAbstractButton*>()) {
    if (candidate->accessibleName() == "Annuler la note") cancels << candidate;
  }
  ASSERT_EQ(cancels.size(), 2);
  test::tap(cancels[1]);
  auto* question = test::topDialog<QMessageBox>();
  ASSERT_NE(question, nullptr);
  // The question names the bill about to go and its amount, 0 DA here because tab-2 has no lines.
  EXPECT_EQ(question->informativeText(), QString::fromUtf16(u"\u2068Salle 1\u2069 · 0 DA. Rien ne sera encaissé."));
  test::tap(test::button(*question, "Non"));
  settle();
  EXPECT_EQ(floor.open.size(), 2u);
  // The same pointer is tapped again, so it relies on the rows staying in place after "Non".
  test::tap(cancels[1]);
  question = test::topDialog<QMessageBox>();
  // The confirming button has the same label as the ones in the rows; searching inside the
  // question alone tells them apart.
  test::tap(test::button(*question, "Annuler la note"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*bills, "Notes ouvertes (1)"); }));
  EXPECT_EQ(floor.open.size(), 1u);

  test::tap(test::button(*bills, "À emporter · bipeur 7"));
  // The cart's index is asked for, not assumed, as loading a bill may change the active cart.
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().tabId == "tab-1" && !pos->isLocked(pos->activeIndex()); }));
  EXPECT_EQ(pos->active().pagerNumber, "7");
  EXPECT_EQ(pos->active().total(), 300);
  EXPECT_TRUE(panel->window.findChild<QLineEdit*>()->isVisible());
  EXPECT_EQ(panel->window.findChild<QLineEdit*>()->text(), "7");
}

// The same panel over the real repository and database, with only the printer recorded, so that
// what reaches each station can be compared byte for byte.
class RestaurantSaleTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    translateBanners();
    enable("restaurant");
    add({.id = "steak", .price = 1200, .category = "plats"});
    add({.id = "soda", .price = 150, .category = "boissons"});
    add({.id = "cafe", .price = 80, .category = "boissons"});
    // Without a category, so no station claims it: it ends up at "Passe", whose list of categories
    // is empty.
    add({.id = "pain", .price = 20});
    restaurant = std::make_unique<app::RestaurantRepository>(service(), *printer,
                                                             [] { return std::optional<QString>("Samia"); });
    // The table is a real row this time, chosen later in the picker by its name.
    restaurant->saveTable(std::nullopt, "Terrasse 3", std::nullopt, 6);
    // The lines of a category no station claims go to the station that claims none.
    restaurant->saveKitchenPrinter(std::nullopt, "Cuisine", "cuisine-80", {"plats"});
    restaurant->saveKitchenPrinter(std::nullopt, "bar", "bar-58", {"boissons"});
    restaurant->saveKitchenPrinter(std::nullopt, "Passe", "passe-80", {});
    // Replaces the fixture's till with one that holds its orders on the real repository. This
    // comes before the products are loaded and before the panel is built, since both work on the
    // till found in `pos`.
    pos = makeTill(service(), nullptr, nullptr, restaurant.get());
    loadProducts();
    stationBoard = std::make_unique<app::FloorBoard>(*restaurant);
    panel = std::make_unique<RestaurantPanel>(*pos, *features, *stationBoard);
    test::showActive(panel->window);
  }
  // Taken down from the outside in: the panel refers to the till and the board, and the till to
  // the repository, which is a member here and still alive when the till goes.
  void TearDown() override {
    panel.reset();
    test::releaseScreens();
    pos.reset();
    PosTest::TearDown();
  }

  // The station's ticket as it would print within the minute of `before` or of now.
  static bool isTicket(const QByteArray& bytes, const QString& header, const QList<printing::KitchenLine>& lines,
                       const QString& station, const QTime& before) {
    // The ticket carries the time of printing, which the test cannot know exactly. Started at
    // 12:00 and printed at 12:01, it differs from the ticket built for `before` but equals the one
    // built for now.
    for (const QTime& at : {before, QTime::currentTime()}) {
      if (bytes == printing::KitchenTicket::build(header, lines, station, "Sur place", at)) return true;
    }
    return false;
  }

  std::unique_ptr<app::RestaurantRepository> restaurant;
  std::unique_ptr<app::FloorBoard> stationBoard;
  std::unique_ptr<RestaurantPanel> panel;
};

TEST_P(RestaurantSaleTest, ATableIsServedPaidAndTakenBackByItsReference) {
  // Read before anything is sent, so it can serve as the early bound for each ticket compared
  // below.
  const QTime started = QTime::currentTime();
  test::tap(test::button(panel->window, "Choisir la table"));
  auto* picker = test::topDialog<app::TablePickerDialog>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*picker, "Terrasse 3") != nullptr; }));
  test::tap(test::button(*picker, "Terrasse 3"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().table.has_value(); }));
  tap("steak");
  tap("soda");
  tap("soda");
  tap("pain");
  test::tap(test::button(panel->window, "Envoyer en cuisine"));
  ASSERT_TRUE(test::waitUntil([&] { return !successes.empty(); }));
  // Three articles for four taps: the two sodas share one line, and lines are what is counted.
  EXPECT_EQ(successes.back(), std::make_pair(QStringLiteral("Commande envoyée"),
                                             QStringLiteral("\u2068Terrasse 3\u2069 : 3 article(s) envoyé(s) en cuisine.")));
  EXPECT_FALSE(pos->active().isBusy());

  // One ticket per station, each with its own lines, to its own printer.
  const auto byPrinter = [this] {
    // A map sorts its keys, so the list of printers compared below does not depend on which
    // station printed first. It is a snapshot: it has to be taken again after the sale.
    QMap<QString, QByteArrayList> printed;
    for (const test::RecordingRawPrinter::Job& job : rawPrinter.jobs()) printed[job.printerName] << job.data;
    return printed;
  };
  QMap<QString, QByteArrayList> tickets = byPrinter();
  ASSERT_EQ(tickets.keys(), QStringList({"bar-58", "cuisine-80", "passe-80"}));
  ASSERT_EQ(tickets["cuisine-80"].size(), 1);
  EXPECT_TRUE(isTicket(tickets["cuisine-80"][0], "TERRASSE 3", {{"Produit steak", 1, std::nullopt}}, "Cuisine", started));
  // `value(0)` answers an empty array when the station printed nothing, so a missing ticket fails
  // the check instead of reading past the end of the list.
  EXPECT_TRUE(isTicket(tickets["bar-58"].value(0), "TERRASSE 3", {{"Produit soda", 2, std::nullopt}}, "bar", started));
  EXPECT_TRUE(isTicket(tickets["passe-80"].value(0), "TERRASSE 3", {{"Produit pain", 1, std::nullopt}}, "Passe", started));
  EXPECT_TRUE(tickets["cuisine-80"][0].startsWith(QByteArray("\x1B\x40", 2)));
  // The length is given because the sequence ends in a zero byte, which would be dropped if the
  // text were measured up to its terminator.
  EXPECT_TRUE(tickets["cuisine-80"][0].endsWith(QByteArray("\x1B\x64\x04\x1D\x56\x00", 6)));

  // Loaded back from the open bills, a coffee added and paid: only the coffee goes, under the ticket number.
  test::tap(test::button(panel->window, "Notes ouvertes"));
  auto* bills = test::topDialog<app::OpenTabsDialog>();
  ASSERT_NE(bills, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*bills, "Notes ouvertes (1)"); }));
  // 1200 + 2 x 150 + 20 = 1520, written with a narrow no-break space between the thousands.
  EXPECT_TRUE(test::shows(*bills, "1\u202F520 DA"));
  test::tap(test::button(*bills, "Terrasse 3"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().tabId.has_value() && !pos->isLocked(0); }));
  EXPECT_TRUE(test::shows(panel->window, "Note ouverte"));
  // Copied now, because the cart lets go of the bill once it is paid and the row is still to be
  // read afterwards.
  const QString tabId = *pos->active().tabId;
  tap("cafe");
  // The coffee brings the bill to 1520 + 80 = 1600. More is handed over, so the total checked
  // below cannot be mistaken for the cash received.
  sell("cash", 2000);
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale.has_value());
  EXPECT_EQ(sale->total, 1600);
  EXPECT_EQ(sale->diningTable, "Terrasse 3");
  EXPECT_EQ(sale->consumptionType, PosSession::eatIn);
  const std::optional<TableTab> bill = sql::selectOne(database(), database().tableTabs(), "WHERE id = ?", {tabId});
  ASSERT_TRUE(bill.has_value());
  EXPECT_EQ(bill->status, "paid");
  EXPECT_EQ(bill->saleId, sale->id);
  tickets = byPrinter();
  ASSERT_EQ(tickets["bar-58"].size(), 2) << "only the coffee, at the bar";
  // The kitchen and the pass still have one ticket each: the steak and the bread were loaded back
  // as sent.
  EXPECT_EQ(tickets["cuisine-80"].size() + tickets["passe-80"].size(), 2);
  EXPECT_TRUE(isTicket(tickets["bar-58"][1], "TERRASSE 3", {{"Produit cafe", 1, std::nullopt}}, "bar", started));
  EXPECT_FALSE(test::shows(panel->window, "Note ouverte"));

  // The customer comes back: the ticket is found by its reference typed in lower case and all of it taken back.
  app::ReturnLookup lookup(service(), *pos);
  auto* dialog = new app::ReturnLookupDialog(lookup, &panel->window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  // Becomes null when the dialog is destroyed, and the dialog destroys itself on closing, so
  // waiting for null is waiting for it to close. `dialog` itself must not be used after that.
  QPointer<app::ReturnLookupDialog> closing = dialog;
  test::type(dialog->findChild<QLineEdit*>(), sale->reference.toLower());
  test::tap(test::button(*dialog, "Rechercher"));
  ASSERT_TRUE(test::waitUntil([&] { return lookup.sale().has_value(); }));
  EXPECT_TRUE(test::shows(*dialog, QStringLiteral("Ticket #%1").arg(sale->ticketNumber)));
  test::tap(test::button(*dialog, "Tout retourner"));
  ASSERT_TRUE(test::waitUntil([&] { return closing.isNull(); }));
  // Units are counted here, not lines: 1 steak, 2 sodas, 1 bread and 1 coffee make 5.
  EXPECT_TRUE(test::banners().contains("Retour ajouté: 5 article(s) ajouté(s) au panier"));
  EXPECT_EQ(pos->active().total(), -1600);
  // The cart stands at -1600, so the customer hands over nothing. The return is then stored with a
  // positive total.
  sell("cash", 0);
  const std::vector<Return> returns = sql::select(database(), database().returns());
  ASSERT_EQ(returns.size(), 1u);
  EXPECT_EQ(returns[0].saleId, sale->id);
  EXPECT_EQ(returns[0].total, 1600);
  // Three from the first order and one for the coffee.
  EXPECT_EQ(rawPrinter.jobs().size(), 4u) << "goods taken back do not go to the kitchen";
}

// The open bills listed at this till; another till adds a dessert to one: cancelling it from the list loaded before
// leaves it open, says why and lists it again.
TEST_P(RestaurantSaleTest, ABillAddedToOnAnotherTillIsNotCancelledFromTheOldList) {
  // No bill id is passed, so a new bill is opened; its id is answered and used by the other till
  // below.
  const QString id = restaurant->saveTab("table", {{.productId = "steak", .name = "Produit steak", .quantity = 1, .unitPrice = 1200}},
                                         std::nullopt, std::nullopt, {}, std::nullopt);
  QStringList told;
  QObject::connect(stationBoard.get(), &app::FloorBoard::failed, stationBoard.get(),
                   [&](const QString&, const QString& message) { told << message; });
  stationBoard->load();
  ASSERT_TRUE(test::waitUntil([&] { return stationBoard->isLoaded() && stationBoard->openTabs().size() == 1; }));
  // A copy of the bill with one line, kept on purpose while the other till changes the stored one.
  const app::TabView listed = stationBoard->openTabs().front();

  // A second service on the same store, with its own repository, plays the other till.
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  app::RestaurantRepository there(otherTill, *printer, [] { return std::optional<QString>("Karim"); });
  const std::vector<app::TabLine> more = {{.productId = "steak", .name = "Produit steak", .quantity = 1, .unitPrice = 1200},
                                          {.productId = "cafe", .name = "Produit cafe", .quantity = 1, .unitPrice = 80}};
  // The version passed is that of the bill as listed, still current at this point, so this save is
  // accepted. From then on the same version is out of date, which is what gets the cancellation
  // refused.
  there.saveTab("table", more, std::nullopt, id, TabVersion::of(listed.items), std::nullopt);

  stationBoard->cancel(listed);
  ASSERT_TRUE(test::waitUntil([&] { return !told.isEmpty(); }));
  EXPECT_EQ(told, QStringList{"Cette note a été modifiée sur une autre caisse : rien n’a été enregistré. Elle n’a pas "
                              "été annulée."});
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {id}), "open");
  // Two items, the steak and the coffee, can only come from a fresh reading: the list loaded first
  // had one.
  ASSERT_TRUE(test::waitUntil([&] {
    return stationBoard->isLoaded() && stationBoard->openTabs().size() == 1 && stationBoard->openTabs()[0].items.size() == 2;
  })) << "the list is read again";
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so a new fixture
// class needs a line of its own here.
ZIVORA_ON_BOTH_ENGINES(RestaurantBarTest);
ZIVORA_ON_BOTH_ENGINES(RestaurantSaleTest);

}  // namespace
}  // namespace zivora
