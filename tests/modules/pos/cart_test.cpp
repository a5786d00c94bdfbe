// The till's carts and product list over a real database: which taps join a line, the price a line takes, the
// questions a product calls for, quantities, customers and their discount, filters and the scanner's path.
#include <gtest/gtest.h>

#include "modules/pos/repositories/till_categories.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::CartItem;
using app::ItemCustomization;
using app::PosController;

// Carts are compared as text: lines() turns each cart line into one string, so a case can state
// the whole expected cart, including its order and which lines were kept apart.
class PosCartTest : public test::PosTest {
 protected:
  // "<product id>[/<variant id>] x<quantity>" per line, with " @<price>" and " (details)" / " sent" / " back".
  QStringList lines() const {
    QStringList shown;
    for (const CartItem& item : pos->cartItems()) {
      // A line whose product is missing shows as "?" instead of being dropped, so the number of
      // strings matches the number of lines.
      QString line = item.product ? item.product->id : QStringLiteral("?");
      if (item.variant) line += QLatin1Char('/') + item.variant->id;
      // Whole prices come out without decimals. Two of variant v1 at 120 read "p/v1 x2 @120", and
      // goods taken back have a negative quantity, as in "a x-1 @100 back".
      line += QStringLiteral(" x%1 @%2").arg(item.quantity).arg(item.unitPrice);
      if (item.details) line += QStringLiteral(" (") + *item.details + QLatin1Char(')');
      if (item.sentToKitchen) line += QStringLiteral(" sent");
      if (item.isReturn) line += QStringLiteral(" back");
      shown << line;
    }
    return shown;
  }
};

