// The raw materials store on both engines: stock always the sum of its movements, slips and their references and
// values, counts, new materials, recipes and what sales consume by them.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "core/database/material_stock.h"
#include "raw_material_fixture.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

using app::RawMaterialRepository;
using app::RecipeLine;
using app::SlipLine;

// Adds nothing to the base fixture; it gives these tests a suite name of their own to be
// instantiated under.
class RawMaterialStoreTest : public test::RawMaterialTest {};

TEST_P(RawMaterialStoreTest, StockIsTheSumOfItsMovementsAfterAnySequence) {
  const QString flour = material(QStringLiteral("Farine"), 5, 120);
  const QString sugar = material(QStringLiteral("Sucre"));
  addProduct(QStringLiteral("tarte"), 100);
  materials().saveRecipe(QStringLiteral("tarte"), {{flour, 0.25}, {sugar, 0.1}});
  service().setSetting(QStringLiteral("feature_recipes"), QStringLiteral("1"));
  const QString types[] = {QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("return")};
  // The fixed seed repeats the same steps in every run, so a failure at a traced step can be
  // reproduced. Adding or removing a draw changes all the steps after it.
  QRandomGenerator random(2207);
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE(step);
    const QString& id = random.bounded(2) ? flour : sugar;
    // The upper bound is exclusive, so amounts run from 0.25 to 9.75 in quarters.
    const double amount = random.bounded(1, 40) / 4.0;
    switch (random.bounded(4)) {
      case 0:
        // When the drawn id is flour, the slip names it twice, the second time with quantity 0.
        materials().createSlip({{id, amount, 100.0}, {flour, 0, std::nullopt}}, std::nullopt, std::nullopt,
                           types[random.bounded(3)], QStringLiteral("Amina"));
        break;
      case 1:
        // The counted amount can be negative: 0.25 − 3 gives −2.75, so the sum has to hold below
        // zero as well.
        materials().adjustTo(id, amount - 3);
        break;
      case 2:
        // Quantities run from −1 to 3, so negative and empty lines occur among the sales.
        service().saveSale(test::cashSale(QStringLiteral("sale-%1").arg(step),
                                          {test::line(QStringLiteral("tarte"), random.bounded(-1, 4))}));
        break;
      default:
        // The id exists, so this is an edit and 999 is not an initial stock. Written to the stock
        // without a movement, it would break the check below.
        materials().saveMaterial(id, 999, {.name = QStringLiteral(" Renommée "), .unit = QStringLiteral("g"), .alertThreshold = 2, .unitCost = 7});
    }
    // Both materials are checked after every step because a single sale of the tart moves both.
    // The comparison tolerates the rounding that 0.1 brings in binary.
    for (const QString& each : {flour, sugar}) EXPECT_DOUBLE_EQ(stored(each).stock, movementSum(each));
  }
  // This relies on the seeded sequence editing sugar at least once, so another seed could make it
  // fail.
  EXPECT_EQ(stored(sugar).name, QStringLiteral("Renommée"));
}

