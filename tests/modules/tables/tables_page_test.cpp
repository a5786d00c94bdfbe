// The tables page driven through its widgets: the floor with its free and occupied tables and waiting bills, the
// editors that write before they close, and its pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QTabWidget>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/pos/controllers/table_caption.h"
#include "modules/tables/controllers/tables_controller.h"
#include "modules/tables/views/editor_dialog.h"
#include "modules/tables/views/tables_page.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"
#include "widgets/table_tile.h"
#include "tables_fixture.h"

namespace zivora {
namespace {

using app::TablesController;
using app::TabView;

// Drives the tables page through its widgets against a real repository and controller, with a
// fixed clock and a fixed printer list. Tests fill the floor with furnish() or through the
// dialogs, and wait for the controller's answer before reading widgets. Tiles and waiting bills
// that are tapped report to a callback that records them in `opened`. The page depends on the
// controller, and the controller on the fixture's repository, so they are taken down in that
// order.
class TablesPageTest : public test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    if (HasFatalFailure()) return;
    // Registered before any page is built, and cleared in TearDown before the base fixture ends,
    // because the service is created on this test's store.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    // A fixed time makes the ages on the tiles predictable.
    now = at(2026, 12, 14, 13, 15);
  }

  void TearDown() override {
    // The page was given a reference to the controller, so it has to go first.
    page.reset();
    controller.reset();
    test::releaseScreens();
    ServiceContainer::instance().clear();
    TablesTest::TearDown();
  }

  void showPage() {
    // The empty deleter leaves ownership of the repository with the fixture; the second argument
    // replaces the system's printer list.
    controller = std::make_unique<TablesController>(
        std::shared_ptr<app::RestaurantRepository>(repository.get(), [](auto*) {}),
        [] { return QStringList{"EPSON TM-T20", "Bar 58mm"}; });
    page = std::make_unique<app::TablesPage>(
        *controller,
        [this](const std::optional<TabView>& tab, const std::optional<DiningTable>& table) {
          // A dash stands for a missing bill or table, so a free table, an occupied one and a bill
          // without table can be told apart.
          opened.emplace_back(tab ? tab->tab.id : QStringLiteral("-"), table ? table->name : QStringLiteral("-"));
        },
        [this] { return now; });
    page->resize(1280, 720);
    test::showActive(*page);
    ASSERT_TRUE(test::waitUntil([&] { return !controller->loading(); }));
  }

  // A bill opened `minutes` before now.
  QString bill(const std::optional<DiningTable>& table, std::vector<app::TabLine> lines, int minutes,
               const QString& type = "table", const std::optional<QString>& pager = std::nullopt) {
    const QString id = repository->saveTab(type, lines, pager, std::nullopt, {}, table);
    // saveTab sets the opening time itself, so it is rewritten here relative to `now`: 75 minutes
    // gives 12:00 for a clock at 13:15.
    database().executor().execute("UPDATE table_tabs SET opened_at = ? WHERE id = ?", {now.addSecs(-60 * minutes), id});
    return id;
  }

  DiningTable table(const QString& name) {
    return sql::selectOne(database(), database().diningTables(), "WHERE name = ?", {name}).value();
  }

  void showTab(int index) {
    // The tab's content is shown through the event loop, so pending events are handled before
    // widgets are looked up.
    page->findChild<QTabWidget*>()->setCurrentIndex(index);
    QApplication::processEvents();
  }

  // A floor of two areas, two bills on tables, a take-away bill and an eat-in bill without table.
  void furnish() {
    // Numbering runs on across areas: Table 1 to 4 without area, then Table 5 to 7 on the
    // Terrasse.
    repository->createTables(4, std::nullopt);
    repository->createTables(3, "Terrasse");
    repository->saveTable(table("Table 2").id, "Table 2", std::nullopt, 6);
    bill(table("Table 1"), {tabLine("Pizza", 2, 350)}, 75);
    bill(table("Table 6"), {tabLine("Tajine", 1, 900), tabLine("Thé", 3, 80)}, 9);
    bill(std::nullopt, {tabLine("Burger", 2, 350), tabLine("Frites", 1, 120)}, 4, "takeaway", "12");
    bill(std::nullopt, {tabLine("Café", 1, 120)}, 2);
    repository->saveExtra(std::nullopt, "Fromage", 50);
    repository->saveExtra(std::nullopt, "Chantilly", 0);
    repository->saveKitchenPrinter(std::nullopt, "Cuisine", "EPSON TM-T20", {});
  }

