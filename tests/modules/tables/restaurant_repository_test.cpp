// The restaurant floor's storage on both engines: bills saved whole and refused once paid, cancelled only as listed,
// kitchen stations and their tickets, tables, extras and the decoding of what the till stored.
#include <gtest/gtest.h>

#include "core/database/tab_changed.h"
#include "core/database/tab_not_open.h"
#include "core/printing/kitchen_ticket.h"
#include "modules/tables/repositories/kitchen_routing.h"
#include "tables_fixture.h"

namespace zivora {
namespace {

using app::KitchenRouting;
using app::TabLine;
using app::TabView;

// Checks how an order is split over stations, how a bill totals and titles itself, and how bills,
// tables, extras and stations are stored. The first two tests need only plain values; the others
// write through the repository to the fixture's database, with tickets going to its recorder. A
// bill is mostly followed through its id and version: saveTab returns the id, versionOf reads the
// version of its lines, and a later save, sale or cancellation hands that version back. A
// station's name doubles as its id here, so expected results can be keyed by name.
KitchenPrinter station(const char* name, const char* categoryIds) {
  return {.id = name, .name = name, .printerName = QStringLiteral("q-") + name, .categoryIds = categoryIds};
}

// For each station (by name) the names of its lines; "-" for the lines no station takes.
QMap<QString, QStringList> routing(const std::vector<KitchenPrinter>& stations, const std::vector<TabLine>& lines) {
  // Keys appear only when a line is added, so a station that gets nothing is absent from the map,
  // and "-" is absent when every line is claimed.
  QMap<QString, QStringList> routed;
  // Routing answers with positions in `lines`, not copies, so the same vector must be used to turn
  // them back into names.
  const auto stationLines = KitchenRouting::route(stations, lines);
  for (const auto& entry : stationLines) {
    for (size_t line : entry.lines) routed[entry.station.name] << lines[line].name;
  }
  for (size_t line : KitchenRouting::unclaimed(stationLines, lines.size())) routed[QStringLiteral("-")] << lines[line].name;
  return routed;
}

TEST(KitchenRoutingTest, EachLineGoesToTheStationsOfItsCategoryOrToThoseTakingTheRest) {
  // The last line has no category at all, so only a station taking the rest can claim it.
  const std::vector<TabLine> order = {{.name = "a", .category = "A"}, {.name = "b", .category = "B"},
                                      {.name = "c", .category = "C"}, {.name = "d", .category = "D"},
                                      {.name = "none"}};
  using Routed = QMap<QString, QStringList>;
  // The rest means lines whose category no station lists, not lines still left over: two such
  // stations both print all five. A category listed by two stations is likewise printed by both,
  // as "a" is by Cuisine and Pizza. Text that cannot be parsed counts as an empty list, while
  // [3,"C",null] still lists "C" and so does not take the rest.
  const struct {
    const char* what;
    std::vector<KitchenPrinter> stations;
    Routed routed;
  } cases[] = {
      {"kitchen, bar and a station for the rest",
       {station("Cuisine", R"(["A","B"])"), station("Bar", R"(["C"])"), station("Reste", "[]")},
       {{"Cuisine", {"a", "b"}}, {"Bar", {"c"}}, {"Reste", {"d", "none"}}}},
      {"every station lists categories",
       {station("Cuisine", R"(["A","B"])"), station("Bar", R"(["C"])")},
       {{"Cuisine", {"a", "b"}}, {"Bar", {"c"}}, {"-", {"d", "none"}}}},
      {"two stations take the rest", {station("Un", "[]"), station("Deux", "[]")},
       {{"Un", {"a", "b", "c", "d", "none"}}, {"Deux", {"a", "b", "c", "d", "none"}}}},
      {"a category listed twice", {station("Cuisine", R"(["A"])"), station("Pizza", R"(["A","x"])")},
       {{"Cuisine", {"a"}}, {"Pizza", {"a"}}, {"-", {"b", "c", "d", "none"}}}},
      {"unreadable categories take the rest", {station("Bar", R"(["C"])"), station("Vieux", "{oops")},
       {{"Bar", {"c"}}, {"Vieux", {"a", "b", "d", "none"}}}},
      {"non-text ids are skipped", {station("Bar", R"([3,"C",null])")}, {{"Bar", {"c"}}, {"-", {"a", "b", "d", "none"}}}},
  };
  // The comparison also covers the order of lines within a station, which must follow the order as
  // typed.
  for (const auto& c : cases) EXPECT_EQ(routing(c.stations, order), c.routed) << c.what;
}

TEST(TabViewTest, TotalsAndTitles) {
  const auto bill = [](std::vector<std::pair<qint64, double>> lines) {
    TabView view;
    for (const auto& [quantity, price] : lines) view.items.push_back({.quantity = quantity, .unitPrice = price});
    return view;
  };
  // Totals are compared exactly, not approximately: 2 × 350 + 120 gives 820, and ten at 0.1 must
  // give 1, which adding 0.1 ten times in a double would miss.
  const struct {
    std::vector<std::pair<qint64, double>> lines;
    double total;
  } totals[] = {{{{2, 350}, {1, 120}}, 820}, {{}, 0}, {{{10, 0.1}}, 1}, {{{3, 4166.67}}, 12500.01}};
  for (const auto& c : totals) EXPECT_EQ(bill(c.lines).total(), c.total);

  // A take-away title adds the pager when there is one; an eat-in title is the table's name, or
  // "Sur place" without a table.
  const struct {
    const char* type;
    std::optional<QString> table;
    std::optional<QString> pager;
    const char* title;
  } titles[] = {{"takeaway", std::nullopt, "12", "À emporter · bipeur 12"}, {"takeaway", std::nullopt, std::nullopt, "À emporter"},
                {"table", "Terrasse 2", std::nullopt, "Terrasse 2"}, {"table", std::nullopt, std::nullopt, "Sur place"}};
  for (const auto& c : titles) {
    TabView view;
    view.tab.consumptionType = c.type;
    view.tab.diningTable = c.table;
    view.tab.pagerNumber = c.pager;
    EXPECT_EQ(view.title(), QString::fromUtf8(c.title));
  }
}

class RestaurantRepositoryTest : public test::TablesTest {};

TEST_P(RestaurantRepositoryTest, ABillIsSavedWholeAndReadBackWithItsLines) {
  // This table is never inserted: the bill takes both the id and the name from the value it is
  // handed.
  const DiningTable terrace{.id = "t2", .name = "Terrasse 2"};
  TabLine menu = tabLine("Menu", 1, 900);
  menu.components = {{.productId = "burger", .quantity = 1}, {.productId = "soda", .quantity = 2}};
  menu.sent = true;
  // No bill id means a new bill, so the version argument is empty.
  const QString id = repository->saveTab("table", {tabLine("Pizza", 2, 350), menu}, std::nullopt, std::nullopt, {}, terrace);
  const TableTab tab = sql::selectOne(database(), database().tableTabs(), "WHERE id = ?", {id}).value();
  EXPECT_EQ(tab.status, "open");
  EXPECT_EQ(tab.covers, 0);
  // The name comes from the callback that the fixture gives the repository.
  EXPECT_EQ(tab.openedBy, "Lina");
  EXPECT_EQ(tab.tableId, "t2");
  EXPECT_EQ(tab.diningTable, "Terrasse 2");
  std::vector<TabView> open = repository->openTabs();
  ASSERT_EQ(open.size(), 1u);
  // 2 × 350 + 1 × 900; the menu's components add nothing to the price.
  EXPECT_EQ(open[0].total(), 1600);
  EXPECT_EQ(open[0].title(), "Terrasse 2");
  ASSERT_EQ(open[0].items.size(), 2u);
  // The two lines are told apart by name, so the checks do not depend on the order they are read
  // in.
  const TableTabItem& stored = open[0].items[1].productName == "Menu" ? open[0].items[1] : open[0].items[0];
  // Components are stored as pairs of product id and quantity; componentsOf below turns the same
  // text back into choices.
  EXPECT_EQ(stored.components, R"([["burger",1],["soda",2]])");
  EXPECT_TRUE(stored.sentToKitchen);
  const auto choices = repository->componentsOf(stored);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[1].productId, "soda");
  EXPECT_EQ(choices[1].quantity, 2);

