// The edit dialog's cards that write at once: the category picker, the hire toggle, the restaurant options and the
// combo menu editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>

#include "modules/catalogue/repositories/combo_repository.h"
#include "modules/catalogue/repositories/shop_category_repository.h"
#include "modules/products/controllers/category_picker.h"
#include "modules/products/controllers/combo_editor.h"
#include "modules/products/repositories/product_repository.h"
#include "modules/products/views/combo_editor_dialog.h"
#include "modules/products/views/photo_carousel.h"
#include "modules/products/views/product_edit_dialog.h"
#include "product_screens_fixture.h"
#include "support/engine_fixture.h"
#include "support/screen_reader.h"

namespace zivora {
namespace {

// A product p1 with one variant v1, and a picker opened on the product. Each choice is checked in
// the database on both rows, since the picker has to keep the variant in step with its product.
class CategoryPickerTest : public test::ProductsTest {
 protected:
  void SetUp() override {
    ProductsTest::SetUp();
    if (HasFatalFailure()) return;
    product("p1", "Robe", std::nullopt, 1000, 0, std::nullopt, std::nullopt, 0, true);
    // newVariant() gives a pair, and createVariant() needs both halves to store the variant.
    const auto rows = app::ProductForm::newVariant("v1", "p1", {.name = "Rouge"});
    app::ProductRepository(service()).createVariant(rows.first, rows.second);
    picker = std::make_unique<app::CategoryPicker>(service(), nullptr, permission(), "p1");
  }

  // The picker was built on service(), so it goes before the base class takes the database down.
  void TearDown() override {
    picker.reset();
    ProductsTest::TearDown();
  }

  // The category and subcategory of the product and of its variant.
  QStringList stored() {
    // One "category/subcategory" text per row, the product first, with "none" for a missing value.
    // A product in shoes without a subcategory reads as the shoes id followed by "/none".
    QStringList pairs;
    for (const char* id : {"p1", "v1"}) {
      const Product row = ProductsTest::stored(id);
      pairs << row.category.value_or("none") + "/" + row.subcategoryId.value_or("none");
    }
    return pairs;
  }

  std::unique_ptr<app::CategoryPicker> picker;
};

TEST_P(CategoryPickerTest, ChoicesAreWrittenToTheProductAndItsVariants) {
  const app::ShopCategoryRepository categories(service());
  const QString dresses = categories.createCategory("Robes");
  const QString shoes = categories.createCategory("Chaussures");
  const QString evening = categories.createSubcategory("Soirée", dresses);
  // Written straight to the table, past the picker: a category id that no category has, with a
  // subcategory that belongs to dresses. Only p1 is changed, so the variant still has neither.
  ProductsCompanion unknown;
  unknown.category = QString("gone");
  unknown.subcategoryId = evening;
  sql::update(database(), database().products(), unknown, "id = ?", {"p1"});

  picker->load();
  test::settle();
  ASSERT_TRUE(picker->isLoaded());
  // Loading shows an unknown category as no choice but writes nothing: the row keeps "gone" until
  // somebody chooses.
  EXPECT_EQ(picker->category(), std::nullopt);
  EXPECT_EQ(picker->subcategory(), std::nullopt);
  EXPECT_EQ(stored(), (QStringList{"gone/" + evening, "none/none"}));

  picker->chooseCategory(dresses);
  test::settle();
  picker->chooseSubcategory(evening);
  test::settle();
  EXPECT_EQ(stored(), (QStringList{dresses + "/" + evening, dresses + "/" + evening}));
  // Another category clears a subcategory that is not its own.
  picker->chooseCategory(shoes);
  test::settle();
  EXPECT_EQ(stored(), (QStringList{shoes + "/none", shoes + "/none"}));

  // A blank name creates nothing, which is why two categories are counted below. The new
  // subcategory goes under the current category, shoes, and is chosen at once, on the variant too.
  picker->createCategory("   ");
  picker->createSubcategory("Baskets");
  test::settle();
  ASSERT_TRUE(picker->subcategory());
  // Only the new one is listed: the evening subcategory belongs to dresses.
  EXPECT_EQ(picker->subcategories().size(), 1u);
  EXPECT_EQ(stored(), (QStringList{shoes + "/" + *picker->subcategory(), shoes + "/" + *picker->subcategory()}));
  picker->chooseSubcategory(std::nullopt);
  test::settle();
  EXPECT_EQ(stored(), (QStringList{shoes + "/none", shoes + "/none"}));
  EXPECT_EQ(picker->categories().size(), 2u);

  // The rights are taken away after the picker was made and loaded, and the next choice must still
  // be refused, leaving both rows as they were.
  rights.clear();
  picker->chooseCategory(dresses);
  test::settle();
  EXPECT_EQ(stored(), (QStringList{shoes + "/none", shoes + "/none"}));
}

ZIVORA_ON_BOTH_ENGINES(CategoryPickerTest);

class ProductCardsTest : public test::ProductScreensTest {
 protected:
  // A QPointer, because the dialog may be deleted while a test still holds it. Callers check
  // isNull() before using it.
  QPointer<app::ProductEditDialog> openEdit(const QString& id) {
    controller->openEdit(id);
    auto dialog = openDialog<app::ProductEditDialog>();
    test::settle();
    return dialog;
  }