  QDateTime now;
  std::unique_ptr<TablesController> controller;
  std::unique_ptr<app::TablesPage> page;
  std::vector<std::pair<QString, QString>> opened;
};

TEST(TableTileTest, FreeOrTheBillsTotalAndAge) {
  const QDateTime now(QDate(2026, 12, 14), QTime(13, 15));
  const DiningTable six{.id = "t", .name = "Table 4", .seats = 6};
  // Returns an optional because the caption takes none for a free table.
  const auto tab = [&](qint64 minutes, std::vector<std::pair<qint64, double>> lines) {
    TabView view;
    view.tab.openedAt = now.addSecs(-60 * minutes);
    for (const auto& [quantity, price] : lines) view.items.push_back({.quantity = quantity, .unitPrice = price});
    return std::optional(view);
  };
  // Ages under an hour are in minutes; beyond that the minutes are padded to two digits, so 125
  // gives "2 h 05". Thousands are separated by a narrow no-break space (U+202F), not an ordinary
  // one.
  const struct {
    std::optional<TabView> tab;
    const char16_t* caption;
  } cases[] = {{std::nullopt, u"Libre · 6 places"},
               {tab(9, {{2, 350}}), u"700 DA · 9 min"},
               {tab(75, {{2, 350}}), u"700 DA · 1 h 15"},
               {tab(125, {{2, 350}}), u"700 DA · 2 h 05"},
               {tab(0, {{1, 12500}}), u"12\u202F500 DA · 0 min"}};
  for (const auto& c : cases) EXPECT_EQ(app::tableCaption(six, c.tab, now), QString::fromUtf16(c.caption));
}

TEST_P(TablesPageTest, TheFloorShowsEachTableFreeOrWithItsBillAndOpensItAtTheTill) {
  showPage();
  EXPECT_TRUE(test::button(*page, "Créer mes tables")) << "an empty floor offers to create the tables";
  furnish();
  controller->load();
  // load() answers later, so the test waits for all seven tables before looking at tiles.
  ASSERT_TRUE(test::waitUntil([&] { return controller->floor().tables.size() == 7; }));
  // The rebuilt floor's widgets show on the next turns of the event loop.
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Terrasse") && test::button(*page, "Table 2")->isVisible(); }));
  auto* tabs = page->findChild<QTabWidget*>();
  // Table 1 and Table 6 are occupied; the two bills without table are not counted.
  EXPECT_EQ(tabs->tabText(0), "Salle (2/7 occupées)");
  // The floor draws once the answer has landed.
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*page, "Terrasse"); }));
  EXPECT_TRUE(test::shows(*page, "Salle")) << "tables without area are headed when another area exists";

  QStringList captions;
  for (const TableTile* tile : page->findChildren<TableTile*>()) captions << tile->text() + ": " + tile->toolTip();
  EXPECT_EQ(captions, QStringList({"Table 1: 700 DA · 1 h 15", "Table 2: Libre · 6 places", "Table 3: Libre · 4 places",
                                   "Table 4: Libre · 4 places", "Table 5: Libre · 4 places",
                                   QString::fromUtf16(u"Table 6: 1\u202F140 DA · 9 min"), "Table 7: Libre · 4 places"}));
  // The title is wrapped in Unicode isolates (U+2068, U+2069), which keep its direction from
  // mixing with the amount in a right-to-left layout. 2 × 350 + 120 gives 820.
  EXPECT_TRUE(test::button(*page, QString::fromUtf16(u"\u2068À emporter · bipeur 12\u2069 · 820 DA")));
  EXPECT_TRUE(test::button(*page, QString::fromUtf16(u"\u2068Sur place\u2069 · 120 DA")));

  test::tap(test::button(*page, "Table 2"));
  test::tap(test::button(*page, "Table 1"));
  test::tap(test::button(*page, QString::fromUtf16(u"\u2068À emporter · bipeur 12\u2069 · 820 DA")));
  ASSERT_EQ(opened.size(), 3u);
  // A free table is handed over without a bill.
  EXPECT_EQ(opened[0], std::make_pair(QStringLiteral("-"), QStringLiteral("Table 2")));
  EXPECT_EQ(opened[1].second, "Table 1");
  // The bill's id is generated, so the test only checks that one was passed.
  EXPECT_NE(opened[1].first, "-");
  EXPECT_EQ(opened[2].second, "-");
}

