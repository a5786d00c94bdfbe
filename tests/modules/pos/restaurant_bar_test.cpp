// The restaurant bar and its buttons at the till: eat-in or take-away, pager, table picker, open bills loaded or
// cancelled; and a table's sale end to end over a floor that stores its bills in the database and prints one kitchen
// ticket per station: sent to the kitchen, loaded back, paid (the bill closed), then taken back by its reference.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QVBoxLayout>

#include "core/printing/kitchen_ticket.h"
#include "core/services/shop_features.h"
#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/return_lookup.h"
#include "modules/pos/views/open_tabs_dialog.h"
#include "modules/pos/views/restaurant_actions.h"
#include "modules/pos/views/restaurant_bar.h"
#include "modules/pos/views/return_lookup_dialog.h"
#include "modules/pos/views/table_picker_dialog.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::PosSession;
using test::RecordingFloor;

// The till's cart panel as far as the restaurant goes: the bar above, the buttons below.
struct RestaurantPanel {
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

class RestaurantBarTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    add({.id = "a", .price = 100, .category = "plats"});
    loadProducts();
    floor.diningTables = {DiningTable{.id = "t1", .name = "Salle 1", .seats = 2},
                          DiningTable{.id = "t3", .name = "Terrasse 3", .seats = 6}};
  }
  void TearDown() override {
    panel.reset();
    test::releaseScreens();
    PosTest::TearDown();
  }
  void showPanel() {
    panel = std::make_unique<RestaurantPanel>(*pos, *features, board);
    test::showActive(panel->window);
  }

  app::FloorBoard board{floor};
  std::unique_ptr<RestaurantPanel> panel;
};

TEST_P(RestaurantBarTest, TheBarEditsTheActiveCartsServiceTableAndPager) {
  showPanel();
  EXPECT_FALSE(panel->bar->isVisible()) << "nothing while the restaurant module is off";
  EXPECT_FALSE(panel->actions->isVisible());
  enable("restaurant");
  ASSERT_TRUE(test::waitUntil([&] { return panel->bar->isVisible() && panel->actions->isVisible(); }));
  EXPECT_FALSE(test::button(panel->window, "Envoyer en cuisine")->isEnabled()) << "an empty cart sends nothing";

  test::tap(test::button(panel->window, "À emporter"));
  EXPECT_EQ(pos->active().consumptionType, PosSession::takeaway);
  QLineEdit* pager = panel->window.findChild<QLineEdit*>();
  ASSERT_TRUE(pager->isVisible());
  EXPECT_FALSE(test::button(panel->window, "Choisir la table")->isVisible());
  pager->setFocus();
  pager->insert(" 12 ");
  EXPECT_EQ(pos->active().pagerNumber, "12");
  pos->switchSession(1);
  EXPECT_EQ(pager->text(), "") << "another cart, another pager";
  EXPECT_FALSE(pager->isVisible()) << "a new cart is eaten in";
  pos->switchSession(0);
  EXPECT_EQ(pager->text().trimmed(), "12");

  test::tap(test::button(panel->window, "Sur place"));
  test::tap(test::button(panel->window, "Choisir la table"));
  auto* picker = test::modalDialog<app::TablePickerDialog>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*picker, "Terrasse 3") != nullptr; }));
  EXPECT_EQ(test::button(*picker, "Salle 1")->text(), "Salle 1\nLibre · 2 places");
  test::tap(test::button(*picker, "Terrasse 3"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().table.has_value(); }));
  EXPECT_EQ(pos->active().table->id, "t3");
  EXPECT_NE(test::button(panel->window, "Terrasse 3"), nullptr);
  EXPECT_FALSE(test::shows(panel->window, "Note ouverte"));

  // An occupied table answers its bill, which is loaded with its badge.
  floor.open = {RecordingFloor::bill("tab-9", PosSession::eatIn, {{"a", 2, 100, true}}, "t1")};
  floor.open[0].tab.diningTable = "Salle 1";
  test::tap(test::button(panel->window, "Terrasse 3"));
  picker = test::modalDialog<app::TablePickerDialog>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*picker, "Salle 1") != nullptr; }));
  EXPECT_TRUE(test::button(*picker, "Salle 1")->text().startsWith("Salle 1\n200 DA · "));
  test::tap(test::button(*picker, "Salle 1"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().tabId == "tab-9" && !pos->isLocked(0); }));
  EXPECT_TRUE(test::shows(panel->window, "Note ouverte"));
  EXPECT_EQ(pos->active().table->name, "Salle 1");
}

