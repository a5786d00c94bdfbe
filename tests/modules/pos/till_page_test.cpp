// The till page driven through its widgets: the register gate, the barcode scanner wherever the focus is, the four
// carts, the layout at 800 px, the grid's columns; and its pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/database/table_statements.h"
#include "modules/pos/views/cart_panel.h"
#include "modules/pos/views/product_grid_model.h"
#include "modules/pos/views/product_grid_view.h"
#include "modules/pos/views/product_panel.h"
#include "modules/pos/views/product_search_dialog.h"
#include "modules/pos/views/variant_list_dialog.h"
#include "modules/pos/views/product_texts.h"
#include "modules/pos/views/session_bar.h"
#include "modules/pos/controllers/product_picture.h"
#include "till_screen_fixture.h"

namespace zivora {
namespace {

using app::PosPage;
using app::ProductGridView;

// Checks the till from its smallest rules up to the whole page. The grid's column count, the price
// text and the choice of picture are called directly, with no page. The page tests put their
// products, and the register rule where one matters, in place before the page is shown, then act
// through keys, taps or the controller. Most of them call settle() or wait on a condition before
// reading the widgets, because the page follows the controller's state and may lag behind it.
TEST(TillGrid, ColumnsAreTheWidthOverOneHundredSeventyWithinTwoToEight) {
  // 339 / 170 gives 1 whole column, raised to the minimum of 2, and 510 / 170 gives 3. 2000 / 170
  // would give 11 and is held at 8, which 1360 reaches exactly.
  for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{339, 2}, {340, 2}, {510, 3}, {1360, 8}, {2000, 8}, {100, 2}}) {
    EXPECT_EQ(ProductGridView::columnsFor(width), columns) << width;
  }
}

// A promotional price counts only when it is above zero and below the normal price, so 0 and 300
// both leave 250 standing. With no normal price the promotion stands alone, and with neither a
// dash takes the place of the amount. Amounts are rounded to whole dinars: 99.6 reads 100.
TEST(TillTexts, PricesAndPicturesOfAProduct) {
  const auto priced = [](std::optional<double> price, std::optional<double> promo) {
    Product product{};
    product.price = price;
    product.promoPrice = promo;
    return app::displayPrice(product);
  };
  EXPECT_EQ(priced(250, 0), "250 DA");
  EXPECT_EQ(priced(250, 300), "250 DA");
  EXPECT_EQ(priced(250, 200), "200 DA");
  EXPECT_EQ(priced(std::nullopt, 200), "200 DA");
  EXPECT_EQ(priced(std::nullopt, std::nullopt), "- DA");
  EXPECT_EQ(priced(99.6, std::nullopt), "100 DA");

  // The stored value may be absent, a JSON list or a plain string. A list yields its first text;
  // an empty list, a list of numbers or broken JSON yields no picture rather than the raw text. A
  // value that is not a list comes back unchanged.
  const struct {
    std::optional<QString> image;
    std::optional<QString> shown;
  } pictures[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"[]", std::nullopt},
      {"[1, 2]", std::nullopt},
      {"[not json", std::nullopt},
      {R"(["https://a/1.png", "https://a/2.png"])", "https://a/1.png"},
      {"aGVsbG8=", "aGVsbG8="},
  };
  for (const auto& each : pictures) {
    EXPECT_EQ(app::ProductPicture::of(each.image), each.shown) << each.image.value_or("(none)").toStdString();
  }
}

class TillPageTest : public test::TillScreenTest {
 protected:
  // Lists the active cart only, one entry per line in cart order, so a comparison checks products,
  // quantities and order at once.
  QStringList cartLines() const {
    QStringList lines;
    for (const app::CartItem& item : pos->cartItems()) lines << QStringLiteral("%1 x%2").arg(item.product->id).arg(item.quantity);
    return lines;
  }
};

