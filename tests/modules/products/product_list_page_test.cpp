// The catalogue page driven through its widgets: the list and its search, the add dialog, and the rights.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>

#include "modules/products/views/add_product_dialog.h"
#include "product_screens_fixture.h"

namespace zivora {
namespace {

// Opens the catalogue page over a test database and compares what the list shows, and what the add
// dialog leaves behind, with the rows themselves. Products and rights that a test needs are set
// before openPage, as the checks right after it read the result of that first load. A creation
// finishes through the event loop, so each tap on the create button is followed by a settle before
// its outcome is checked.
class ProductListPageTest : public test::ProductScreensTest {};

// Asks for the default display role, so the text compared is the one the table shows.
QString cell(app::ProductTableModel& model, int row, int column) {
  return model.data(model.index(row, column)).toString();
}

TEST_P(ProductListPageTest, TheListShowsPricesMarginsAndFindsByNameOrBarcode) {
  product("p1", "ABC Cola", std::nullopt, 1000, 4, std::nullopt, 800, 500);
  product("p2", "Eau", "XABC1", 1000, 2, std::nullopt, 1000, 500);
  product("p3", "Riz", std::nullopt, std::nullopt, 0, std::nullopt, 800, 400);
  openPage();
  app::ProductTableModel& model = *controller->model();
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(tillReloads, 1);
  // The margin is the gain over cost, taken on the promo price: (800 - 500) / 500 = 60%, (1000 -
  // 500) / 500 = 100% and (800 - 400) / 400 = 100%. The last product has no normal price and still
  // gets a margin from its promo price.
  const struct {
    int row;
    const char* price;
    const char* promo;
    const char* margin;
  } lines[] = {{0, "1000 DA", "800 DA", "60.0%"}, {1, "1000 DA", "1000 DA", "100.0%"}, {2, "- DA", "800 DA", "100.0%"}};
  for (const auto& line : lines) {
    EXPECT_EQ(cell(model, line.row, app::ProductTableModel::Price), line.price);
    EXPECT_EQ(cell(model, line.row, app::ProductTableModel::Promo), line.promo);
    EXPECT_EQ(cell(model, line.row, app::ProductTableModel::Margin), line.margin);
  }
  EXPECT_EQ(cell(model, 1, app::ProductTableModel::Sku), "XABC1");
  EXPECT_EQ(cell(model, 0, app::ProductTableModel::Sku), "-");

  // Case does not count and a part is enough: abc finds ABC Cola by its name and Eau by the
  // barcode XABC1, but not Riz.
  test::type(page->findChild<QLineEdit*>(), "abc");
  test::settle();
  EXPECT_EQ(rows(), 2);
  test::type(page->findChild<QLineEdit*>(), "zzz");
  test::settle();
  EXPECT_TRUE(test::shows(*page, "Aucun produit"));
  EXPECT_TRUE(test::shows(*page, "Ajoutez un produit"));
  // A search reads the list again, not the till's products; a new visit starts without it.
  EXPECT_EQ(tillReloads, 1);
  openPage();
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(tillReloads, 2);
}

TEST_P(ProductListPageTest, TheAddDialogCreatesTheProductAndClosesOnlyThen) {
  openPage();
  EXPECT_TRUE(test::shows(*page, "Aucun produit"));
  test::tap(test::button(*page, "Ajouter"));
  auto dialog = openDialog<app::AddProductDialog>();
  ASSERT_FALSE(dialog.isNull());
  // A blank name does nothing.
  test::type(test::field(*dialog.data(), "Nom *"), "   ");
  test::tap(test::button(*dialog.data(), "Créer"));
  test::settle();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(service().getProducts().empty());

  test::type(test::field(*dialog.data(), "Nom *"), "  Jus Orange 1L ");
  // The space groups thousands and the comma is the decimal sign, so 1234.56 is stored. The stock
  // text cannot be read, and a new product then starts at 0.
  test::type(test::field(*dialog.data(), "Prix (DA)"), "1 234,56");
  test::type(test::field(*dialog.data(), "Stock"), "abc");
  picked = {"AAAA", "BBBB"};
  dialog->findChild<QTabWidget*>()->setCurrentIndex(1);
  test::tap(test::button(*dialog.data(), "Ajouter des photos"));
  // The button's label changes once the picked pictures have arrived; before that there is no
  // picture to remove.
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*dialog.data(), "Ajouter plus de photos") != nullptr; }));
  test::tap(test::button(*dialog.data(), "Retirer la photo 1"));
  test::tap(test::button(*dialog.data(), "Créer"));
  test::settle();
  EXPECT_TRUE(closed(dialog));
  const std::vector<Product> products = service().getProducts();
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0].name, "Jus Orange 1L");
  EXPECT_EQ(products[0].slug, "jus-orange-1l");
  EXPECT_EQ(products[0].price, 1234.56);
  EXPECT_EQ(products[0].stock, 0);
  // AAAA was removed, and the one picture left is stored as bare text, without the JSON brackets
  // used for several.
  EXPECT_EQ(products[0].image, "BBBB");
  EXPECT_TRUE(products[0].isActiveInPos);
  // The list reads the products again once the creation has answered, later on a busy machine.
  EXPECT_TRUE(test::waitUntil([&] { return rows() == 1; }));
}

TEST_P(ProductListPageTest, AFailedCreationKeepsTheDialogAndWhatWasTyped) {
  openPage();
  test::tap(test::button(*page, "Ajouter"));
  auto dialog = openDialog<app::AddProductDialog>();
  ASSERT_FALSE(dialog.isNull());
  // The table is dropped after the page has loaded, so the insert is what fails.
  database().executor().execute("DROP TABLE products");
  test::type(test::field(*dialog.data(), "Nom *"), "Pain");
  test::tap(test::button(*dialog.data(), "Créer"));
  test::settle();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(test::field(*dialog.data(), "Nom *")->text(), "Pain");
  EXPECT_TRUE(test::waitUntil([] { return !test::banners().isEmpty(); }));
}

TEST_P(ProductListPageTest, WithoutTheEditRightOnlyLabelsRemain) {
  rights = {QStringLiteral("products")};
  product("p1", "Eau", std::nullopt, 50);
  openPage();
  EXPECT_FALSE(test::button(*page, "Ajouter")->isEnabled());
  // A creation asked all the same is refused before anything is written.
  std::unique_ptr<app::ProductEditor> editor = controller->editor();
  QStringList failures;
  QObject::connect(editor.get(), &app::ProductEditor::failed,
                   [&](const QString& title, const QString& message) { failures << title + ": " + message; });
  EXPECT_EQ(editor->create({.name = "Pain"}, {}, false, true), app::ProductEditor::Refusal::NotAllowed);
  test::settle();
  // One refusal gives exactly one message, its title and text joined by the handler above.
  EXPECT_EQ(failures, QStringList{"Erreur: " + app::ProductEditor::notAllowedText()});
  EXPECT_EQ(service().getProducts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductListPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