TEST_P(RestaurantBarTest, SendingWithoutTableAsksForOneAndOpenBillsAreLoadedOrCancelled) {
  enable("restaurant");
  showPanel();
  tap("a");
  ASSERT_TRUE(test::button(panel->window, "Envoyer en cuisine")->isEnabled());

  // Closing the picker sends nothing; a table chosen there sends the order.
  test::tap(test::button(panel->window, "Envoyer en cuisine"));
  auto* picker = test::modalDialog<app::TablePickerDialog>();
  ASSERT_NE(picker, nullptr);
  test::tap(test::button(*picker, "Fermer"));
  settle();
  EXPECT_TRUE(floor.tickets.empty());
  EXPECT_TRUE(pos->active().isBusy());
  test::tap(test::button(panel->window, "Envoyer en cuisine"));
  picker = test::modalDialog<app::TablePickerDialog>();
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*picker, "Salle 1") != nullptr; }));
  test::tap(test::button(*picker, "Salle 1"));
  ASSERT_TRUE(test::waitUntil([&] { return !successes.empty(); }));
  EXPECT_EQ(successes.back().second, "Salle 1 : 1 article(s) envoyé(s) en cuisine.");
  ASSERT_EQ(floor.tickets.size(), 1u);
  EXPECT_EQ(floor.tickets[0].header, "SALLE 1");

  floor.open = {RecordingFloor::bill("tab-1", PosSession::takeaway, {{"a", 1, 100, true}, {"a", 2, 100, true}}, {}, "7"),
                RecordingFloor::bill("tab-2", PosSession::eatIn, {}, "t1")};
  floor.open[0].tab.openedBy = "Samia";
  floor.open[1].tab.diningTable = "Salle 1";
  test::tap(test::button(panel->window, "Notes ouvertes"));
  auto* bills = test::modalDialog<app::OpenTabsDialog>();
  ASSERT_NE(bills, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*bills, "Notes ouvertes (2)"); }));
  EXPECT_TRUE(test::shows(*bills, "À emporter · bipeur 7"));
  EXPECT_TRUE(test::shows(*bills, "2 article(s) · ouverte depuis 0 min · Samia"));
  EXPECT_TRUE(test::shows(*bills, "300 DA"));

  // Cancelling asks first; "Non" keeps the bill.
  QList<QAbstractButton*> cancels;
  for (QAbstractButton* candidate : bills->findChildren<QAbstractButton*>()) {
    if (candidate->accessibleName() == "Annuler la note") cancels << candidate;
  }
  ASSERT_EQ(cancels.size(), 2);
  test::tap(cancels[1]);
  auto* question = test::modalDialog<QMessageBox>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->informativeText(), "Salle 1 · 0 DA. Rien ne sera encaissé.");
  test::tap(test::button(*question, "Non"));
  settle();
  EXPECT_EQ(floor.open.size(), 2u);
  test::tap(cancels[1]);
  question = test::modalDialog<QMessageBox>();
  test::tap(test::button(*question, "Annuler la note"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*bills, "Notes ouvertes (1)"); }));
  EXPECT_EQ(floor.open.size(), 1u);

  test::tap(test::button(*bills, "À emporter · bipeur 7"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().tabId == "tab-1" && !pos->isLocked(pos->activeIndex()); }));
  EXPECT_EQ(pos->active().pagerNumber, "7");
  EXPECT_EQ(pos->active().total(), 300);
  EXPECT_TRUE(panel->window.findChild<QLineEdit*>()->isVisible());
  EXPECT_EQ(panel->window.findChild<QLineEdit*>()->text(), "7");
}

// The restaurant floor of the sale below: its bills in the database, where the sale closes them, and one ticket per
// station printed through the till's printer. A station without categories takes the lines no other station claims.
class StationFloor : public app::RestaurantFloor {
 public:
  struct Station {
    QString name;
    QString printer;
    QStringList categories;
  };

  StationFloor(DatabaseService& database, printing::ReceiptPrinter& printer, std::vector<Station> stations)
      : database_(database), printer_(printer), stations_(std::move(stations)) {}