  // Can be called with the edit dialog already open; settling lets the dialog add the module's
  // part before the test looks for it.
  void enable(const QString& module) {
    features->setEnabled(module, true);
    test::settle();
  }
};

TEST_P(ProductCardsTest, TheRestaurantPartAppearsWithItsModuleAndStoresIngredients) {
  product("p1", "Burger", std::nullopt, 600);
  // Ingredients stored as plain text with commas, not as a JSON list. The field must read that
  // form too, and the next save replaces it with the list.
  ProductsCompanion old;
  old.ingredients = QString("oignon,tomate");
  sql::update(database(), database().products(), old, "id = ?", {"p1"});
  openPage();
  auto dialog = openEdit("p1");
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(test::field(*dialog.data(), "Ingrédients que le client peut retirer"), nullptr);
  enable("restaurant");
  // Looked up again after the module is enabled, since the first search found no such field.
  QLineEdit* ingredients = test::field(*dialog.data(), "Ingrédients que le client peut retirer");
  ASSERT_NE(ingredients, nullptr);
  EXPECT_EQ(ingredients->text(), "oignon, tomate");
  // Cut at the commas this gives "oignon", a blank, "tomate" and an empty end; the two empty
  // pieces are dropped and two names are stored.
  test::type(ingredients, "oignon, , tomate,");
  test::press(ingredients, Qt::Key_Return);
  test::settle();
  EXPECT_EQ(stored("p1").ingredients, R"(["oignon","tomate"])");
  test::button<QCheckBox>(*dialog.data(), "Accepte des suppléments")->click();
  test::settle();
  EXPECT_TRUE(stored("p1").acceptsExtras);

  // The hire switch writes at once; conditions go with Enter.
  test::button<QCheckBox>(*dialog.data(), "Proposé aussi à la location")->click();
  test::settle();
  QLineEdit* conditions = test::field(*dialog.data(), "Conditions affichées sur Zivora (facultatif)");
  test::type(conditions, " 4 000 DA / jour ");
  test::press(conditions, Qt::Key_Return);
  test::settle();
  EXPECT_TRUE(stored("p1").isRentable);
  EXPECT_EQ(stored("p1").rentalNote, "4 000 DA / jour");
  // Turning hire off also clears the stored conditions, so an old text does not come back with the
  // switch.
  test::button<QCheckBox>(*dialog.data(), "Proposé aussi à la location")->click();
  test::settle();
  EXPECT_FALSE(stored("p1").isRentable);
  EXPECT_EQ(stored("p1").rentalNote, std::nullopt);
}

// The switches that write at once, turned by a screen reader's toggle, write as a tap does.
TEST_P(ProductCardsTest, ASwitchTurnedByAnAssistiveToolWritesAsATapDoes) {
  product("p1", "Burger", std::nullopt, 600);
  openPage();
  auto dialog = openEdit("p1");
  ASSERT_FALSE(dialog.isNull());
  enable("restaurant");
  // Each switch is paired with the product field it writes. A pointer to a data member can be
  // called with a product through std::function, so no lambda is needed.
  const struct {
    QString name;
    std::function<bool(const Product&)> on;
  } cases[] = {
      {"Accepte des suppléments", &Product::acceptsExtras},
      {"Proposé aussi à la location", &Product::isRentable},
      {"Active en vente comptoir", &Product::isActiveInPos},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name.toStdString());
    // The value is read first and expected to flip, so the loop does not depend on which switches
    // start on.
    const bool before = each.on(stored("p1"));
    auto* toggle = test::button<QCheckBox>(*dialog.data(), each.name);
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(test::toggleAccessible(toggle));
    test::settle();
    EXPECT_EQ(each.on(stored("p1")), !before);
    EXPECT_EQ(toggle->isChecked(), !before);
  }
}

TEST_P(ProductCardsTest, TheComboEditorComposesAndSavesTheMenu) {
  product("menu", "Menu midi", std::nullopt, 900, 0, std::nullopt, 0);
  product("p1", "Burger", std::nullopt, 600);
  product("p2", "Cola", std::nullopt, 150);
  product("p3", "Coca light", std::nullopt, 150);
  enable("combos");
  openPage();
  auto dialog = openEdit("menu");
  ASSERT_FALSE(dialog.isNull());
  ASSERT_TRUE(test::shows(*dialog.data(), "Ce produit n’est pas un menu"));
  // The card sits below the fold of the tab's scroll area.
  test::button(*dialog.data(), "Composer un menu")->click();
  app::ComboEditorDialog* editor = nullptr;
  ASSERT_TRUE(test::waitUntil([&] { return (editor = dialog->findChild<app::ComboEditorDialog*>()) && editor->isVisible(); }));
  test::settle();
  // The promo price is shown whenever it is set, even at 0.
  EXPECT_TRUE(test::shows(*editor, "Vendu 0 DA · le client choisit un produit par étape"));

  // The search fields are found through their labels' buddies, as they all carry the same label.
  // Two of them means the editor opens with two steps for this product, which is not a menu yet.
  const QList<QLineEdit*> searches = [&] {
    QList<QLineEdit*> found;
    for (QLabel* label : editor->findChildren<QLabel*>()) {
      if (label->text() == "Ajouter un produit au choix") found << qobject_cast<QLineEdit*>(label->buddy());
    }
    return found;
  }();
  ASSERT_EQ(searches.size(), 2);
  // "co" matches Cola and Coca light but not Burger. Coca light comes first, so item 1 below is
  // Cola.
  test::type(searches[1], "co");
  auto* suggestions = searches[1]->parentWidget()->findChild<QListWidget*>();
  ASSERT_EQ(suggestions->count(), 2);
  EXPECT_EQ(suggestions->item(0)->text(), "Coca light");
  // The list's signal is emitted directly, in place of a mouse click on the row.
  emit suggestions->itemClicked(suggestions->item(1));
  test::settle();
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*editor, "Cola") != nullptr; }));
  // The fields are collected afresh rather than read through the earlier pointers, which might not
  // outlast the update after a pick. The first step's field stays empty: a pick concerns its own
  // step only.
  QStringList searchTexts;
  for (QLabel* label : editor->findChildren<QLabel*>()) {
    if (label->text() == "Ajouter un produit au choix") searchTexts << qobject_cast<QLineEdit*>(label->buddy())->text();
  }
  // The field shows the product just picked.
  EXPECT_EQ(searchTexts, (QStringList{"", "Cola"}));
  test::button(*editor, "Cola")->click();
  QDialog* extra = nullptr;
  // The window title carries the product's name, which tells this dialog from any other under the
  // editor.
  ASSERT_TRUE(test::waitUntil([&] {
    for (QDialog* candidate : editor->findChildren<QDialog*>()) {
      if (candidate->windowTitle() == "Supplément pour Cola" && candidate->isVisible()) extra = candidate;
    }
    return extra != nullptr;
  }));
  // A decimal comma is accepted. The button shows the amount rounded, 151 DA, while 150.5 is what
  // gets stored. The two marks around Cola are Unicode isolates, which keep the name's direction
  // from disturbing the text around it.
  test::type(test::field(*extra, "Prix en plus"), "150,5");
  test::tap(test::button(*extra, "OK"));
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*editor, QString::fromUtf16(u"\u2068Cola\u2069 +151 DA")) != nullptr; }));
  // A step whose title is cleared is left out, but its choice makes the product a menu.
  QLineEdit* drinkTitle = nullptr;
  for (QLineEdit* edit : editor->findChildren<QLineEdit*>()) {
    if (edit->text() == "Boisson") drinkTitle = edit;
  }
  ASSERT_NE(drinkTitle, nullptr);
  test::type(drinkTitle, "Boisson fraîche");
  test::tap(test::button(*editor, "Enregistrer le menu"));
  test::settle();
  // The search comes first, so that a deleted editor is not asked whether it is visible.
  ASSERT_TRUE(test::waitUntil([&] { return dialog->findChild<app::ComboEditorDialog*>() == nullptr || !editor->isVisible(); }));
  const std::vector<app::ComboStep> steps = app::ComboRepository(service()).stepsOf("menu");
  // Two steps were open, but only the one that was given a choice is stored.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].slot.title, "Boisson fraîche");
  ASSERT_EQ(steps[0].choices.size(), 1u);
  EXPECT_EQ(steps[0].choices[0].option.extraPrice, 150.5);
  EXPECT_TRUE(stored("menu").isCombo);
  // The edit dialog behind must follow the save without being reopened; the number in brackets is
  // the step's count of choices.
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*dialog.data(), "Menu en 1 étape(s)"); }));
  EXPECT_TRUE(test::shows(*dialog.data(), "Boisson fraîche (1)"));
}