  // Saved again, without table and as take-away with a pager: every line replaced.
  EXPECT_EQ(repository->saveTab("takeaway", {tabLine("Café", 3, 120)}, "12", id, versionOf(id), std::nullopt), id);
  open = repository->openTabs();
  ASSERT_EQ(open.size(), 1u);
  // Saving without a table clears both the id and the copied name; neither keeps its earlier
  // value.
  EXPECT_EQ(open[0].tab.tableId, std::nullopt);
  EXPECT_EQ(open[0].tab.diningTable, std::nullopt);
  EXPECT_EQ(open[0].title(), "À emporter · bipeur 12");
  EXPECT_EQ(linesOf(id), QStringList{"Café"});
  // Counts the lines of the whole database, so the two replaced lines are really gone and not
  // merely detached from the bill.
  EXPECT_EQ(count("table_tab_items"), 1);

  // A second bill, and one cancelled: only the open ones are listed, oldest first.
  database().executor().execute("UPDATE table_tabs SET opened_at = ? WHERE id = ?",
                                {QDateTime::currentDateTime().addSecs(-60), id});
  // A bill without lines is valid and stays open. The first bill was moved back a minute, so the
  // order of the two does not hang on how finely the clock was stored.
  const QString other = repository->saveTab("table", {}, std::nullopt, std::nullopt, {}, std::nullopt);
  const QString cancelled = repository->saveTab("table", {tabLine("Thé", 1, 80)}, std::nullopt, std::nullopt, {}, terrace);
  // Kept in a variable because both cancellations must carry the same version: the first succeeds,
  // the second finds the bill closed and returns false instead of throwing.
  const QStringList listed = versionOf(cancelled);
  EXPECT_TRUE(repository->cancelTab(cancelled, listed));
  EXPECT_FALSE(repository->cancelTab(cancelled, listed)) << "already cancelled";
  open = repository->openTabs();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].tab.id, id);
  EXPECT_EQ(open[1].tab.id, other);
  EXPECT_EQ(open[1].total(), 0);
  EXPECT_EQ(open[1].title(), "Sur place");
}

