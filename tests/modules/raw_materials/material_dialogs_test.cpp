// The material and slip dialogs driven by their fields and buttons: what they refuse, and what they store before
// they close.
#include <gtest/gtest.h>

#include <QComboBox>

#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/material_dialog.h"
#include "modules/raw_materials/views/recipe_dialog.h"
#include "modules/raw_materials/views/slip_dialog.h"
#include "raw_material_fixture.h"
#include "support/screen_texts.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// The dialogs are locals of the test bodies with host as their parent. They are destroyed before
// TearDown resets the controller they were built on, and they leave host's children by themselves,
// so host never deletes them.
class MaterialDialogsTest : public test::RawMaterialTest {
 protected:
  void SetUp() override {
    test::RawMaterialTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be checked here
    // before the store and service are used.
    if (HasFatalFailure()) return;
    test::registerScreenTexts(store());
    controller = std::make_unique<app::RawMaterialsController>(service(), [] { return QStringLiteral("Amina"); });
    host.resize(800, 600);
    test::showActive(host);
  }
  // The controller and the screen texts go while the store and service behind them are still open;
  // the base TearDown has to come last.
  void TearDown() override {
    controller.reset();
    test::releaseScreenTexts();
    RawMaterialTest::TearDown();
  }

  QWidget host;
  std::unique_ptr<app::RawMaterialsController> controller;
};

TEST_P(MaterialDialogsTest, ANewMaterialNeedsANameAndStartsAtTheStockTyped) {
  // No material given means a new one; the edit test below passes a stored row instead.
  app::MaterialDialog dialog(*controller, std::nullopt, &host);
  test::showActive(dialog);
  // The first press comes with the name still empty: a banner appears and the dialog stays open
  // for the rest of the test.
  test::tap(test::button(dialog, QStringLiteral("Enregistrer")));
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Matières premières: Indiquez le nom de l’article.")));
  EXPECT_TRUE(dialog.isVisible());

  test::field(dialog, QStringLiteral("Nom *"))->setText(QStringLiteral(" Beurre "));
  // The unit is chosen before the cost is typed because the cost field is found by its label,
  // which contains the unit: "Coût par g" exists only once g is selected.
  dialog.findChild<QComboBox*>()->setCurrentText(QStringLiteral("g"));
  EXPECT_NE(test::field(dialog, QStringLiteral("Coût par g")), nullptr) << "the labels follow the unit";
  test::field(dialog, QStringLiteral("Coût par g"))->setText(QStringLiteral("1 234,5"));
  // The cost above is grouped with a plain space and the stock here with U+202F; both have to be
  // read as one number.
  test::field(dialog, QStringLiteral("Stock actuel"))->setText(QStringLiteral("1\u202F250,75"));
  test::tap(test::button(dialog, QStringLiteral("Enregistrer")));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  const auto stored = materials().materials();
  ASSERT_EQ(stored.size(), 1u);
  // The name was typed with a space on each side and is stored trimmed.
  EXPECT_EQ(stored.front().name, QStringLiteral("Beurre"));
  EXPECT_EQ(stored.front().unit, QStringLiteral("g"));
  EXPECT_EQ(stored.front().unitCost, 1234.5);
  EXPECT_DOUBLE_EQ(stored.front().stock, 1250.75);
}

TEST_P(MaterialDialogsTest, AnEditSavedUntouchedKeepsTheExactCostAndThreshold) {
  // Three decimals are the point of these values: a field that showed only two would turn 0.125
  // into another cost as soon as the untouched dialog is saved. The checks after saving are
  // therefore exact.
  const QString yeast = materials().saveMaterial(
      std::nullopt, 10, {.name = "Levure", .unit = "g", .alertThreshold = 2.375, .unitCost = 0.125});
  app::MaterialDialog dialog(*controller, stored(yeast), &host);
  test::showActive(dialog);
  EXPECT_EQ(test::field(dialog, QStringLiteral("Coût par g"))->text(), QStringLiteral("0,125"));
  EXPECT_EQ(test::field(dialog, QStringLiteral("Seuil d’alerte"))->text(), QStringLiteral("2,375"));
  test::tap(test::button(dialog, QStringLiteral("Enregistrer")));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(stored(yeast).unitCost, 0.125);
  EXPECT_EQ(stored(yeast).alertThreshold, 2.375);
}