TEST_P(RawMaterialStoreTest, SlipsNumberEachTypeOnItsOwnMoveTheStockAndKeepTheLastPurchaseCost) {
  const QString butter = material(QStringLiteral("Beurre"), 10, 500);
  const QString cups = material(QStringLiteral("Gobelets"), 0, 20);
  materials().createSlip({{butter, 1}}, QStringLiteral("  casse  "), std::nullopt, QStringLiteral("out"), QStringLiteral("Amina"));
  // The blank note is stored as no note, and the line of quantity 0 also leaves the cost of cups
  // alone: it ends at 1000, not 5.
  const QString entry = materials().createSlip({{butter, 2, 300.0}, {cups, 0.5, 1000.0}, {cups, 0, 5.0}}, QStringLiteral("  "),
                                           std::nullopt, QStringLiteral("in"), QStringLiteral("Amina"));
  materials().createSlip({{butter, 0.5, 0.0}}, std::nullopt, std::nullopt, QStringLiteral("in"), std::nullopt);
  materials().createSlip({{cups, 0.25}}, std::nullopt, std::nullopt, QStringLiteral("return"), std::nullopt);

  const auto slips = materials().slips();
  ASSERT_EQ(slips.size(), 4u);
  QStringList references;
  for (const auto& view : slips) references << view.slip.reference;
  // Sorting leaves the order of slips() out of the check. Each type counts separately: two entries
  // BE, one return BR, one issue BS.
  references.sort();
  EXPECT_EQ(references, QStringList({"BE-0001", "BE-0002", "BR-0001", "BS-0001"}));
  const auto entryView = std::find_if(slips.begin(), slips.end(), [&](const auto& view) { return view.slip.id == entry; });
  ASSERT_NE(entryView, slips.end());
  EXPECT_EQ(entryView->slip.reference, QStringLiteral("BE-0001"));
  EXPECT_EQ(entryView->slip.notes, std::nullopt);
  EXPECT_EQ(entryView->movements.size(), 2u) << "a line of 0 writes nothing";
  // 2 × 300 + 0.5 × 1000 = 1100.
  EXPECT_DOUBLE_EQ(entryView->value(), 1100.0);
  for (const auto& view : slips) {
    if (view.slip.type == QLatin1String("out")) {
      EXPECT_EQ(view.slip.notes, QStringLiteral("casse"));
      // The outgoing line was given no price, so the slip is worth 0 even though butter has a cost
      // of 500.
      EXPECT_DOUBLE_EQ(view.value(), 0.0);
    }
  }

  // The type decides the sign: the issue takes 1 off, the entries add 2 and 0.5, which makes 11.5.
  // For cups the return also takes its quantity off, leaving 0.25.
  EXPECT_DOUBLE_EQ(stored(butter).stock, 10 - 1 + 2 + 0.5);
  EXPECT_DOUBLE_EQ(stored(cups).stock, 0.5 - 0.25);
  EXPECT_EQ(stored(butter).unitCost, 300.0) << "a later entry at 0 keeps the last purchase cost";
  EXPECT_EQ(stored(cups).unitCost, 1000.0);
  const struct {
    const char* type;
    const char* label;
  } labels[] = {{"in", "Bon d’entrée"}, {"out", "Bon de sortie"}, {"return", "Bon de retour"}, {"gift", "gift"}};
  // A type without a label, such as "gift", comes back unchanged.
  for (const auto& label : labels) EXPECT_EQ(RawMaterialRepository::slipLabel(label.type), QString::fromUtf8(label.label));
}

TEST_P(RawMaterialStoreTest, CountsAndNewMaterialsWriteAdjustMovementsOnlyWhenSomethingChanges) {
  const QString none = material(QStringLiteral("Sel"));
  const QString zero = material(QStringLiteral("Poivre"), 0, 40);
  const QString five = material(QStringLiteral("Lait"), 5, 300);
  EXPECT_TRUE(movementsOf(none).empty());
  // A cost alone is no reason for a movement; only an initial stock other than 0 is.
  EXPECT_TRUE(movementsOf(zero).empty());
  ASSERT_EQ(movementsOf(five).size(), 1u);
  EXPECT_EQ(movementsOf(five).front().reason, QStringLiteral("adjust"));
  EXPECT_EQ(movementsOf(five).front().quantity, 5.0);
  EXPECT_EQ(movementsOf(five).front().unitCost, 300.0);

  materials().adjustTo(five, 5);
  EXPECT_EQ(movementsOf(five).size(), 1u) << "a count equal to the stock writes nothing";
  // Counts store differences: 5 to 12 writes +7, then 12 to 10 writes −2.
  materials().adjustTo(five, 12);
  materials().adjustTo(five, 10);
  const auto moves = movementsOf(five);
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_DOUBLE_EQ(stored(five).stock, 10.0);
  // The movement is searched by value because the rows come in no set order. A count carries no
  // unit cost, unlike the initial stock above.
  EXPECT_EQ(std::count_if(moves.begin(), moves.end(), [](const auto& m) { return m.quantity == -2.0 && !m.unitCost; }), 1);

  // Counting an unknown material throws and leaves nothing behind: the total of 3 is still milk's
  // alone.
  EXPECT_THROW(materials().adjustTo(QStringLiteral("gone"), 3), std::invalid_argument);
  EXPECT_EQ(count(QStringLiteral("material_movements")), 3);

  // Switched off first, so that the edit would show if it reset the flag to active.
  materials().setActive(five, false);
  materials().saveMaterial(five, std::nullopt, {.name = QStringLiteral("Lait entier"), .unit = QStringLiteral("L"), .alertThreshold = 2, .unitCost = 90});
  const RawMaterial edited = stored(five);
  EXPECT_EQ(edited.unit, QStringLiteral("L"));
  EXPECT_FALSE(edited.isActive) << "editing leaves the flag";
  EXPECT_DOUBLE_EQ(edited.stock, 10.0) << "and the stock";
  EXPECT_EQ(movementsOf(five).size(), 3u);
}