TEST_P(RestaurantRepositoryTest, ABillPaidOrCancelledMeanwhileIsNotWrittenAgain) {
  const QString id = repository->saveTab("table", {tabLine("Pizza", 2, 350)}, std::nullopt, std::nullopt, {}, std::nullopt);
  const QString gone = repository->saveTab("table", {tabLine("Thé", 1, 80)}, std::nullopt, std::nullopt, {}, std::nullopt);
  NewSale sale = test::cashSale("sale-1", {});
  // Naming the bill in the sale is what closes it: saveSale marks it paid and records the sale's
  // id on it.
  sale.tabId = id;
  sale.tabLines = versionOf(id);
  service().saveSale(sale);
  // Cancelling changes the status only; the line of this bill is still counted below.
  repository->cancelTab(gone, versionOf(gone));

  // Paid, cancelled and unknown ids are refused alike, so a save with an id never creates a bill.
  for (const QString& closed : {id, gone, QStringLiteral("never-there")}) {
    try {
      repository->saveTab("table", {tabLine("Dessert", 1, 200)}, std::nullopt, closed, {}, std::nullopt);
      // Reached only when saveTab does not throw. The try block stands in for EXPECT_THROW because
      // the exception's bill id is checked too.
      ADD_FAILURE() << "a closed bill took lines: " << closed.toStdString();
    } catch (const TabNotOpen& refused) {
      EXPECT_EQ(refused.tabId(), closed);
    }
  }
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {id}), "paid");
  EXPECT_EQ(text("SELECT sale_id FROM table_tabs WHERE id = ?", {id}), "sale-1");
  EXPECT_EQ(text("SELECT product_name FROM table_tab_items WHERE tab_id = ?", {id}), "Pizza");
  // One Pizza line of the paid bill and one Thé line of the cancelled one: a refused save neither
  // removed the old lines nor added the Dessert.
  EXPECT_EQ(count("table_tab_items"), 2) << "the paid bill keeps what was paid";
  EXPECT_EQ(count("table_tabs"), 2);
  // The empty version does not match the stored Pizza line, yet the answer is false and not
  // TabChanged: for a closed bill the status decides.
  EXPECT_FALSE(repository->cancelTab(id, {})) << "a paid bill stays paid";
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {id}), "paid");
}

