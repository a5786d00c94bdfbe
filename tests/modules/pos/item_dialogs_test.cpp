// The customisation dialogs of the till: a variant tapped, a combo menu made step by step, a dish with extras,
// removed ingredients and a note; what each closing answers, and the line the cart gets through the till's prompts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>

#include "modules/pos/views/combo_picker_dialog.h"
#include "modules/pos/views/extras_picker_dialog.h"
#include "modules/pos/views/selection_tile.h"
#include "modules/pos/views/till_item_prompts.h"
#include "modules/pos/views/variant_picker_dialog.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::ComboChoice;
using app::ComboStep;
using app::ItemCustomization;

// Opens the real dialogs on screen, taps their tiles and buttons, and reads what each one answers.
// The first tests build their products by hand and need no database: a dialog gives either a value
// or an empty optional, and its result tells accepted from rejected. The last test connects the
// same dialogs to the till through its prompts, so a product added to the cart opens a dialog and
// the answer becomes a cart line. There the line arrives after the dialog closes, hence the waits
// on the cart's size.
Product dish(const QString& id, std::optional<double> price, std::optional<double> promo = std::nullopt) {
  return Product{.id = id, .name = QStringLiteral("Plat ") + id, .price = price, .promoPrice = promo, .warehouseStock = 10};
}

// The title doubles as the slot's id, and each name as the option's id, the product's id and the
// product's name. A test can thus find a tile by its name and compare the chosen productId with
// the same text. Names must differ between steps for tileNamed() to find the right tile.
ComboStep comboStep(const QString& title, std::vector<std::pair<QString, double>> choices) {
  ComboStep step{.slot = ComboSlot{.id = title, .title = title}, .choices = {}};
  for (const auto& [name, extra] : choices) {
    step.choices.push_back(ComboChoice{.option = ComboSlotOption{.id = name, .slotId = title, .productId = name, .extraPrice = extra},
                                       .product = Product{.id = name, .name = name}});
  }
  return step;
}