  std::vector<DiningTable> tables(bool) const override {
    const auto db = database_.db();
    return sql::select(*db, db->diningTables(), "ORDER BY name");
  }
  QString saveTab(const QString& consumptionType, const std::vector<app::TabLine>& lines,
                  const std::optional<QString>& pagerNumber, const std::optional<QString>& tabId,
                  const std::optional<DiningTable>& table) override {
    const auto db = database_.db();
    const QString id = tabId.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
    TableTabsCompanion row = TableTabsCompanion::insert({.id = id, .openedAt = QDateTime::currentDateTime()});
    row.tableId = table ? std::optional(table->id) : std::nullopt;
    row.diningTable = table ? std::optional(table->name) : std::nullopt;
    row.consumptionType = consumptionType;
    row.pagerNumber = pagerNumber;
    if (!tabId) sql::insert(*db, db->tableTabs(), row);
    sql::deleteWhere(*db, db->tableTabItems(), "tab_id = ?", {id});
    int n = 0;
    for (const app::TabLine& line : lines) {
      TableTabItemsCompanion item;
      item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
      item.tabId = id;
      item.productId = line.productId;
      item.productName = line.name;
      item.quantity = line.quantity;
      item.unitPrice = line.unitPrice;
      item.sentToKitchen = line.sent;
      item.createdAt = QDateTime::currentDateTime().addMSecs(n++);
      sql::insert(*db, db->tableTabItems(), item);
    }
    return id;
  }
  std::optional<int> sendToKitchen(const QString& header, const std::vector<app::TabLine>& lines,
                                   const QString& serviceMode) override {
    if (stations_.empty() || lines.empty()) return std::nullopt;
    int printed = 0;
    for (const Station& station : stations_) {
      QList<printing::KitchenLine> ticket;
      for (const app::TabLine& line : lines) {
        if (claims(station, line)) ticket.push_back({line.name, int(line.quantity), line.details});
      }
      if (ticket.isEmpty()) continue;
      const QByteArray bytes = printing::KitchenTicket::build(header, ticket, station.name, serviceMode);
      if (printer_.printRaw(station.printer, bytes)) ++printed;
    }
    return printed;
  }
  std::vector<app::TabView> openTabs() const override {
    const auto db = database_.db();
    std::vector<app::TabView> open;
    for (const TableTab& tab : sql::select(*db, db->tableTabs(), "WHERE status = 'open' ORDER BY opened_at")) {
      open.push_back({tab, sql::select(*db, db->tableTabItems(), "WHERE tab_id = ? ORDER BY created_at", {tab.id})});
    }
    return open;
  }
  void cancelTab(const QString& tabId) override {
    database_.db()->executor().run("UPDATE table_tabs SET status = 'cancelled' WHERE id = ?", std::vector<SqlValue>{tabId});
  }
  std::vector<ProductExtra> extras() const override { return {}; }
  QStringList ingredientsOf(const Product&) const override { return {}; }
  std::vector<MenuChoice> componentsOf(const TableTabItem&) const override { return {}; }

 private:
  bool claims(const Station& station, const app::TabLine& line) const {
    if (!station.categories.isEmpty()) return line.category && station.categories.contains(*line.category);
    for (const Station& other : stations_) {
      if (line.category && other.categories.contains(*line.category)) return false;
    }
    return true;
  }

  DatabaseService& database_;
  printing::ReceiptPrinter& printer_;
  std::vector<Station> stations_;
};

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
    add({.id = "pain", .price = 20});
    sql::insert(database(), database().diningTables(), DiningTablesCompanion::insert({.id = "t3", .name = "Terrasse 3"}));
    stations = std::make_unique<StationFloor>(
        service(), *printer,
        std::vector<StationFloor::Station>{{"Cuisine", "cuisine-80", {"plats"}}, {"bar", "bar-58", {"boissons"}},
                                           {"Passe", "passe-80", {}}});
    pos = makeTill(service(), nullptr, nullptr, stations.get());
    loadProducts();
    stationBoard = std::make_unique<app::FloorBoard>(*stations);
    panel = std::make_unique<RestaurantPanel>(*pos, *features, *stationBoard);
    test::showActive(panel->window);
  }
  void TearDown() override {
    panel.reset();
    test::releaseScreens();
    pos.reset();
    PosTest::TearDown();
  }

  // The station's ticket as it would print within the minute of `before` or of now.
  static bool isTicket(const QByteArray& bytes, const QString& header, const QList<printing::KitchenLine>& lines,
                       const QString& station, const QTime& before) {
    for (const QTime& at : {before, QTime::currentTime()}) {
      if (bytes == printing::KitchenTicket::build(header, lines, station, "Sur place", at)) return true;
    }
    return false;
  }

  std::unique_ptr<StationFloor> stations;
  std::unique_ptr<app::FloorBoard> stationBoard;
  std::unique_ptr<RestaurantPanel> panel;
};