TEST_P(PosCartTest, WhichTapsJoinALine) {
  // No price is given, so the fixture's default applies, the 100 seen in the expected lines.
  add({.id = "a"});
  add({.id = "b", .price = 50});
  add({.id = "p", .variable = true});
  add({.id = "v1", .price = 120, .parent = "p"});
  add({.id = "v2", .price = 130, .parent = "p"});
  // The ingredient gives product "a" something to be asked about, which matters once restaurant
  // mode is enabled.
  floor.ingredients.insert("a", {"Oignon"});
  const struct {
    const char* what;
    std::function<void()> steps;
    QStringList expected;
  } cases[] = {
      {"the same product three times", [&] {
         tap("a");
         tap("a");
         tap("a");
       }, {"a x3 @100"}},
      {"another product between", [&] {
         // Joining is not limited to the last line: the third tap finds "a" behind "b" and raises
         // it where it stands.
         tap("a");
         tap("b");
         tap("a");
       }, {"a x2 @100", "b x1 @50"}},
      {"variants join their own line",
       [&] {
         // The first two taps get v1 from the prompt, while the third names v2 itself. The variant
         // is part of what makes two taps the same line.
         prompts.variantToChoose = "v1";
         tap("p");
         tap("p");
         tap("p", QStringLiteral("v2"));
       },
       {"p/v1 x2 @120", "p/v2 x1 @130"}},
      {"a customised line stays alone",
       [&] {
         enable("restaurant");
         // The first answer customises the line, the second is plain. The plain tap must not join
         // the customised line, but the next plain tap joins the plain one. The plain answer stays
         // set, so a later tap that asks again still gives a plain line.
         prompts.extrasAnswer = ItemCustomization(QStringLiteral("Sans Oignon"));
         tap("a");
         prompts.extrasAnswer = ItemCustomization();
         tap("a");
         tap("a");
       },
       {"a x1 @100 (Sans Oignon)", "a x2 @100"}},
      {"a line sent to the kitchen stays alone",
       [&] {
         // The bill brings two of "a" already sent to the kitchen. Joining would change the
         // quantity of a line the kitchen already has, so the tap starts a new one.
         floor.open = {test::RecordingFloor::bill("tab-1", "table", {{"a", 2, 100, true}})};
         pos->openTab("tab-1");
         // The bill must have arrived in the cart before the tap, or there would be no sent line
         // to keep apart.
         settle();
         tap("a");
       },
       {"a x2 @100 sent", "a x1 @100"}},
      {"goods taken back stay alone",
       [&] {
         // One piece taken back is a quantity of -1. A tap that joined it would give 0 and lose
         // both the return and the sale.
         pos->addReturnItem(product("a"), std::nullopt, 1, "old-sale", 4, 100);
         tap("a");
       },
       {"a x-1 @100 back", "a x1 @100"}},
      {"a new price starts a new line",
       [&] {
         tap("a");
         // The price changes in the database between two taps. The line at 100 keeps its price and
         // the new tap sells at 120 on a line of its own.
         database().executor().execute("UPDATE products SET price = 120 WHERE id = 'a'");
         tap("a");
         // The products are shared by the cases, so the price goes back to what the next case
         // expects.
         database().executor().execute("UPDATE products SET price = 100 WHERE id = 'a'");
       },
       {"a x1 @100", "a x1 @120"}},
      {"without cart_accumulate every tap is a line",
       [&] {
         // The setting changes after the till was made, so the products are loaded again before
         // the taps.
         service().setSetting("cart_accumulate", "false");
         loadProducts();
         tap("a");
         tap("a");
       },
       {"a x1 @100", "a x1 @100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new till gives each case empty carts. The database, the floor and the prompts are shared,
    // so what a case changes there can reach the next one.
    pos = makeTill(service());
    c.steps();
    EXPECT_EQ(lines(), c.expected);
    // Put back after every case. A failed EXPECT does not leave the loop, so this runs even then.
    service().setSetting("cart_accumulate", "true");
  }
}

TEST_P(PosCartTest, ALineSellsAtTheEffectivePrice) {
  // A promo price counts when it is above zero and below the price, or when there is no price at
  // all: 200 against 250 sells at 200, while 0, 250 and 300 all leave 250. With neither price the
  // line sells at 0.
  const struct {
    const char* id;
    std::optional<double> price;
    std::optional<double> promo;
    double line;
  } cases[] = {{"promo-0", 250, 0, 250},        {"promo-equal", 250, 250, 250}, {"promo-above", 250, 300, 250},
               {"promo-below", 250, 200, 200},  {"promo-only", std::nullopt, 200, 200},
               {"no-price", std::nullopt, std::nullopt, 0}};
  for (const auto& c : cases) {
    add({.id = c.id, .price = c.price, .promo = c.promo});
    tap(c.id);
    EXPECT_EQ(pos->cartItems().back().unitPrice, c.line) << c.id;
  }
  // The parent's effective price is its promo of 450, not 500, and that is what the variant
  // without a price takes. The other variant has 600 and 550 of its own, so it sells at 550.
  add({.id = "p", .price = 500, .promo = 450, .variable = true});
  add({.id = "plain", .price = std::nullopt, .parent = "p"});
  add({.id = "own", .price = 600, .promo = 550, .parent = "p"});
  tap("p", QStringLiteral("plain"));
  tap("p", QStringLiteral("own"));
  const std::vector<CartItem>& items = pos->cartItems();
  EXPECT_EQ(items[items.size() - 2].unitPrice, 450) << "a variant without a price sells at its product's";
  EXPECT_EQ(items.back().unitPrice, 550);
  EXPECT_EQ(items.back().displayName(), QStringLiteral("Produit p - Produit own"));
}

TEST_P(PosCartTest, AProductAsksOnlyWhatItCallsFor) {
  add({.id = "menu", .price = 800, .combo = true});
  add({.id = "burger", .price = 600, .extras = true});
  add({.id = "p", .variable = true});
  add({.id = "lonely", .variable = true});
  add({.id = "v", .price = 900, .parent = "p"});
  // The 50 is added to the product's price, so the menu at 800 makes a line at 850. The chosen
  // drink travels along as a menu choice with its product id.
  const ItemCustomization menu(QStringLiteral("Boisson: Jus"), 50, {{"jus", 1}});

  // Without the modules nothing is asked.
  tap("menu");
  tap("burger");
  EXPECT_TRUE(prompts.asked.isEmpty());

  enable("combos");
  prompts.comboAnswer = menu;
  tap("menu");
  EXPECT_EQ(lines().back(), QStringLiteral("menu x1 @850 (Boisson: Jus)"));
  // The choice is kept as a product id as well as in the readable details, so the line still says
  // which product was picked.
  EXPECT_EQ(pos->cartItems().back().menuChoices.front().productId, QStringLiteral("jus"));

  // Closed: nothing added. A menu without steps goes on to its extras in restaurant mode.
  const qsizetype count = pos->cartItems().size();
  // A dismissed answer means the question was closed, so the product is not added. It differs from
  // the empty comboAnswer further down, which stands for a menu without steps and lets the sale go
  // on.
  prompts.comboAnswer = ItemCustomization::dismissed();
  tap("menu");
  EXPECT_EQ(qsizetype(pos->cartItems().size()), count);
  enable("restaurant");
  floor.ingredients.insert("menu", {"Cornichon"});
  prompts.comboAnswer.reset();
  prompts.extrasAnswer = ItemCustomization(QStringLiteral("Sans Cornichon"));
  tap("menu");
  // Only the last two questions are compared, since earlier taps asked some too. The menu's steps
  // must come before its extras.
  EXPECT_EQ(prompts.asked.mid(prompts.asked.size() - 2), QStringList({"combo", "extras"}));
  EXPECT_EQ(prompts.offeredIngredients, QStringList{"Cornichon"});

  // Extras are offered to a product that takes them, even without ingredients.
  floor.productExtras = {ProductExtra{.id = "x", .name = "Fromage", .price = 60, .isActive = true}};
  // The burger has no ingredients to take out, but it is marked as taking extras and one is
  // active. The extra's 60 on top of 600 gives 660.
  prompts.extrasAnswer = ItemCustomization(QStringLiteral("+ Fromage"), 60);
  tap("burger");
  EXPECT_EQ(lines().back(), QStringLiteral("burger x1 @660 (+ Fromage)"));

  // A variable product: the variant chosen, none chosen, none to choose.
  prompts.variantToChoose = "v";
  tap("p");
  EXPECT_EQ(lines().back(), QStringLiteral("p/v x1 @900"));
  // An empty choice is a prompt closed without choosing: nothing is added and no error is raised.
  prompts.variantToChoose.clear();
  const qsizetype withVariant = pos->cartItems().size();
  tap("p");
  tap("lonely");
  EXPECT_EQ(qsizetype(pos->cartItems().size()), withVariant);
  // The only failure comes from "lonely", which has no variants to offer. Closing the prompt of
  // "p" must not count as one.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front(), std::make_pair(QStringLiteral("Erreur"),
                                             QStringLiteral("Aucune variante trouvée pour ce produit")));
}