TEST_P(TillPageTest, AScannedCodeLandsInTheCartWhereverTheFocusIs) {
  sellable("a", 300, "ABC-123");
  sellable("b", 450, "XYZ-9");
  showPage();
  QLineEdit* search = page->productPanel().searchField();
  // The first scan is meant to go through the search field, so the keys must not be sent before
  // the field has the focus.
  ASSERT_TRUE(test::waitUntil([&] { return search->hasFocus(); }));

  // Into the search field, ignoring case: added, and the field is emptied for the next scan.
  scanKeys("abc-123");
  settle();
  EXPECT_EQ(cartLines(), QStringList{"a x1"});
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_TRUE(search->hasFocus());

  // With the focus on a button of the cart, the code reaches neither the button nor another field.
  QPushButton* customerButton = test::button<QPushButton>(page->cartPanel(), "Client");
  customerButton->setFocus();
  // The counter shows whether the scan's keys set off the focused button: the code must add its
  // product and leave the customer request unmade.
  int customerAsked = 0;
  QObject::connect(page.get(), &PosPage::customerRequested, [&] { ++customerAsked; });
  scanKeys("XYZ-9");
  settle();
  EXPECT_EQ(cartLines(), (QStringList{"a x1", "b x1"}));
  EXPECT_EQ(customerAsked, 0);
  EXPECT_TRUE(search->text().isEmpty());

  // On the grid as well.
  page->productPanel().grid()->setFocus();
  scanKeys("XYZ-9");
  settle();
  // Scanning the same code again raises the quantity of the line already there; no second line
  // appears.
  EXPECT_EQ(cartLines(), (QStringList{"a x1", "b x2"}));

  // A code that finds nothing stays in the field as the filter.
  scanKeys("nothing");
  settle();
  EXPECT_EQ(search->text(), "nothing");
  EXPECT_TRUE(search->hasFocus());
  EXPECT_TRUE(test::shows(*page, "Aucun produit trouvé"));
}

TEST_P(TillPageTest, FourCartsEachKeepTheirLinesAndTheBarFollowsThem) {
  sellable("a", 300);
  sellable("b", 450);
  showPage();
  app::SessionBar& bar = page->sessionBar();
  pos->addToCart(product("a"));
  settle();
  EXPECT_EQ(bar.tileTotal(0), "300 DA");
  EXPECT_TRUE(bar.tile(0)->isChecked());
  // An empty cart's tile shows no total at all, not a zero amount.
  EXPECT_TRUE(bar.tileTotal(2).isEmpty());

  test::tap(bar.tile(2));
  settle();
  EXPECT_EQ(pos->activeIndex(), 2);
  EXPECT_TRUE(bar.tile(2)->isChecked());
  EXPECT_FALSE(bar.tile(0)->isChecked());
  EXPECT_TRUE(test::shows(page->cartPanel(), "Panier vide"));
  EXPECT_FALSE(page->cartPanel().payButton()->isEnabled());
  pos->addToCart(product("b"));
  pos->addToCart(product("b"));
  settle();
  EXPECT_EQ(bar.tileTotal(2), "900 DA");
  EXPECT_EQ(bar.tileTotal(0), "300 DA");
  EXPECT_TRUE(test::shows(page->cartPanel(), "Panier — 900 DA"));
  // The count is of lines, not of pieces: two of the same product at 450 make 900 DA and still one
  // article.
  EXPECT_TRUE(test::shows(page->cartPanel(), "1 article(s)"));

  // Minus and plus act on the active cart's line; minus at 1 removes it.
  test::tap(test::button(page->cartPanel(), "Moins"));
  // The line stands at 2, so the first tap leaves 1 and this second one takes the line away.
  test::tap(test::button(page->cartPanel(), "Moins"));
  settle();
  EXPECT_TRUE(pos->cartItems().empty());
  test::tap(bar.tile(0));
  settle();
  EXPECT_EQ(cartLines(), QStringList{"a x1"});
  test::tap(test::button(page->cartPanel(), "Plus"));
  settle();
  EXPECT_EQ(cartLines(), QStringList{"a x2"});
  EXPECT_EQ(bar.tileTotal(0), "600 DA");
}

TEST_P(TillPageTest, FromEightHundredPixelsThePanelsStandSideBySide) {
  sellable("a", 300);
  showPage({800, 600});
  QWidget& products = page->productPanel();
  QWidget& cart = page->cartPanel();
  EXPECT_TRUE(page->sideBySide());
  EXPECT_EQ(products.y(), cart.y());
  EXPECT_GT(cart.x(), products.x());
  // The products take three fifths of the shared width and the cart two; the tolerance leaves room
  // for whole pixels.
  EXPECT_NEAR(double(products.width()) / cart.width(), 1.5, 0.05);

  // One pixel under the limit is enough to stack the panels: products on top, then the cart at its
  // fixed height and the same width, then the session bar.
  page->resize(799, 600);
  QApplication::processEvents();
  // Layout requests still waiting are delivered now, so that the positions read below are those of
  // the new width.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_FALSE(page->sideBySide());
  EXPECT_EQ(cart.height(), PosPage::stackedCartHeight);
  EXPECT_GT(cart.y(), products.y());
  EXPECT_EQ(cart.width(), products.width());
  EXPECT_LT(cart.geometry().bottom(), page->sessionBar().y());
}