TEST_P(MaterialDialogsTest, ASlipNeedsAQuantityAndStoresItsLinesBeforeClosing) {
  const QString flour = material(QStringLiteral("Farine"), 10, 120);
  app::SlipDialog dialog(*controller, QStringLiteral("in"), materials().materials(), &host);
  test::showActive(dialog);
  EXPECT_NE(test::button<QAbstractButton>(dialog, QStringLiteral("Valider le bon")), nullptr);
  // Without any line the slip is refused with a banner, and the dialog remains usable for the
  // steps below.
  test::tap(test::button(dialog, QStringLiteral("Valider le bon")));
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Bon: Ajoutez au moins un article avec une quantité.")));

  QComboBox* add = nullptr;
  // The dialog may hold several combo boxes, so the one that adds a line is picked by its
  // accessible name and not by its position.
  for (QComboBox* choice : dialog.findChildren<QComboBox*>()) {
    if (choice->accessibleName() == QStringLiteral("Ajouter un article")) add = choice;
  }
  ASSERT_NE(add, nullptr);
  // QComboBox emits activated only when the user makes the choice, not for setCurrentIndex, so the
  // signal is emitted by hand to add the line. Index 1 is flour, the only material, as its cost of
  // 120 in the new line shows.
  add->setCurrentIndex(1);
  emit add->activated(1);
  EXPECT_EQ(test::field(dialog, QStringLiteral("Prix unitaire"))->text(), QStringLiteral("120")) << "the current cost";
  test::field(dialog, QStringLiteral("Quantité"))->setText(QStringLiteral("2,5"));
  test::field(dialog, QStringLiteral("Prix unitaire"))->setText(QStringLiteral("130"));
  test::tap(test::button(dialog, QStringLiteral("Valider le bon")));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  // The entry adds 2.5 to the 10 in stock, and its price of 130 replaces the material's cost of
  // 120.
  EXPECT_DOUBLE_EQ(stored(flour).stock, 12.5);
  EXPECT_EQ(stored(flour).unitCost, 130.0);
  const auto slips = materials().slips();
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips.front().slip.reference, QStringLiteral("BE-0001"));
  // The author of the slip comes from the function handed to the controller in SetUp.
  EXPECT_EQ(slips.front().slip.createdBy, QStringLiteral("Amina"));
}

TEST_P(MaterialDialogsTest, ARecipeShowsItsCostAndMarginAndKeepsTheLinesOfMaterialsNoLongerOffered) {
  const QString flour = material(QStringLiteral("Farine"), 10, 400);
  const QString butter = material(QStringLiteral("Beurre"), 10, 1000);
  addProduct(QStringLiteral("tarte"), 5);
  database().executor().execute(QStringLiteral("UPDATE products SET name = 'Tarte', price = 500 WHERE id = 'tarte'"));
  materials().saveRecipe(QStringLiteral("tarte"), {{flour, 1}, {butter, 0.2}});
  // Butter is switched off only after the recipe was saved, so the recipe keeps a line whose
  // material is missing from the active list given to the dialog.
  materials().setActive(butter, false);
  std::vector<RawMaterial> active;
  for (const RawMaterial& each : materials().materials()) {
    if (each.isActive) active.push_back(each);
  }
  app::RecipeDialog dialog(*controller, *service().getProduct(QStringLiteral("tarte")), active,
                           materials().allRecipes().value(QStringLiteral("tarte")), &host);
  test::showActive(dialog);
  EXPECT_TRUE(test::shows(dialog, QStringLiteral("Article supprimé")));
  // Only flour counts: 1 × 400 = 400, and (500 − 400) / 500 gives 20 %. With butter's 0.2 × 1000
  // the cost would be 600, above the price.
  EXPECT_TRUE(test::shows(dialog, QStringLiteral("Coût de revient : 400 DA — Prix 500 DA · marge 20 %")))
      << "a material no longer offered counts 0";
  // 1.025 × 400 = 410, which leaves 90 of 500, or 18 %. The cost line follows the typing, before
  // anything is saved.
  test::field(dialog, QStringLiteral("Quantité"))->setText(QStringLiteral("1,025"));
  EXPECT_TRUE(test::shows(dialog, QStringLiteral("Coût de revient : 410 DA — Prix 500 DA · marge 18 %")));
  test::tap(test::button(dialog, QStringLiteral("Enregistrer la recette")));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  const auto saved = materials().allRecipes().value(QStringLiteral("tarte"));
  ASSERT_EQ(saved.size(), 2u);
  // The sum does not depend on the order in which the lines come back. It reaches 1.225 only if
  // butter's 0.2 was saved again along with the new flour quantity.
  EXPECT_DOUBLE_EQ(saved[0].quantity + saved[1].quantity, 1.025 + 0.2);
}

ZIVORA_ON_BOTH_ENGINES(MaterialDialogsTest);

}  // namespace
}  // namespace zivora