TEST_P(RawMaterialStoreTest, SalesConsumeTheirRecipesAndTheSpanCountsOnlySales) {
  const QString flour = material(QStringLiteral("Farine"), 10);
  const QString eggs = material(QStringLiteral("Oeufs"), 10);
  addProduct(QStringLiteral("crepe"), 100);
  addProduct(QStringLiteral("menu"), 100);
  addProduct(QStringLiteral("gauffre"), 100, 0, true);
  addVariant(QStringLiteral("gauffre"), QStringLiteral("gauffre-xl"), 100);
  // Only flour remains in this recipe, so the 8 eggs left at the end are explained by the waffle
  // variant alone: 10 − 2.
  materials().saveRecipe(QStringLiteral("crepe"), {{flour, 0.25}, {eggs, 0}});
  materials().saveRecipe(QStringLiteral("gauffre"), {{eggs, 2}});
  EXPECT_EQ(materials().allRecipes().value(QStringLiteral("crepe")).size(), 1u) << "a line of 0 is not stored";
  service().setSetting(QStringLiteral("feature_recipes"), QStringLiteral("1"));

  // The second line has quantity 0 and must leave no movement.
  NewSale sale = test::cashSale(QStringLiteral("s1"), {test::line(QStringLiteral("crepe"), 3), test::line(QStringLiteral("crepe"), 0),
                                                       test::line(QStringLiteral("gauffre-xl"), 1)});
  // Products chosen within a menu consume their recipe too, as a movement of their own: 2 × 0.25 =
  // 0.5.
  sale.menuChoices = {{.productId = QStringLiteral("crepe"), .quantity = 2}};
  service().saveSale(sale);
  const auto flourMoves = movementsOf(flour);
  ASSERT_EQ(flourMoves.size(), 3u);  // the initial stock, 3 crêpes, 2 in menus
  EXPECT_EQ(std::count_if(flourMoves.begin(), flourMoves.end(),
                          [](const auto& m) { return m.reason == "sale" && m.quantity == -0.75 && m.saleId == "s1"; }),
            1);
  EXPECT_DOUBLE_EQ(stored(flour).stock, 10 - 0.75 - 0.5);
  EXPECT_DOUBLE_EQ(stored(eggs).stock, 8.0) << "a variant without a recipe uses its parent's";

  materials().createSlip({{flour, 1}}, std::nullopt, std::nullopt, QStringLiteral("out"), std::nullopt);
  materials().adjustTo(eggs, 20);
  const QDateTime start = at(2026, 5, 1, 8), end = at(2026, 5, 1, 18);
  // The quantities are distinct powers of two, so the total tells which rows were counted: 3 can
  // only be the rows exactly on the two ends, without the 4 and the 8 that lie one second outside.
  for (const auto& [when, quantity] : {std::pair{start, -1.0}, std::pair{end, -2.0}, std::pair{end.addSecs(1), -4.0}, std::pair{start.addSecs(-1), -8.0}}) {
    // The rows go straight into the table to choose their time. The stock of eggs is not touched,
    // so from here on it no longer equals the sum of its movements.
    sql::insert(database(), database().materialMovements(),
                MaterialMovementsCompanion::insert({.id = QStringLiteral("m%1").arg(quantity), .materialId = eggs,
                                                    .quantity = quantity, .reason = QStringLiteral("sale"), .createdAt = when}));
  }
  const auto used = materials().consumption(start, end);
  EXPECT_EQ(used.value(eggs), 3.0) << "both ends included";
  EXPECT_FALSE(used.contains(flour));
  // Sales written by this test carry the current time, hence a span of ten minutes on either side.
  // Only 0.75 + 0.5 is counted, as a positive amount, and the issue of 1 is left out.
  EXPECT_EQ(materials().consumption(QDateTime::currentDateTime().addSecs(-600), QDateTime::currentDateTime().addSecs(600)).value(flour), 1.25)
      << "slips and counts are not consumption";

  // Saving nothing but lines of 0 replaces the old recipe with an empty one, and the product
  // disappears from the map.
  materials().saveRecipe(QStringLiteral("crepe"), {{flour, 0}});
  EXPECT_FALSE(materials().allRecipes().contains(QStringLiteral("crepe")));
}

ZIVORA_ON_BOTH_ENGINES(RawMaterialStoreTest);

}  // namespace
}  // namespace zivora