TEST_P(TillPageTest, TheGridFollowsItsWidth) {
  for (int at = 0; at < 30; ++at) sellable(QStringLiteral("p%1").arg(at), 100 + at);
  showPage();
  // A second model and grid, apart from the page's own, can be given any width without the page's
  // layout stepping in.
  app::ProductGridModel model(*pos, *catalogue);
  ProductGridView grid(model);
  grid.show();
  for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{339, 2}, {510, 3}, {2000, 8}}) {
    grid.resize(width, 400);
    QApplication::processEvents();
    EXPECT_EQ(model.columns(), columns) << width;
    // Rows are rounded up so that the last products get a row of their own: 30 products make 15
    // rows of 2, 10 rows of 3, and 4 rows of 8 with the last one part filled.
    EXPECT_EQ(model.rowCount(), (30 + columns - 1) / columns) << width;
    // The cards share the width and are 1.1 times as wide as high.
    const int cell = grid.columnWidth(0);
    EXPECT_NEAR(cell, grid.viewport()->width() / columns, 1) << width;
    // Ten pixels of each cell's width and height lie outside the card, so they are taken off
    // before the proportion is measured.
    EXPECT_NEAR(double(cell - 10) / (grid.rowHeight(0) - 10), 1.1, 0.02) << width;
  }
  // The page's own grid has the columns its width gives.
  ProductGridView* shown = page->productPanel().grid();
  EXPECT_EQ(page->productPanel().gridModel()->columns(), ProductGridView::columnsFor(shown->width()));
}

TEST_P(TillPageTest, TheGateAsksForAnOpenRegisterUnlessTheStationSaysOtherwise) {
  sellable("a", 300);
  app::CashRegisterService::setRequired(store(), true);
  showPage();
  EXPECT_TRUE(test::shows(*page, "Caisse fermée"));
  // The tap is only counted, in openings. The test then opens the register through its service,
  // and the page already on screen has to notice that and reveal the products by itself.
  test::tap(test::button(*page, "Ouvrir la caisse"));
  EXPECT_EQ(openings, 1);
  cashRegister->open(2000, app::Cashier{auth->currentUserId(), auth->currentUserName(), auth->currentUserRole()});
  ASSERT_TRUE(test::waitUntil([&] { return page->productPanel().isVisible(); }));
  EXPECT_FALSE(test::shows(*page, "Caisse fermée"));
}

TEST_P(TillPageTest, CtrlF2SearchesEveryProductAndAVariableOneOffersItsVariants) {
  sellable("a", 300);
  add({.id = "hidden", .price = 50, .active = false});
  add({.id = "shirt", .variable = true});
  add({.id = "shirt-m", .price = 900, .sku = "TS-M", .parent = "shirt"});
  // This variant has a promotional price and no normal one, so 950 must appear in the variant list
  // and become the unit price in the cart.
  add({.id = "shirt-l", .price = std::nullopt, .promo = 950, .parent = "shirt"});
  showPage();
  ASSERT_TRUE(test::waitUntil([&] { return page->productPanel().searchField()->hasFocus(); }));
  // F2 without Ctrl must open nothing; checking it first shows that the dialog found afterwards
  // comes from the full shortcut.
  sendKey(Qt::Key_F2, {});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  sendKey(Qt::Key_F2, {}, Qt::ControlModifier);
  auto* search = qobject_cast<app::ProductSearchDialog*>(QApplication::activeModalWidget());
  ASSERT_NE(search, nullptr);
  // One character lists nothing; two list also what the grid hides.
  search->field()->setText("h");
  EXPECT_EQ(search->results()->model()->rowCount(), 0);
  search->field()->setText("Produit hi");
  EXPECT_EQ(search->results()->model()->rowCount(), 1);
  search->field()->setText("Produit shirt");
  // The variants' names begin with the same words, yet there is one row: variants are reached
  // through their parent and not listed beside it.
  ASSERT_EQ(search->results()->model()->rowCount(), 1);
  test::press(search->field(), Qt::Key_Return);
  app::VariantListDialog* variants = nullptr;
  ASSERT_TRUE(test::waitUntil([&] {
    variants = qobject_cast<app::VariantListDialog*>(QApplication::activeModalWidget());
    return variants != nullptr;
  }));
  EXPECT_EQ(variants->windowTitle(), "Variantes — Produit shirt");
  EXPECT_TRUE(test::shows(*variants, "TS-M"));
  EXPECT_TRUE(test::shows(*variants, "950 DA"));
  test::tap(test::button(*variants, "Produit shirt-l"));
  settle();
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_EQ(pos->cartItems().front().variant->id, "shirt-l");
  EXPECT_EQ(pos->cartItems().front().unitPrice, 950);
  EXPECT_TRUE(prompts.asked.isEmpty()) << "the list made the choice";
}