// A bill listed on one till, then added to on another: cancelling it from the list loaded before
// would drop dishes the kitchen may already be making.
TEST_P(RestaurantRepositoryTest, ABillAddedToOnAnotherTillIsNotCancelledFromTheOldList) {
  // A second service on the same store plays the other till. It is declared before the repository
  // that refers to it, so it is destroyed after it.
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  const std::unique_ptr<app::RestaurantRepository> there = makeRepository(otherTill);
  const QString id = repository->saveTab("table", {tabLine("Pizza", 2, 350)}, std::nullopt, std::nullopt, {}, std::nullopt);
  const QStringList listed = versionOf(id);
  // The other till still holds the current version, so its save passes; from here on `listed` is
  // out of date.
  there->saveTab("table", {tabLine("Pizza", 2, 350), tabLine("Glace", 1, 200)}, std::nullopt, id, listed, std::nullopt);

  // An open bill whose lines have changed throws, whereas a closed one returns false, so the
  // caller can tell "load it again" from "nothing left to cancel".
  EXPECT_THROW(repository->cancelTab(id, listed), TabChanged);
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {id}), "open");
  EXPECT_EQ(linesOf(id), QStringList({"Pizza", "Glace"}));
  // Listed again, it is cancelled.
  EXPECT_TRUE(repository->cancelTab(id, versionOf(id)));
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {id}), "cancelled");
}

TEST_P(RestaurantRepositoryTest, EachStationPrintsItsLinesAndWhatDidNotPrintIsToSendAgain) {
  const std::vector<TabLine> order = {tabLine("Pizza", 2, 350, "plats"), tabLine("Soda", 1, 120, "boissons"),
                                      tabLine("Glace", 1, 200, "desserts")};
  // No value means nothing was attempted, which differs from a dispatch whose stations failed.
  EXPECT_EQ(repository->sendToKitchen("TABLE 4", order, "Sur place"), std::nullopt) << "no station";
  addStation("Cuisine", "cuisine-q", R"(["plats"])");
  addStation("Bar", "bar-q", R"(["boissons"])");
  EXPECT_EQ(repository->sendToKitchen("TABLE 4", {}, "Sur place"), std::nullopt) << "no line";
  EXPECT_TRUE(raw.jobs().empty());

  // The planned failure is used by the first job; the second one has no planned result and
  // succeeds.
  raw.plan({printing::PrintResult::failed("offline")});
  const auto dispatch = repository->sendToKitchen("TABLE 4", order, "Sur place");
  ASSERT_TRUE(dispatch);
  EXPECT_EQ(dispatch->printed, 1);
  EXPECT_EQ(dispatch->failedStations, QStringList{"Bar"}) << "the bar prints first, by name";
  // Glace is at position 2, and no station lists "desserts" or takes the rest.
  EXPECT_EQ(dispatch->unclaimed, std::vector<size_t>{2});
  // What to send again joins the lines of failed stations with the unclaimed ones: Soda (1) failed
  // at the bar, Glace (2) had no station, and Pizza (0) was printed.
  EXPECT_EQ(dispatch->unsent, (std::vector<size_t>{1, 2}));
  const auto jobs = raw.jobs();
  // The recorder keeps the failed job too, so there are two jobs for one printed ticket.
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].printerName, "bar-q");
  EXPECT_EQ(jobs[1].printerName, "cuisine-q");
  // Read after printing, so the ticket shows this minute or the one before: printed at 12:00:59
  // and read at 12:01:00, it matches the second comparison.
  const QTime at = QTime::currentTime();
  const QList<printing::KitchenLine> pizza = {{.name = "Pizza", .quantity = 2, .note = std::nullopt}};
  EXPECT_TRUE(jobs[1].data == printing::KitchenTicket::build("TABLE 4", pizza, "Cuisine", "Sur place", at) ||
              jobs[1].data == printing::KitchenTicket::build("TABLE 4", pizza, "Cuisine", "Sur place", at.addSecs(-60)));
}