TEST_P(TablesPageTest, EditorsWriteBeforeTheyCloseAndKeepWhatWasTypedWhenRefused) {
  showPage();
  showTab(2);
  test::tap(test::button(*page, "Nouveau supplément"));
  auto* extra = test::topDialog<app::EditorDialog>();
  ASSERT_NE(extra, nullptr);
  test::type(test::field(*extra, "Nom"), "Fromage");
  // A price below zero cannot be typed, and is refused all the same when it is handed over.
  std::optional<std::optional<QString>> refused;
  // The outer optional tells whether the callback has run, the inner one whether it reported a
  // failure; a single optional could not tell success from no answer yet.
  controller->saveExtra(std::nullopt, "Fromage", "-50", [&](const std::optional<QString>& failure) { refused = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return refused.has_value(); }));
  EXPECT_EQ(*refused, TablesController::negativePrice);
  EXPECT_TRUE(repository->extras().empty());
  // A comma is accepted as decimal separator: the stored price below is 150.6.
  test::type(test::field(*extra, "Prix"), "150,6");
  // QPointer turns null when the dialog is destroyed, so it can be polled without touching a
  // deleted object.
  QPointer<QDialog> closing = extra;
  test::tap(test::button(*extra, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !closing; }));
  ASSERT_EQ(repository->extras().size(), 1u);
  EXPECT_EQ(repository->extras()[0].price, 150.6);
  // Only the displayed text is rounded, and a price of zero shows as empty.
  EXPECT_EQ(TablesController::priceText(150.6), "151");
  EXPECT_EQ(TablesController::priceText(0), "");

  // Many tables at once: capped at 100; what is not a positive number creates none.
  for (const auto& [typed, made] : std::vector<std::pair<QString, qint64>>{{"0", 0}, {"abc", 0}, {"150", 100}}) {
    showTab(1);
    test::tap(test::button(*page, "Créer plusieurs tables"));
    auto* many = test::topDialog<app::EditorDialog>();
    ASSERT_NE(many, nullptr);
    test::type(test::field(*many, "Combien de tables ?"), typed);
    QPointer<QDialog> open = many;
    test::tap(test::button(*many, "Créer"));
    ASSERT_TRUE(test::waitUntil([&] { return !open; }));
    // For "0" and "abc" no new row can be waited for, so pending work gets time to finish before
    // the count is read.
    test::settle();
    // The count covers the whole table, but the first two rounds add nothing, so 100 is the third
    // round's alone.
    EXPECT_EQ(count("dining_tables"), made) << typed.toStdString();
  }
  ASSERT_TRUE(test::waitUntil([&] { return controller->floor().tables.size() == 100; }));

  // A station needs a printer from the system's list.
  showTab(3);
  test::tap(test::button(*page, "Ajouter une imprimante"));
  auto* station = test::topDialog<app::EditorDialog>();
  ASSERT_NE(station, nullptr);
  // No printer has been chosen yet, so the dialog stays open and shows what is missing.
  test::tap(test::button(*station, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*station, TablesController::stationIncomplete); }));
  auto* printers = station->findChild<QComboBox*>();
  // The printer names reach the box after the dialog opens; selecting before both have arrived
  // would have no effect.
  ASSERT_TRUE(test::waitUntil([&] { return printers->count() == 2; }));
  // The second name of the list given in showPage, "Bar 58mm".
  printers->setCurrentIndex(1);
  QPointer<QDialog> stationOpen = station;
  test::tap(test::button(*station, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !stationOpen; }));
  ASSERT_EQ(repository->kitchenPrinters().size(), 1u);
  EXPECT_EQ(repository->kitchenPrinters()[0].printerName, "Bar 58mm");
  // No name was typed: the dialog supplies this one itself.
  EXPECT_EQ(repository->kitchenPrinters()[0].name, "Cuisine");
}

// The floor at 1280×720 in both languages; saved into the folder named by ZIVORA_TABLES_SCREENSHOTS when it is set.
TEST_P(TablesPageTest, PicturesInFrenchAndArabic) {
  // Filled before the page exists, so its first load already brings the whole floor.
  furnish();
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    // Applied before the page is built, so its widgets are created in the right language and
    // direction.
    test::applyTheme(language);
    showPage();
    const QImage picture =
        test::pagePicture(*page, "ZIVORA_TABLES_SCREENSHOTS", QStringLiteral("tables-%1.png").arg(language));
    // A picture taken on a high-density screen has more pixels: at a ratio of 2 it is 2560 × 1440,
    // so the size is divided back first.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    // The next showPage() replaces the controller before the page, so an old page left standing
    // would outlive the controller it refers to.
    page.reset();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the repository tests.
INSTANTIATE_TEST_SUITE_P(Engines, TablesPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