// Each language's till with a cart: the pictures a shop owner looks at, wide and on a small screen.
TEST_P(TillPageTest, PicturesInFrenchAndArabic) {
  auto categories = std::make_unique<test::FixedCategories>();
  categories->categories = {{.id = "boissons", .name = "Boissons", .sortOrder = 0},
                            {.id = "snacks", .name = "Snacks", .sortOrder = 1}};
  // The till built here is handed a bare pointer to categories, which belongs to this test body,
  // while pos belongs to the fixture and would outlive it. That is why pos is reset on the last
  // line, before categories is destroyed.
  pos = makeTill(service(), categories.get());
  const char* names[] = {"Eau minérale 1,5 L", "Jus d'orange pressé", "Café", "Thé à la menthe", "Croissant au beurre",
                         "Sandwich thon fromage", "Pizza margherita familiale", "Chips nature", "Limonade", "Gâteau"};
  for (int at = 0; at < 10; ++at) {
    const QString id = QStringLiteral("p%1").arg(at);
    // The products differ so that the pictures show several kinds of card: p2 is out of stock, p3
    // has a promotion of 90 against 80 + 3 × 45 = 215, and p6 is variable.
    add({.id = id, .price = 80.0 + 45 * at, .promo = at == 3 ? std::optional(90.0) : std::nullopt,
         .category = at < 5 ? "boissons" : "snacks", .variable = at == 6, .stock = at == 2 ? 0 : 12 + at});
    sql::update(database(), database().products(), ProductsCompanion{.name = QString::fromUtf8(names[at])},
                QStringLiteral("id = ?"), {id});
    ++products;
  }
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
      SCOPED_TRACE((language + QString::number(size.width())).toStdString());
      showPageIn(language, size);
      // Only the page is rebuilt for each language and size. The cart lives in pos and stays
      // filled, so filling it on every round would change the total expected below.
      if (pos->cartItems().empty()) {
        pos->addToCart(product("p0"));
        pos->addToCart(product("p0"));
        pos->addToCart(product("p4"));
        pos->addReturnItem(product("p7"), std::nullopt, 1, "old", 12, 125);
        pos->selectCustomer(customer("c1", 40, "revendeur", 10));
        settle();
      }
      const QString name = size.width() == 1280 ? QStringLiteral("till-%1.png") : QStringLiteral("till-800-%1.png");
      const QImage picture = test::pagePicture(*page, "ZIVORA_TILL_SCREENSHOTS", name.arg(language));
      // The image is measured in device pixels; dividing by the pixel ratio gives the logical size
      // that was asked for, on a dense screen too.
      EXPECT_EQ(picture.size() / picture.devicePixelRatio(), size);
      // Two p0 at 80 and one p4 at 260 make 420, and the returned p7 takes off 125, which leaves
      // 295. Selecting the customer does not change that sum.
      const QString cart = (language == "fr" ? QStringLiteral("Panier") : QStringLiteral("السلة")) +
                           QStringLiteral(" — 295 DA");
      EXPECT_TRUE(test::shows(page->cartPanel(), cart));
      page.reset();
    }
  }
  pos.reset();
}

// The engine applies to the TillPageTest cases alone; the TillGrid and TillTexts tests take no
// parameter and run once without it.
INSTANTIATE_TEST_SUITE_P(Sqlite, TillPageTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

}  // namespace
}  // namespace zivora