TEST_P(RestaurantRepositoryTest, TablesAreListedByAreaPlaceAndNameAndNumberedAfterAllEverMade) {
  for (const auto& [id, name, area, order, active] :
       std::vector<std::tuple<QString, QString, std::optional<QString>, qint64, bool>>{
           {"t1", "Table 1", std::nullopt, 1, true}, {"t2", "Table 2", "Terrasse", 2, true},
           {"t3", "Table 3", std::nullopt, 0, false}, {"t4", "Bar", std::nullopt, 1, true},
           {"t5", "Table 5", "Terrasse", 1, false}}) {
    // Rows are inserted directly because the sort order has to be chosen here; saveTable takes
    // none.
    sql::insert(database(), database().diningTables(),
                DiningTablesCompanion::insert({.id = id, .name = name, .area = area, .sortOrder = order}));
    // Deleting only makes a table inactive: the row stays, is listed by tables(false), and still
    // counts when new tables are numbered.
    if (!active) repository->deleteTable(id);
  }
  // Tables without area come first, then by sort order, then by name: Bar and Table 1 both have
  // order 1, so the name puts t4 before t1.
  EXPECT_EQ(test::idsOf(repository->tables(true)), QStringList({"t4", "t1", "t2"}));
  // With inactive tables included, t3 leads with order 0, and t5 (order 1) precedes t2 (order 2)
  // in Terrasse.
  EXPECT_EQ(test::idsOf(repository->tables(false)), QStringList({"t3", "t4", "t1", "t5", "t2"}));

  repository->createTables(3, "Étage");
  const auto made = sql::select(database(), database().diningTables(), "WHERE area = ? ORDER BY sort_order", {"Étage"});
  ASSERT_EQ(made.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Five rows exist, two of them inactive, so numbering starts at 6 and no name of a removed
    // table is given out again.
    EXPECT_EQ(made[size_t(i)].name, QStringLiteral("Table %1").arg(6 + i));
    EXPECT_EQ(made[size_t(i)].sortOrder, 6 + i);
    EXPECT_EQ(made[size_t(i)].seats, 4);
  }

  // Without an id the table is created, and the spaces around its name are dropped.
  repository->saveTable(std::nullopt, "  Comptoir ", std::nullopt, 2);
  const DiningTable counter = sql::selectOne(database(), database().diningTables(), "WHERE name = 'Comptoir'").value();
  EXPECT_EQ(counter.sortOrder, 8) << "a single new table comes after the 8 rows made";
  EXPECT_EQ(counter.seats, 2);
  // With an id the name, area and seats are replaced, while the sort order stays, so editing a
  // table does not move it within its area.
  repository->saveTable(counter.id, "Comptoir 2", "Salle", 3);
  const DiningTable changed = sql::selectOne(database(), database().diningTables(), "WHERE id = ?", {counter.id}).value();
  EXPECT_EQ(changed.name, "Comptoir 2");
  EXPECT_EQ(changed.area, "Salle");
  EXPECT_EQ(changed.seats, 3);
  EXPECT_EQ(changed.sortOrder, 8);
}

