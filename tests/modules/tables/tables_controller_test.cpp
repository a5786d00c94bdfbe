// The floor as the tables page reads it: occupied tables, areas, waiting bills, the next table's name and the
// categories a station prints, on both engines.
#include <gtest/gtest.h>

#include "modules/tables/controllers/tables_controller.h"
#include "support/widget_helpers.h"
#include "tables_fixture.h"

namespace zivora {
namespace {

using app::TablesController;

// Builds a floor through the repository, loads it once into the controller and checks what the
// controller derives from it. All writes come before load(), since the answers are read from what
// was loaded then. The controller borrows the fixture's repository and is destroyed before it,
// being a member of the derived class.
class TablesControllerTest : public test::TablesTest {
 protected:
  void load() {
    // The empty deleter lets the controller share a repository that the fixture's unique_ptr owns;
    // an ordinary shared_ptr would delete it a second time.
    controller = std::make_unique<TablesController>(
        std::shared_ptr<app::RestaurantRepository>(repository.get(), [](auto*) {}), [] { return QStringList(); });
    controller->load();
    ASSERT_TRUE(test::waitUntil([&] { return !controller->loading(); }));
  }
  DiningTable table(const QString& name) {
    // Inactive tables are found too, and value() throws when the name does not exist.
    return sql::selectOne(database(), database().diningTables(), "WHERE name = ?", {name}).value();
  }

  std::unique_ptr<TablesController> controller;
};

TEST_P(TablesControllerTest, TheFloorCountsShowsAndGroupsAsTheBillsLie) {
  repository->createTables(3, std::nullopt);
  repository->createTables(2, "Terrasse");
  const QString older = repository->saveTab("table", {tabLine("Pizza", 1, 350)}, std::nullopt, std::nullopt, {},
                                            table("Table 1"));
  database().executor().execute("UPDATE table_tabs SET opened_at = ? WHERE id = ?",
                                {QDateTime::currentDateTime().addSecs(-600), older});
  repository->saveTab("table", {tabLine("Thé", 1, 80)}, std::nullopt, std::nullopt, {}, table("Table 1"));
  repository->saveTab("table", {}, std::nullopt, std::nullopt, {}, table("Table 5"));
  // Removed after its bill was opened, so an open bill points at a table that is no longer on the
  // floor.
  repository->deleteTable(table("Table 5").id);
  const QString takeaway = repository->saveTab("takeaway", {tabLine("Burger", 2, 350)}, "7", std::nullopt, {}, std::nullopt);
  repository->saveKitchenPrinter(std::nullopt, "Bar", "q", {"boissons", "disparue"});
  repository->saveKitchenPrinter(std::nullopt, "Cuisine", "q", {});
  sql::insert(database(), database().shopCategories(), ShopCategoriesCompanion::insert({.id = "boissons", .name = "Boissons"}));
  load();

  // Bills are counted, not tables: two on Table 1 and one on Table 5. The take-away bill has no
  // table.
  EXPECT_EQ(controller->occupiedCount(), 3) << "a bill on a table since removed still counts";
  EXPECT_EQ(controller->floor().tables.size(), 4u);
  EXPECT_EQ(controller->tabOf(table("Table 1"))->tab.id, older) << "the oldest bill of a table shows";
  EXPECT_FALSE(controller->tabOf(table("Table 2")));
  // The bill of the removed table is not listed as waiting, because it still has a table id.
  ASSERT_EQ(controller->waitingTabs().size(), 1u);
  EXPECT_EQ(controller->waitingTabs()[0].tab.id, takeaway);
  const auto groups = controller->groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].area, std::nullopt);
  EXPECT_EQ(groups[0].tables.size(), 3u);
  EXPECT_EQ(groups[1].area, "Terrasse");
  EXPECT_EQ(groups[1].tables.size(), 1u);
  // Four tables are active, so the next is number 5, although the removed table bears that name.
  EXPECT_EQ(controller->nextTableName(), "Table 5") << "active tables only";
  const auto& stations = controller->floor().stations;
  ASSERT_EQ(stations.size(), 2u);
  // "disparue" matches no stored category and is shown as a question mark.
  EXPECT_EQ(controller->categoriesLabel(stations[0]), "Boissons, ?");
  EXPECT_EQ(controller->categoriesLabel(stations[1]), "tout le reste");
}

ZIVORA_ON_BOTH_ENGINES(TablesControllerTest);

}  // namespace
}  // namespace zivora