TEST_P(PosCartTest, QuantitiesCartsAndTheResellersDiscount) {
  add({.id = "a", .price = 400});
  add({.id = "b", .price = 200});
  add({.id = "p", .variable = true});
  add({.id = "v", .price = 900, .parent = "p"});
  tap("a");
  tap("a");
  tap("b");
  // Lines are counted from zero, so this is "b": 2 × 400 + 3 × 200 = 1400.
  pos->updateQuantity(1, 3);
  EXPECT_EQ(pos->active().total(), 1400);
  // A quantity of zero removes the line instead of leaving an empty one.
  pos->updateQuantity(1, 0);
  EXPECT_EQ(lines(), QStringList{"a x2 @400"});

  // A reseller's share follows the cart; an invalid percentage is held to 0..100.
  const struct {
    double percentage;
    double discount;
    double net;
  } resellers[] = {{10, 80, 720}, {0, 0, 800}, {150, 800, 0}, {-5, 0, 800}};
  // The cart stands at 800, so 10 percent is 80 and leaves 720. 150 is held to 100 and takes the
  // whole 800, and -5 is held to 0, so the net total never leaves the range from 0 to 800.
  for (const auto& r : resellers) {
    pos->selectCustomer(customer(QStringLiteral("r%1").arg(r.percentage), 0, "revendeur", r.percentage));
    EXPECT_EQ(pos->active().discount(), r.discount) << r.percentage;
    EXPECT_EQ(pos->active().netTotal(), r.net) << r.percentage;
  }
  pos->selectCustomer(customer("r", 0, "revendeur", 10));
  tap("b");
  // The tap adds 200 to the 800, and the share is worked out again on 1000 without selecting the
  // customer anew.
  EXPECT_EQ(pos->active().resellerDiscount, 100);
  pos->clearCustomer();
  EXPECT_EQ(pos->active().discount(), 0);

  // The line lands in the cart the tap started on, whatever is active when the variant comes.
  prompts.variantToChoose = "v";
  // Called without settling, so the answer about the variant is still to come when the cart is
  // switched on the next line.
  pos->addToCart(product("p"));
  pos->switchSession(2);
  settle();
  EXPECT_EQ(pos->activeIndex(), 2);
  EXPECT_TRUE(pos->cartItems().empty());
  // The variant is in cart 0, where the tap was made, and the active cart 2 stayed empty.
  EXPECT_EQ(pos->sessions()[0].items.back().variant->id, QStringLiteral("v"));
  // Indexes outside the carts, on either side, are ignored and the active cart stays as it was.
  pos->switchSession(4);
  pos->switchSession(-1);
  EXPECT_EQ(pos->activeIndex(), 2);
}