// Holds the finger on the widget long enough to count as a long press.
void holdDown(QWidget* widget) {
  const QPointF centre = widget->rect().center();
  // For a press, the button that changed and the buttons now down are both the left one; for the
  // release below, none is down any more.
  QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  // Events keep running during the 800 ms, so a timer started by the press can fire before the
  // release. A plain sleep would block it and the hold would end as an ordinary tap.
  const QDeadlineTimer held(800);
  while (!held.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

// Callers use the result without checking it, so the title must be one the dialog shows.
app::SelectionTile* tileNamed(const QWidget& dialog, const QString& title) {
  return test::button<app::SelectionTile>(dialog, title);
}

// A plain fixture: these dialogs work on the values they are given, so there is no database and no
// engine to vary.
class ItemDialogsTest : public ::testing::Test {
 protected:
  void TearDown() override { test::releaseScreens(); }
};

TEST_F(ItemDialogsTest, AVariantCardTellsCodePriceAndStockAndIsChosenByATap) {
  const Product parent = dish("p", 100);
  // The thousands separator is a narrow no-break space, U+202F. A missing code and an empty one
  // both read "-", as does a missing price, and a stock of 0 or below reads "Rupture". An image
  // value that holds no picture must not keep the card from showing.
  const struct {
    Product variant;
    const char* code;
    const char* price;
    const char* stock;
  } cases[] = {
      {{.id = "v1", .name = "Rouge", .sku = "R-1", .price = 1250, .image = "[]", .warehouseStock = 3}, "Code: R-1",
       "1\u202F250 DA", "Stock: 3"},
      {{.id = "v2", .name = "Vert", .sku = std::nullopt, .price = std::nullopt, .image = "pas une image", .warehouseStock = 0},
       "Code: -", "-", "Rupture"},
      {{.id = "v3", .name = "Bleu", .sku = "", .price = 90, .warehouseStock = -2}, "Code: -", "90 DA", "Rupture"},
  };
  // Gathered first so that every dialog offers all three cards, and the tap has to pick the right
  // one among them.
  std::vector<Product> variants;
  for (const auto& c : cases) variants.push_back(c.variant);
  for (const auto& c : cases) {
    // A new dialog for each case, because a tap on a card closes it.
    app::VariantPickerDialog dialog(parent, variants);
    test::showActive(dialog);
    EXPECT_TRUE(test::shows(dialog, "Plat p"));
    for (const char* text : {c.code, c.price, c.stock}) {
      EXPECT_TRUE(test::shows(dialog, QString::fromUtf8(text))) << c.variant.name.toStdString() << ": " << text;
    }
    test::tap(test::button(dialog, c.variant.name));
    ASSERT_TRUE(dialog.chosen().has_value());
    EXPECT_EQ(dialog.chosen()->id, c.variant.id);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  app::VariantPickerDialog dialog(parent, variants);
  test::showActive(dialog);
  test::tap(test::button(dialog, "Annuler"));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.chosen().has_value());
}

TEST_F(ItemDialogsTest, AComboMenuIsAddedOnlyOnceEveryStepHasItsChoice) {
  // The promo price of 700 takes the place of 800. With Wrap at 100 and Jus at 50, the total shown
  // later is 700 + 100 + 50 = 850.
  app::ComboPickerDialog dialog(dish("menu", 800, 700),
                                {comboStep("Plat", {{"Burger", 0}, {"Wrap", 100}}),
                                 comboStep("Boisson", {{"Eau", 0}, {"Jus", 50}})});
  test::showActive(dialog);
  EXPECT_TRUE(test::shows(dialog, "Menu à 700 DA · choisissez un produit par étape")) << "the promo price is the base";
  EXPECT_EQ(tileNamed(dialog, "Burger")->subtitle(), "inclus");
  EXPECT_EQ(tileNamed(dialog, "Wrap")->subtitle(), "+100 DA");
  // Found by its first label and kept as a pointer, since the same button changes its text once
  // every step has a choice.
  QAbstractButton* add = test::button(dialog, "Choisissez à chaque étape");
  ASSERT_NE(add, nullptr);
  EXPECT_FALSE(add->isEnabled());

  test::tap(tileNamed(dialog, "Burger"));
  test::tap(tileNamed(dialog, "Wrap"));
  EXPECT_FALSE(add->isEnabled()) << "one step still has no choice";
  EXPECT_EQ(tileNamed(dialog, "Burger")->count(), 0) << "a new choice replaces the step's previous one";
  EXPECT_EQ(tileNamed(dialog, "Wrap")->count(), 1);
  test::tap(tileNamed(dialog, "Jus"));
  EXPECT_TRUE(test::shows(dialog, "Total : 850 DA"));
  EXPECT_EQ(add->text(), "Ajouter le menu");
  ASSERT_TRUE(add->isEnabled());
  test::tap(add);

  ASSERT_TRUE(dialog.customization().has_value());
  const ItemCustomization& made = *dialog.customization();
  // One line per step, in the order of the steps, with the step's title before the product's name.
  EXPECT_EQ(made.details(), "Plat : Wrap\nBoisson : Jus");
  // Only the supplements, 100 + 50; the menu's own price is not included.
  EXPECT_EQ(made.extraPrice(), 150);
  ASSERT_EQ(made.choices().size(), 2u);
  EXPECT_EQ(made.choices()[0].productId, "Wrap");
  EXPECT_EQ(made.choices()[1].productId, "Jus");
  EXPECT_EQ(made.choices()[1].quantity, 1);

  // The only step already has its choice when the dialog is closed, so the menu could have been
  // added; leaving by either button must still give nothing. With a single step the heading also
  // drops "par étape".
  for (const char* closer : {"Annuler", "Fermer"}) {
    app::ComboPickerDialog closed(dish("menu", 800), {comboStep("Plat", {{"Burger", 0}})});
    test::showActive(closed);
    EXPECT_TRUE(test::shows(closed, "Menu à 800 DA · choisissez un produit"));
    test::tap(tileNamed(closed, "Burger"));
    test::tap(test::button(closed, closer));
    EXPECT_EQ(closed.result(), QDialog::Rejected) << closer;
    EXPECT_FALSE(closed.customization().has_value()) << closer;
  }
}

TEST_F(ItemDialogsTest, ExtrasRemovedIngredientsAndTheNoteMakeTheDetails) {
  const std::vector<ProductExtra> extras = {{.id = "x1", .name = "Fromage", .price = 50, .isActive = true},
                                            {.id = "x2", .name = "Sauce", .price = 0, .isActive = true}};
  const QStringList ingredients = {"Oignon", "Tomate"};
  // Extras and removed ingredients are listed in the order they were tapped, not in the order
  // offered. Three taps on Fromage give "3 ×" and 3 × 50 = 150, while a single one has no number.
  // Holding Fromage after two taps takes both away, leaving the free Sauce and 0. A second tap on
  // Oignon puts it back, and a note of spaces adds no line.
  const struct {
    QStringList taps;
    QStringList held;
    QStringList removed;
    QString note;
    std::optional<QString> details;
    double extra;
  } cases[] = {
      {{"Sauce", "Fromage", "Fromage", "Fromage"}, {}, {}, "", "+ Sauce\n+ 3 × Fromage", 150},
      {{"Fromage", "Fromage", "Sauce"}, {"Fromage"}, {}, "", "+ Sauce", 0},
      {{}, {}, {"Tomate", "Oignon"}, "  bien cuit ", "Sans Tomate\nSans Oignon\n» bien cuit", 0},
      {{"Fromage"}, {}, {"Oignon", "Oignon"}, "   ", "+ Fromage", 50},
      {{}, {}, {}, "", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    // The promo price of 0 must count as a price and not as a missing one, or the base would be
    // 300. It also makes the total checked below equal to the extras alone.
    app::ExtrasPickerDialog dialog(dish("d", 300, 0), extras, ingredients);
    test::showActive(dialog);
    EXPECT_TRUE(test::shows(dialog, "0 DA")) << "a promo price of 0 is the base shown";
    EXPECT_EQ(tileNamed(dialog, "Fromage")->subtitle(), "+50 DA");
    EXPECT_EQ(tileNamed(dialog, "Sauce")->subtitle(), "offert");
    for (const QString& name : c.taps) test::tap(tileNamed(dialog, name));
    // The hold comes after the taps because it needs a quantity to clear; its release must not
    // count as one more tap.
    for (const QString& name : c.held) holdDown(tileNamed(dialog, name));
    for (const QString& ingredient : c.removed) test::tap(test::button(dialog, ingredient));
    test::type(test::field(dialog, "Remarque pour la cuisine (bien cuit, sans sucre…)"), c.note);
    EXPECT_TRUE(test::shows(dialog, QStringLiteral("Total : %1 DA").arg(c.extra)));
    test::tap(test::button(dialog, "Ajouter"));
    // Even with nothing chosen, "Ajouter" answers with a customisation that is not dismissed; only
    // its details are empty.
    ASSERT_TRUE(dialog.customization().has_value());
    EXPECT_FALSE(dialog.customization()->isDismissed());
    EXPECT_EQ(dialog.customization()->details(), c.details) << c.taps.join(',').toStdString();
    EXPECT_EQ(dialog.customization()->extraPrice(), c.extra);
    EXPECT_TRUE(dialog.customization()->choices().empty());
  }

  app::ExtrasPickerDialog unchanged(dish("d", 300), extras, {});
  test::showActive(unchanged);
  // Without ingredients the section for removing them is left out, as the one for extras is
  // further down when there are none.
  EXPECT_FALSE(test::shows(unchanged, "Retirer un ingrédient"));
  test::tap(tileNamed(unchanged, "Fromage"));
  // Fromage was tapped, yet this button gives an answer marked as dismissed. Closing the dialog
  // differs: it gives no answer at all.
  test::tap(test::button(unchanged, "Sans changement"));
  ASSERT_TRUE(unchanged.customization().has_value());
  EXPECT_TRUE(unchanged.customization()->isDismissed());

  app::ExtrasPickerDialog closed(dish("d", 300), {}, ingredients);
  test::showActive(closed);
  EXPECT_FALSE(test::shows(closed, "Suppléments"));
  test::tap(test::button(closed, "Fermer"));
  EXPECT_FALSE(closed.customization().has_value());
}

// The combo store of a test: the menus it is given.
class GivenMenus : public app::ComboMenus {
 public:
  // A combo that is not in the hash gets an empty list, which stands for a menu without steps.
  std::vector<ComboStep> stepsOf(const QString& comboId) const override { return menus.value(comboId); }
  QHash<QString, std::vector<ComboStep>> menus;
};

class TillPromptsTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    // The lines below use pos, which may not exist if the base SetUp() stopped on a fatal failure.
    if (HasFatalFailure()) return;
    window.resize(800, 600);
    test::showActive(window);
    pos->setItemPrompts(&tillPrompts);
  }
  void TearDown() override {
    test::releaseScreens();
    PosTest::TearDown();
  }

  // The call has to return while the dialog is still open, since the test then looks for it with
  // topDialog() and taps in it.
  void start(const QString& productId) { pos->addToCart(product(productId)); }

  QWidget window;
  GivenMenus menus;
  // Holds pointers to the two members above, so it is declared after them and destroyed before
  // them.
  app::TillItemPrompts tillPrompts{&window, &menus};
};

TEST_P(TillPromptsTest, TheTillsDialogsMakeTheCartLine) {
  enable("combos");
  enable("restaurant");
  add({.id = "menu", .price = 500, .combo = true});
  add({.id = "burger", .price = 300});
  add({.id = "jus", .price = 80});
  add({.id = "dish", .price = 400, .extras = true});
  add({.id = "shirt", .price = 1000, .variable = true});
  add({.id = "shirt-m", .price = 1100, .parent = "shirt"});
  loadProducts();
  floor.productExtras = {{.id = "x1", .name = "Fromage", .price = 50, .isActive = true}};
  // Only the option's extraPrice is added to the menu: burger adds nothing and jus adds 30, so the
  // line costs 500 + 30 = 530. Their own prices of 300 and 80 do not count.
  menus.menus.insert("menu", {ComboStep{.slot = ComboSlot{.id = "s1", .comboId = "menu", .title = "Plat"},
                                        .choices = {{.option = ComboSlotOption{.id = "o1", .slotId = "s1", .productId = "burger"},
                                                     .product = product("burger")}}},
                              ComboStep{.slot = ComboSlot{.id = "s2", .comboId = "menu", .title = "Boisson"},
                                        .choices = {{.option = ComboSlotOption{.id = "o2", .slotId = "s2", .productId = "jus",
                                                                               .extraPrice = 30},
                                                     .product = product("jus")}}}});

  start("menu");
  auto* combo = test::topDialog<app::ComboPickerDialog>();
  ASSERT_NE(combo, nullptr);
  test::tap(tileNamed(*combo, "Produit burger"));
  test::tap(tileNamed(*combo, "Produit jus"));
  test::tap(test::button(*combo, "Ajouter le menu"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->cartItems().size() == 1; }));
  EXPECT_EQ(pos->cartItems()[0].unitPrice, 530);
  EXPECT_EQ(pos->cartItems()[0].details, "Plat : Produit burger\nBoisson : Produit jus");
  EXPECT_EQ(pos->cartItems()[0].menuChoices.size(), 2u);

  start("dish");
  auto* extras = test::topDialog<app::ExtrasPickerDialog>();
  ASSERT_NE(extras, nullptr);
  test::tap(tileNamed(*extras, "Fromage"));
  test::tap(tileNamed(*extras, "Fromage"));
  test::tap(test::button(*extras, "Ajouter"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->cartItems().size() == 2; }));
  // 400 for the dish and 2 × 50 for the extras.
  EXPECT_EQ(pos->cartItems()[1].unitPrice, 500);
  EXPECT_EQ(pos->cartItems()[1].details, "+ 2 × Fromage");

  start("dish");
  // Looked up again: this is a new dialog, and the pointer from the previous dish must not be used
  // any more.
  extras = test::topDialog<app::ExtrasPickerDialog>();
  ASSERT_NE(extras, nullptr);
  test::tap(test::button(*extras, "Sans changement"));
  // Started without waiting for the dish, which has no line to wait for. If it had added one, the
  // third line checked below would be a dish without a variant.
  start("shirt");
  auto* variants = test::topDialog<app::VariantPickerDialog>();
  ASSERT_NE(variants, nullptr);
  test::tap(test::button(*variants, "Produit shirt-m"));
  ASSERT_TRUE(test::waitUntil([&] { return pos->cartItems().size() == 3; }));
  EXPECT_EQ(pos->cartItems()[2].variant->id, "shirt-m") << "the dish left unchanged added nothing";
  // The variant's own price, not the parent's 1000.
  EXPECT_EQ(pos->cartItems()[2].unitPrice, 1100);

  // A menu without steps is asked nothing as a menu.
  menus.menus.clear();
  // With its steps gone the same product goes into the cart at its plain price of 500.
  start("menu");
  settle();
  ASSERT_TRUE(test::waitUntil([&] { return pos->cartItems().size() == 4; }));
  EXPECT_EQ(pos->cartItems()[3].unitPrice, 500);
}

// Covers only the TEST_P tests of this fixture; the dialog tests above are TEST_F and run once,
// without an engine.
ZIVORA_ON_BOTH_ENGINES(TillPromptsTest);

}  // namespace
}  // namespace zivora