TEST_P(RestaurantSaleTest, ATableIsServedPaidAndTakenBackByItsReference) {
  const QTime started = QTime::currentTime();
  test::tap(test::button(panel->window, "Choisir la table"));
  auto* picker = test::modalDialog<app::TablePickerDialog>();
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
  EXPECT_EQ(successes.back(), std::make_pair(QStringLiteral("Commande envoyée"),
                                             QStringLiteral("Terrasse 3 : 3 article(s) envoyé(s) en cuisine.")));
  EXPECT_FALSE(pos->active().isBusy());

  // One ticket per station, each with its own lines, to its own printer.
  std::vector<test::RecordingRawPrinter::Job> jobs = rawPrinter.jobs();
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0].printerName, "cuisine-80");
  EXPECT_TRUE(isTicket(jobs[0].data, "TERRASSE 3", {{"Produit steak", 1, std::nullopt}}, "Cuisine", started));
  EXPECT_EQ(jobs[1].printerName, "bar-58");
  EXPECT_TRUE(isTicket(jobs[1].data, "TERRASSE 3", {{"Produit soda", 2, std::nullopt}}, "bar", started));
  EXPECT_EQ(jobs[2].printerName, "passe-80");
  EXPECT_TRUE(isTicket(jobs[2].data, "TERRASSE 3", {{"Produit pain", 1, std::nullopt}}, "Passe", started));
  EXPECT_TRUE(jobs[0].data.startsWith(QByteArray("\x1B\x40", 2)));
  EXPECT_TRUE(jobs[0].data.endsWith(QByteArray("\x1B\x64\x04\x1D\x56\x00", 6)));

  // Loaded back from the open bills, a coffee added and paid: only the coffee goes, under the ticket number.
  test::tap(test::button(panel->window, "Notes ouvertes"));
  auto* bills = test::modalDialog<app::OpenTabsDialog>();
  ASSERT_NE(bills, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*bills, "Notes ouvertes (1)"); }));
  EXPECT_TRUE(test::shows(*bills, "1\u202F520 DA"));
  test::tap(test::button(*bills, "Terrasse 3"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->active().tabId.has_value() && !pos->isLocked(0); }));
  EXPECT_TRUE(test::shows(panel->window, "Note ouverte"));
  const QString tabId = *pos->active().tabId;
  tap("cafe");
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
  jobs = rawPrinter.jobs();
  ASSERT_EQ(jobs.size(), 4u);
  EXPECT_EQ(jobs[3].printerName, "bar-58");
  EXPECT_TRUE(isTicket(jobs[3].data, "TERRASSE 3", {{"Produit cafe", 1, std::nullopt}}, "bar", started));
  EXPECT_FALSE(test::shows(panel->window, "Note ouverte"));

  // The customer comes back: the ticket is found by its reference typed in lower case and all of it taken back.
  app::ReturnLookup lookup(service(), *pos);
  auto* dialog = new app::ReturnLookupDialog(lookup, &panel->window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  QPointer<app::ReturnLookupDialog> closing = dialog;
  test::type(dialog->findChild<QLineEdit*>(), sale->reference.toLower());
  test::tap(test::button(*dialog, "Rechercher"));
  ASSERT_TRUE(test::waitUntil([&] { return lookup.sale().has_value(); }));
  EXPECT_TRUE(test::shows(*dialog, QStringLiteral("Ticket #%1").arg(sale->ticketNumber)));
  test::tap(test::button(*dialog, "Tout retourner"));
  ASSERT_TRUE(test::waitUntil([&] { return closing.isNull(); }));
  EXPECT_TRUE(test::banners().contains("Retour ajouté: 5 article(s) ajouté(s) au panier"));
  EXPECT_EQ(pos->active().total(), -1600);
  sell("cash", 0);
  const std::vector<Return> returns = sql::select(database(), database().returns());
  ASSERT_EQ(returns.size(), 1u);
  EXPECT_EQ(returns[0].saleId, sale->id);
  EXPECT_EQ(returns[0].total, 1600);
  EXPECT_EQ(rawPrinter.jobs().size(), 4u) << "goods taken back do not go to the kitchen";
}

ZIVORA_ON_BOTH_ENGINES(RestaurantBarTest);
ZIVORA_ON_BOTH_ENGINES(RestaurantSaleTest);

}  // namespace
}  // namespace zivora