// The lists are plain members, so the test can change what the shop uses between two loads.
class Categories : public app::TillCategories {
 public:
  std::vector<ShopCategory> usedCategories() const override { return used; }
  std::vector<ShopSubcategory> subcategories() const override { return active; }
  std::vector<ShopCategory> used;
  std::vector<ShopSubcategory> active;
};

TEST_P(PosCartTest, TheProductListFollowsTheFiltersAndTheScanner) {
  // The products differ in what hides them: two share the SKU "DUP", one is inactive, and one is a
  // variant known only through its parent.
  add({.id = "the", .sku = "TH-250", .category = "boissons", .subcategory = "chaudes"});
  add({.id = "cafe", .sku = "CF-1", .category = "boissons", .subcategory = "chaudes"});
  add({.id = "jus", .sku = "DUP", .category = "boissons", .subcategory = "froides"});
  add({.id = "gateau", .sku = "DUP", .category = "desserts"});
  add({.id = "vieux", .sku = "OLD-1", .category = "desserts", .subcategory = "anciennes", .active = false});
  add({.id = "menu-var", .variable = true});
  add({.id = "var-x", .sku = "VX", .parent = "menu-var"});
  Categories categories;
  categories.used = {{"boissons", "Boissons", 0}, {"desserts", "Desserts", 1}};
  // No product belongs to "vide", so it should not be offered. "anciennes" has only an inactive
  // product and is offered all the same.
  categories.active = {{"chaudes", "boissons", "Chaudes", 0, true, false},
                       {"froides", "boissons", "Froides", 1, true, false},
                       {"anciennes", "desserts", "Anciennes", 2, true, false},
                       {"vide", "desserts", "Vide", 3, true, false}};
  const std::unique_ptr<app::PosController> till = makeTill(service(), &categories);
  bool loaded = false;
  // The load reports its end through a callback, so the lists are read only after the flag is set.
  till->loadProducts([&] { loaded = true; });
  ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
  const auto shown = [&] {
    QStringList ids;
    // The filter returns positions in allProducts, not products, so the ids are looked up there.
    for (int index : till->filteredProducts()) ids << till->allProducts()[size_t(index)].id;
    return ids;
  };
  // The six include the inactive "vieux"; it is the filters that leave it out, as the cases below
  // show.
  EXPECT_EQ(till->allProducts().size(), 6u) << "variants are not listed";
  QStringList subcategories;
  for (const ShopSubcategory& s : till->subcategories()) subcategories << s.id;
  EXPECT_EQ(subcategories, QStringList({"chaudes", "froides", "anciennes"})) << "an inactive product's counts";

  // The text is sought in names and SKUs regardless of case: "PRODUIT C" finds the name "Produit
  // cafe" and "th-2" the SKU TH-250. "du" occurs in every "Produit", so there the category does
  // the narrowing. An inactive product and a variant are not found even by their SKU.
  const struct {
    const char* query;
    std::optional<QString> category;
    std::optional<QString> subcategory;
    QStringList expected;
  } filters[] = {
      {"", std::nullopt, std::nullopt, {"the", "cafe", "jus", "gateau", "menu-var"}},
      {"", "boissons", std::nullopt, {"the", "cafe", "jus"}},
      {"", "boissons", "chaudes", {"the", "cafe"}},
      {"PRODUIT C", std::nullopt, std::nullopt, {"cafe"}},
      {"th-2", std::nullopt, std::nullopt, {"the"}},
      {"du", "desserts", std::nullopt, {"gateau"}},
      {"old", std::nullopt, std::nullopt, {}},
      {"vx", std::nullopt, std::nullopt, {}},
  };
  for (const auto& f : filters) {
    // The category comes first because changing it clears the subcategory; the other way round the
    // subcategory would be lost.
    till->filterCategory(f.category);
    if (f.subcategory) till->filterSubcategory(f.subcategory);
    till->search(QString::fromUtf8(f.query));
    EXPECT_EQ(shown(), f.expected) << f.query;
  }
  till->filterCategory("boissons");
  till->filterSubcategory("chaudes");
  till->filterCategory("desserts");
  EXPECT_EQ(till->selectedSubcategoryId(), std::nullopt) << "another category clears the subcategory";

  // A category no product uses any more is let go at the next load.
  till->filterCategory("desserts");
  // This takes out "desserts", the last entry and the selected one. Its products still exist, so
  // the selection follows the list of used categories and not the products.
  categories.used.pop_back();
  // Set back before loading, or the wait below would end at once on the first load's flag.
  loaded = false;
  till->loadProducts([&] { loaded = true; });
  ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
  EXPECT_EQ(till->selectedCategoryId(), std::nullopt);

  // The scanner: a SKU of one active product adds it at once; a SKU two share falls back to the
  // search; an inactive product's SKU and a variant's SKU add nothing.
  till->filterCategory(std::nullopt);
  till->search("");
  // The SKU "th-250" is matched regardless of case and leaves the search empty. "Produit caf" is
  // no SKU, but the search leaves one product, which is added while the text stays. A scan that
  // adds nothing also leaves its text in the search.
  const struct {
    const char* scanned;
    bool added;
    const char* line;
    QString searchAfter;
  } scans[] = {{"th-250", true, "the", ""}, {"DUP", false, nullptr, "DUP"}, {"old-1", false, nullptr, "old-1"},
               {"VX", false, nullptr, "VX"}, {"Produit caf", true, "cafe", "Produit caf"}};
  for (const auto& s : scans) {
    const size_t before = till->cartItems().size();
    EXPECT_EQ(till->searchAndAdd(QString::fromUtf8(s.scanned)), s.added) << s.scanned;
    // Adding may finish later, so the cart is read after settling; this also catches a product
    // added late by a scan that should add none.
    settle();
    if (s.added) {
      // The added products are new to the cart, so each makes a line instead of joining one. The
      // ASSERT stops before back() could be called on an empty cart.
      ASSERT_EQ(till->cartItems().size(), before + 1) << s.scanned;
      EXPECT_EQ(till->cartItems().back().product->id, QString::fromUtf8(s.line));
    } else {
      EXPECT_EQ(till->cartItems().size(), before) << s.scanned;
    }
    EXPECT_EQ(till->searchQuery(), s.searchAfter) << s.scanned;
  }
}

// The tests run only through this instantiation, here with Sqlite as the single engine.
INSTANTIATE_TEST_SUITE_P(Sqlite, PosCartTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

}  // namespace
}  // namespace zivora
