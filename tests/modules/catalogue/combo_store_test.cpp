// Combo menus on both engines: a whole menu replaced at every save, the flag that follows its options, the choices
// read back with their products, and a failed save that leaves the previous menu.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "modules/catalogue/repositories/combo_repository.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

using app::ComboRepository;
using app::ComboStep;
using app::ComboStepDraft;

// "title@sort: product+extra, ..." for each step.
QStringList shapeOf(const std::vector<ComboStep>& steps) {
  // Slot ids are left out because a save gives new ones; two menus with the same content then have
  // the same shape.
  QStringList shape;
  for (const ComboStep& step : steps) {
    QStringList choices;
    for (const auto& choice : step.choices) choices << QStringLiteral("%1+%2").arg(choice.product.id).arg(choice.option.extraPrice);
    // A step without choices still shows, with nothing after its colon, as in "Dessert@2: ".
    shape << QStringLiteral("%1@%2: %3").arg(step.slot.title).arg(step.slot.sortOrder).arg(choices.join(", "));
  }
  return shape;
}

class ComboStoreTest : public test::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so without this check
    // products would be added to a database that may not have opened.
    if (HasFatalFailure()) return;
    for (const char* id : {"menu", "burger", "wrap", "cola", "flan"}) addClassified(id, std::nullopt);
  }
  ComboRepository combos() { return ComboRepository(service()); }
  bool isCombo() { return service().getProduct(QStringLiteral("menu"))->isCombo; }
  // Slots and options are added together: the lunch menu stores 2 slots and 3 options, which makes
  // 5.
  qint64 rows() { return count(QStringLiteral("combo_slots")) + count(QStringLiteral("combo_slot_options")); }

  // The blank title in the middle and the spaces around Dessert are deliberate: the first step is
  // dropped at the save, the second is trimmed.
  const std::vector<ComboStepDraft> lunch = {
      {.title = QStringLiteral("Plat"), .options = {{"burger", 0}, {"wrap", 150}}},
      {.title = QStringLiteral("   "), .options = {{"cola", 0}}},
      {.title = QStringLiteral("  Dessert "), .options = {{"flan", 50}}},
  };
};

TEST_P(ComboStoreTest, ASaveReplacesTheWholeMenuAndSetsTheFlag) {
  EXPECT_TRUE(combos().stepsOf(QStringLiteral("menu")).empty());
  combos().saveSteps(QStringLiteral("menu"), lunch);
  // A step's sort order is its place in the draft, not among the stored steps: Dessert keeps 2
  // although the blank step at 1 is dropped.
  EXPECT_EQ(shapeOf(combos().stepsOf(QStringLiteral("menu"))),
            QStringList({"Plat@0: burger+0, wrap+150", "Dessert@2: flan+50"}));
  EXPECT_TRUE(isCombo()) << "a step with options counts for the flag although its blank title is not stored";
  const auto firstIds = combos().stepsOf(QStringLiteral("menu")).front().slot.id;

  combos().saveSteps(QStringLiteral("menu"), {{.title = QStringLiteral(" Boisson "), .options = {{"cola", 0}}}});
  const auto steps = combos().stepsOf(QStringLiteral("menu"));
  EXPECT_EQ(shapeOf(steps), QStringList({"Boisson@0: cola+0"}));
  EXPECT_NE(steps.front().slot.id, firstIds);
  // One slot and one option: nothing of the lunch menu's 5 rows is left.
  EXPECT_EQ(rows(), 2);

  const struct {
    const char* what;
    std::vector<ComboStepDraft> steps;
  } clearing[] = {{"no step at all", {}},
                  {"titled steps without options", {{.title = QStringLiteral("Plat")}, {.title = QStringLiteral("Boisson")}}}};
  for (const auto& each : clearing) {
    SCOPED_TRACE(each.what);
    // Saving the full menu first gives each case rows to delete and a flag to clear.
    combos().saveSteps(QStringLiteral("menu"), lunch);
    combos().saveSteps(QStringLiteral("menu"), each.steps);
    EXPECT_TRUE(combos().stepsOf(QStringLiteral("menu")).empty());
    EXPECT_FALSE(isCombo());
    EXPECT_EQ(rows(), 0);
  }
}

TEST_P(ComboStoreTest, ChoicesOfDeletedProductsDisappearAndTheirStepStays) {
  combos().saveSteps(QStringLiteral("menu"), lunch);
  // The products are deleted directly, without saving the menu again, so it is the reading that
  // must cope: Dessert loses its only choice and still comes back.
  sql::deleteWhere(database(), database().products(), QStringLiteral("id IN ('wrap', 'flan')"));
  EXPECT_EQ(shapeOf(combos().stepsOf(QStringLiteral("menu"))), QStringList({"Plat@0: burger+0", "Dessert@2: "}));
}

TEST_P(ComboStoreTest, AFailedSaveLeavesThePreviousMenuAndFlag) {
  combos().saveSteps(QStringLiteral("menu"), lunch);
  const auto before = combos().stepsOf(QStringLiteral("menu"));
  // The flag is written last: with its table gone the save fails after its deletes and inserts.
  database().executor().execute(QStringLiteral("ALTER TABLE products RENAME TO products_away"));
  // An empty menu would delete every row, so whatever remains afterwards shows that the deletes
  // were rolled back.
  EXPECT_ANY_THROW(combos().saveSteps(QStringLiteral("menu"), {}));
  database().executor().execute(QStringLiteral("ALTER TABLE products_away RENAME TO products"));

  const auto after = combos().stepsOf(QStringLiteral("menu"));
  EXPECT_EQ(shapeOf(after), shapeOf(before));
  // The same slot id shows that the old rows themselves survived, since a new save would have
  // changed it.
  EXPECT_EQ(after.front().slot.id, before.front().slot.id);
  EXPECT_TRUE(isCombo());
  EXPECT_EQ(rows(), 5);
}

// Instantiates the TEST_P cases above for each engine; without it they would not run.
ZIVORA_ON_BOTH_ENGINES(ComboStoreTest);

}  // namespace
}  // namespace zivora