TEST_P(RestaurantRepositoryTest, ExtrasAndStationsAreKeptAsTyped) {
  repository->saveExtra(std::nullopt, " Fromage ", 50);
  repository->saveExtra(std::nullopt, "Chantilly", 0);
  auto extras = repository->extras();
  ASSERT_EQ(extras.size(), 2u);
  // Listed by name, not by the order of saving.
  EXPECT_EQ(extras[0].name, "Chantilly");
  EXPECT_EQ(extras[1].name, "Fromage");
  repository->saveExtra(extras[1].id, "Fromage râpé", 60);
  repository->deleteExtra(extras[0].id);
  // `extras` is a copy read earlier, so the id is still at hand; saving under it must neither
  // revive the row nor insert a new one.
  repository->saveExtra(extras[0].id, "Chantilly", 10);
  extras = repository->extras();
  ASSERT_EQ(extras.size(), 1u) << "a deleted extra stays deleted when changed";
  EXPECT_EQ(extras[0].name, "Fromage râpé");
  EXPECT_EQ(extras[0].price, 60);

  // The station's name is trimmed but the printer's name is kept with its spaces, as the checks
  // below show.
  repository->saveKitchenPrinter(std::nullopt, " Cuisine ", " EPSON 1 ", {});
  repository->saveKitchenPrinter(std::nullopt, "Bar", "bar-q", {"boissons", "cafés"});
  auto stations = repository->kitchenPrinters();
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0].name, "Bar");
  EXPECT_EQ(stations[0].categoryIds, R"(["boissons","cafés"])");
  EXPECT_EQ(stations[1].name, "Cuisine");
  EXPECT_EQ(stations[1].printerName, " EPSON 1 ");
  // No categories are stored as an empty list, which routing reads as taking the rest.
  EXPECT_EQ(stations[1].categoryIds, "[]");
  // The category list is replaced as a whole, not merged: "boissons" is gone afterwards.
  repository->saveKitchenPrinter(stations[0].id, "Bar", "bar-2", {"cafés"});
  repository->deleteKitchenPrinter(stations[1].id);
  stations = repository->kitchenPrinters();
  ASSERT_EQ(stations.size(), 1u);
  EXPECT_EQ(stations[0].printerName, "bar-2");
  EXPECT_EQ(KitchenRouting::categoriesOf(stations[0]), QStringList{"cafés"});
}

TEST_P(RestaurantRepositoryTest, StoredTextsThatCannotBeReadGiveNothing) {
  // One bad entry discards the whole list: "frites" is valid beside ["soda"], which lacks a
  // quantity, yet nothing is returned. Fractions are cut off, so 2.7 gives 2, and an id that is
  // not text gives nothing.
  const struct {
    std::optional<QString> components;
    std::vector<std::pair<QString, qint64>> choices;
  } components[] = {{std::nullopt, {}},
                    {R"([["frites",2.7]])", {{"frites", 2}}},
                    {"pas du json", {}},
                    {R"({"a":1})", {}},
                    {R"([["frites",1],["soda"]])", {}},
                    {R"([[3,1]])", {}}};
  for (const auto& c : components) {
    std::vector<std::pair<QString, qint64>> read;
    for (const MenuChoice& choice : repository->componentsOf({.components = c.components})) {
      read.emplace_back(choice.productId, choice.quantity);
    }
    EXPECT_EQ(read, c.choices) << c.components.value_or("null").toStdString();
  }

  // A JSON list keeps its texts as written, spaces included, and drops blanks and non-texts.
  // Anything else is split at commas, trimmed and stripped of empty parts, which is why the JSON
  // object comes out as two pieces of text.
  const struct {
    std::optional<QString> text;
    QStringList ingredients;
  } ingredients[] = {{std::nullopt, {}},
                     {"   ", {}},
                     {"Oignon, Tomate ,, Salade", {"Oignon", "Tomate", "Salade"}},
                     {R"(["Oignon", " ", 1])", {"Oignon"}},
                     {R"([" Cornichon "])", {" Cornichon "}},
                     {R"({"a": 1, "b": 2})", {R"({"a": 1)", R"("b": 2})"}}};
  for (const auto& c : ingredients) {
    Product product{};
    product.ingredients = c.text;
    EXPECT_EQ(repository->ingredientsOf(product), c.ingredients) << c.text.value_or("null").toStdString();
  }
}

ZIVORA_ON_BOTH_ENGINES(RestaurantRepositoryTest);

}  // namespace
}  // namespace zivora