// With three photos, page 5000 shows photo 5000 % 3 = 2, the last one, and the next page 5001 % 3
// = 0, the first. Starting far from page 0 leaves room to go back as well as forward.
TEST_P(ProductCardsTest, ACarouselStartsOnPage5000AndHoldsWhilePressed) {
  app::PhotoCarousel carousel(*loader, {"AAAA", "BBBB", "CCCC"}, 60);
  test::showActive(carousel);
  EXPECT_EQ(carousel.current(), 2);
  EXPECT_TRUE(carousel.isTurning());
  carousel.turn();
  EXPECT_EQ(carousel.current(), 0);
  // Sent straight to the widget, so press and release are checked apart: turning stops on the
  // first and resumes on the second.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&carousel, &press);
  EXPECT_FALSE(carousel.isTurning());
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&carousel, &release);
  EXPECT_TRUE(carousel.isTurning());
  // A single photo has nothing to turn to, so the carousel stays still even when shown.
  app::PhotoCarousel single(*loader, {"AAAA"}, 60);
  test::showActive(single);
  EXPECT_FALSE(single.isTurning());
}

// SQLite only, unlike the picker's tests above. Inside zivora a bare "testing" means the project's
// own namespace, so the leading colons are what reach GoogleTest's Values.
INSTANTIATE_TEST_SUITE_P(Engines, ProductCardsTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
