// What the product forms start with and what they write: exact prices, only the changed columns, stock as a delta.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "core/utils/amount_parser.h"
#include "modules/products/controllers/combo_editor.h"
#include "modules/products/controllers/ingredients.h"
#include "modules/products/controllers/product_form.h"
#include "modules/products/controllers/product_images.h"

namespace zivora {
namespace {

using app::ProductForm;

// Checks the rules between the text of a form and the row it writes. The texts of a stored product
// are taken as the starting state, some are altered, and comparing the two states gives the
// changed columns plus a stock difference. The sample holds 9 in stock and 12 in warehouseStock,
// so a test can tell which of the two a form reads. Menu supplements and the stored forms of
// pictures and ingredients are checked here as well.
Product sample() {
  Product product;
  product.id = "p1";
  product.name = "Jus Orange";
  product.price = 1234.56;
  product.promoPrice = 199.6;
  product.stock = 9;
  product.warehouseStock = 12;
  product.minStockAlert = 3;
  return product;
}

TEST(ProductFormTest, PricesStartWithoutDecimalsAndReadBack) {
  const struct {
    double price;
    const char* text;
  } cases[] = {{1234.56, "1235"}, {199.4, "199"}, {150, "150"}, {1500000, "1500000"}, {0.5, "1"}};
  for (const auto& c : cases) {
    Product product = sample();
    product.price = c.price;
    const QString text = ProductForm::textsOf(product).price;
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    // What is read back is the rounded price: halves go away from zero, so 0.5 becomes 1, and
    // 1500000 must not turn into exponent notation.
    EXPECT_EQ(parseAmount(text), std::round(c.price));
  }
  EXPECT_EQ(ProductForm::textsOf(sample()).stock, "12");
}

TEST(ProductFormTest, AnUntouchedFormWritesNothing) {
  const Product product = sample();
  const app::ProductTexts texts = ProductForm::textsOf(product);
  const app::ProductEdit edit = ProductForm::edit(product, texts, texts, {"a"}, {"a"}, false);
  EXPECT_TRUE(edit.empty());
}

TEST(ProductFormTest, AnEditWritesOnlyWhatChanged) {
  const Product product = sample();
  const app::ProductTexts before = ProductForm::textsOf(product);
  app::ProductTexts after = before;
  after.name = "  Jus Orange 1L ";
  // An empty promo price clears the column: it is expected below as present but null, which is not
  // the same as absent. The alert typed as a word cannot be read and is left out altogether.
  after.promoPrice = "";
  after.stock = "15";
  after.alert = "deux";
  const app::ProductEdit edit = ProductForm::edit(product, before, after, {}, {"x", "y"}, true);
  ProductsCompanion expected;
  expected.name = QString("Jus Orange 1L");
  expected.slug = QString("jus-orange-1l");
  expected.promoPrice = std::optional<double>();
  expected.image = std::optional<QString>(R"(["x","y"])");
  expected.isVariable = true;
  EXPECT_EQ(edit.changes, expected);
  // Moved from what the form showed (12), whatever `stock` held.
  EXPECT_EQ(edit.stockDelta, 3);
}

TEST(ComboEditorTest, ASupplementThatWouldSellTheMenuBelowZeroIsRefused) {
  QTemporaryDir folder;
  LocalStore store(folder.path());
  DatabaseService database(store);
  Product menu = sample();
  menu.price = 800;
  // The sample's promo price is dropped, so the sums below start from 800.
  menu.promoPrice.reset();
  app::ComboEditor editor(database, [](const QString&) { return true; }, menu, {});
  const int dish = editor.steps()[0].key;
  const int drink = editor.steps()[1].key;
  editor.addChoice(dish, "p2");
  editor.addChoice(drink, "p3");
  editor.addChoice(drink, "p4");
  int refused = 0;
  QObject::connect(&editor, &app::ComboEditor::failed, [&refused] { ++refused; });
  const struct {
    int step;
    int choice;
    const char* typed;
    double kept;
    bool refused;
  } cases[] = {
      {dish, 0, "-900", 0, true},        // 800 − 900
      {dish, 0, "-500", -500, false},    // 300 left
      {drink, 0, "-300", -300, false},   // the cheapest menu is exactly free
      {drink, 1, "-300,01", 0, true},    // the other drink no lower
      {drink, 1, "150,5", 150.5, false},
      {dish, 0, "-1e20", 0, false},      // no amount at all: 0
  };
  // The cases build on each other, so their order matters. With the dish at -500, a drink at -300
  // gives 800 - 500 - 300 = 0, which is allowed; -300.01 on the other drink would make the
  // cheapest menu -0.01 and is refused. The sum takes the cheapest choice of each step, not all
  // the choices together.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const int before = refused;
    editor.setExtra(c.step, c.choice, QString::fromLatin1(c.typed));
    const auto step = std::find_if(editor.steps().begin(), editor.steps().end(),
                                   [&](const app::ComboEditor::Step& s) { return s.key == c.step; });
    EXPECT_EQ(step->draft.options[size_t(c.choice)].second, c.kept);
    EXPECT_EQ(refused > before, c.refused);
  }
}

TEST(ProductFormTest, UnreadableCountsKeepTheStoredOnes) {
  const Product product = sample();
  const app::ProductTexts before = ProductForm::textsOf(product);
  // Neither a fraction, a blank, a word nor a number too long for 64 bits counts as a change, so
  // both fields keep their stored value. The last text has 21 digits, and the largest qint64 has
  // 19.
  for (const char* typed : {"7.5", "", "abc", "7,5", "123456789012345678901"}) {
    app::ProductTexts after = before;
    after.stock = typed;
    after.alert = typed;
    EXPECT_TRUE(ProductForm::edit(product, before, after, {}, {}, false).empty()) << typed;
  }
}

TEST(ProductFormTest, ANewProductFromTheAddForm) {
  // There is no stored value to fall back on here: an unreadable alert becomes 0, while an
  // unreadable promo price and a blank sku become null. A comma is read as the decimal sign, so
  // 12,5 is 12.5, and the 12 typed as stock fills both stock columns.
  const ProductsCompanion row = ProductForm::newProduct(
      "id1", {.name = "  Jus Orange 1L ", .sku = " ", .price = "12,5", .promoPrice = "x", .stock = " 12 ", .alert = "abc"},
      {"one"}, false, true);
  ProductsCompanion expected = ProductsCompanion::insert({.id = "id1",
                                                          .type = "simple",
                                                          .name = "Jus Orange 1L",
                                                          .slug = "jus-orange-1l",
                                                          .sku = std::optional<QString>(),
                                                          .price = 12.5,
                                                          .promoPrice = std::optional<double>(),
                                                          .image = QString("one"),
                                                          .description = std::optional<QString>(),
                                                          .isVariable = false,
                                                          .isActiveInPos = true,
                                                          .stock = qint64{12},
                                                          .warehouseStock = qint64{12},
                                                          .minStockAlert = qint64{0}});
  EXPECT_EQ(row, expected);
}

TEST(ProductFormTest, AVariantChangeTouchesItsStockOnlyWhenReadable) {
  Product variant = sample();
  variant.price = 149.7;
  // A variant's form counts from stock, not from the warehouseStock of 12 that the sample brings
  // along: typing 10 gives 10 - 4 = 6 at the end, where the warehouse figure would give -2.
  variant.stock = 4;
  variant.image = "pic";
  const app::VariantTexts before = ProductForm::variantTextsOf(variant);
  EXPECT_EQ(before.price, "150");
  EXPECT_EQ(ProductForm::variantEdit(variant, before, before).stockDelta, 0);
  app::VariantTexts after = before;
  after.stock = "2.5";
  after.sku = "  ";
  const app::VariantEdit unreadable = ProductForm::variantEdit(variant, before, after);
  EXPECT_EQ(unreadable.stockDelta, 0);
  EXPECT_EQ(unreadable.variant.sku.value(), std::nullopt);
  EXPECT_FALSE(unreadable.product.image.present());
  after.stock = "10";
  EXPECT_EQ(ProductForm::variantEdit(variant, before, after).stockDelta, 6);
}

TEST(ProductFormTest, PicturesAndIngredientsFields) {
  const struct {
    std::optional<QString> field;
    QStringList images;
  } pictures[] = {{std::nullopt, {}}, {"", {}}, {"abc", {"abc"}}, {R"(["a","b","c"])", {"a", "b", "c"}}, {"[oops", {}}};
  // A missing or empty field means no picture, text without a bracket is one picture, and a broken
  // array gives none instead of being taken for a picture.
  for (const auto& c : pictures) EXPECT_EQ(app::ProductImages::decode(c.field), c.images);
  EXPECT_EQ(app::ProductImages::encode({}), std::nullopt);
  EXPECT_EQ(app::ProductImages::encode({"a"}), "a");

  EXPECT_EQ(app::Ingredients::fieldOf("oignon, , tomate,"), R"(["oignon","tomate"])");
  // Nothing but separators gives null, not an empty array.
  EXPECT_EQ(app::Ingredients::fieldOf(" , "), std::nullopt);
  EXPECT_EQ(app::Ingredients::fieldOf("crème, épices"), QString::fromUtf8(R"(["crème","épices"])"));
  // Reading takes the plain comma list as well as the JSON array; writing gives the array.
  EXPECT_EQ(app::Ingredients::read(QString("oignon,tomate")).join(", "), "oignon, tomate");
  EXPECT_EQ(app::Ingredients::read(QString(R"(["oignon","tomate"])")).join(", "), "oignon, tomate");
}

}  // namespace
}  // namespace zivora
