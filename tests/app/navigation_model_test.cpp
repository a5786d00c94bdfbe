// Which navigation items a user sees for the built-in and custom roles with the shop modules on and off, and the page
// the shell falls back to.
#include "app/shell/navigation_model.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "core/security/permission_catalogue.h"
#include "core/services/shop_features.h"
#include "support/auth_till.h"

namespace zivora::app {
namespace {

// Keeps the order and any duplicates of `items`, so comparing the result with a list checks the
// side bar's order as well as its content.
QStringList keysOf(const std::vector<NavItem>& items) {
  QStringList keys;
  for (const NavItem& item : items) keys << item.key;
  return keys;
}

// The returned predicate owns its set, so it stays valid after the list passed in is gone. An
// empty list gives a predicate that refuses whatever key it is asked about.
NavigationModel::Predicate holding(const QStringList& keys) {
  return [keys = QSet<QString>(keys.begin(), keys.end())](const QString& key) { return keys.contains(key); };
}

TEST(NavItemTest, EachPageHasOneItem) {
  const std::vector<NavItem>& items = NavItem::all();
  ASSERT_EQ(items.size(), allShellPages.size());
  for (const ShellPage page : allShellPages) {
    // With the sizes equal and exactly one item counted per page, no item is left over for a page
    // outside `allShellPages`.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [page](const NavItem& item) { return item.page == page; }), 1)
        << stackIndex(page);
    EXPECT_EQ(NavItem::of(page).page, page);
  }
  // Every key without a dot but "users" names an item.
  QStringList undotted;
  // A new permission key without a dot fails this test until an item carries the same key. "users"
  // is left out because it opens the settings, which have an item of their own.
  for (const QString& key : PermissionCatalogue::allKeys()) {
    if (!key.contains(u'.') && key != QLatin1String("users")) undotted << key;
  }
  const QStringList itemKeys = keysOf(items);
  // Compared as sets, since the catalogue's order need not be that of the items.
  EXPECT_EQ(QSet<QString>(undotted.begin(), undotted.end()), QSet<QString>(itemKeys.begin(), itemKeys.end()));
}

// Zero and negative counts give nullopt, which is no badge at all, not an empty text.
TEST(NavItemTest, ABadgeShowsCountsFromOne) {
  EXPECT_EQ(NavItem::badgeText(0), std::nullopt);
  EXPECT_EQ(NavItem::badgeText(-1), std::nullopt);
  EXPECT_EQ(NavItem::badgeText(1), QStringLiteral("1"));
  EXPECT_EQ(NavItem::badgeText(12), QStringLiteral("12"));
}

// The shop modules are the real ones, switched in a real database.
class NavigationModelTest : public test::AuthTill {
 protected:
  void SetUp() override {
    AuthTill::SetUp();
    // Comes after the base set-up because it dereferences the database.
    features = std::make_unique<ShopFeatures>(*database);
  }

  void setModules(const QStringList& on, const QStringList& off) {
    // Counted before the first switch is requested, so the total is right even if a callback
    // answers at once.
    int pending = int(on.size() + off.size());
    for (const auto& [keys, state] : {std::pair{on, true}, std::pair{off, false}}) {
      for (const QString& key : keys) {
        features->setEnabled(key, state, [&](const std::optional<QString>& failure) {
          EXPECT_EQ(failure, std::nullopt);
          // Counted down on a failure too: the expectation above reports it, and the wait below
          // still ends.
          --pending;
        });
      }
    }
    // Returns once every switch has answered, so a model asked afterwards sees the new state.
    ASSERT_TRUE(waitUntil([&] { return pending == 0; }));
  }

  // The module predicate reads `features` through `this` whenever it is called, so a model must
  // not outlive the fixture.
  NavigationModel model(const QStringList& permissions) const {
    return NavigationModel(holding(permissions), [this](const QString& key) { return features->showsScreen(key); });
  }

  std::unique_ptr<ShopFeatures> features;
};

TEST_F(NavigationModelTest, RolesAndModulesDecideTheVisibleItems) {
  QStringList allModules;
  for (const ShopModule& module : ShopFeatures::modules()) allModules << module.key;
  // These are module keys, which can differ from item keys: for the cashier below, "restaurant"
  // brings the item "tables", while "event_orders" brings the item of the same name.
  const QStringList restaurantAndOrders = {"restaurant", "event_orders"};
  const struct {
    const char* name;
    // An item needs its permission and, if it belongs to a module, that module on. A dotted key
    // such as "pos.refund" adds no item.
    QStringList permissions;
    // Changes on top of the defaults; with both lists empty the defaults stand.
    QStringList modulesOn;
    QStringList modulesOff;
    QStringList visible;
  } cases[] = {
      {"administrator, default modules",
       PermissionCatalogue::allKeys(),
       {},
       {},
       {"dashboard", "statistics", "expenses", "pos", "bippers", "cash_register", "products", "staff", "customers",
        "customer_debts", "suppliers", "supplier_debts", "rentals", "stock", "returns", "sales_history", "menu_orders",
        "zivora", "settings"}},
      {"administrator, every module on",
       PermissionCatalogue::allKeys(),
       allModules,
       {},
       {"dashboard",      "statistics",   "expenses", "pos",       "tables",         "bippers",
        "cash_register",  "products",     "staff",    "customers", "customer_debts", "suppliers",
        "supplier_debts", "event_orders", "rentals",  "stock",     "raw_materials",  "returns",
        "sales_history",  "menu_orders",  "zivora",   "settings"}},
      {"administrator, every module off", PermissionCatalogue::allKeys(), {}, allModules, {"settings"}},
      {"cashier, default modules",
       PermissionCatalogue::cashierDefaults(),
       {},
       {},
       {"dashboard", "pos", "bippers", "cash_register", "products", "customers", "customer_debts", "rentals", "stock",
        "returns", "sales_history", "menu_orders", "zivora"}},
      {"cashier, restaurant and event orders on",
       PermissionCatalogue::cashierDefaults(),
       restaurantAndOrders,
       {},
       {"dashboard", "pos", "tables", "bippers", "cash_register", "products", "customers", "customer_debts",
        "event_orders", "rentals", "stock", "returns", "sales_history", "menu_orders", "zivora"}},
      {"custom role, default modules",
       {"pos", "customers", "rentals", "pos.refund"},
       {},
       {},
       {"pos", "customers", "rentals"}},
      {"custom role, rentals off", {"pos", "customers", "rentals"}, {}, {"rentals"}, {"pos", "customers"}},
      {"custom role, event orders on", {"event_orders", "stock"}, {"event_orders"}, {}, {"event_orders", "stock"}},
      {"custom role, event orders off", {"event_orders", "stock"}, {}, {"event_orders"}, {"stock"}},
      {"users alone opens the settings", {"users"}, {}, {}, {"settings"}},
      {"no key at all", {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the defaults.
    QStringList defaultsOff;
    // Switching the defaults on is not enough: a module such as "event_orders", switched on by one
    // case, would still be on in the next.
    for (const ShopModule& module : ShopFeatures::modules()) {
      if (!module.defaultOn) defaultsOff << module.key;
    }
    // The cases share one database. Without this, "every module off" would leave the till hidden
    // for the cashier case after it, which expects "pos".
    setModules(QStringList(ShopFeatures::defaults().begin(), ShopFeatures::defaults().end()), defaultsOff);
    // Applied after the defaults have settled, so the case has the last word: "rentals" is
    // switched on above, then off here for "custom role, rentals off".
    setModules(c.modulesOn, c.modulesOff);
    EXPECT_EQ(keysOf(model(c.permissions).visibleItems()), c.visible);
  }
}

TEST_F(NavigationModelTest, TheShellFallsBackToTheFirstVisibleItemsPage) {
  const NavigationModel tillAndCustomers = model({"pos", "customers"});
  const NavigationModel nothing = model({});
  const struct {
    const char* name;
    // A reference, so both models are declared before the table.
    const NavigationModel& navigation;
    ShellPage page;
    ShellPage settled;
    std::optional<QString> item;
  } cases[] = {
      {"the dashboard is hidden: the till", tillAndCustomers, ShellPage::Dashboard, ShellPage::Pos, "pos"},
      {"a visible page stays", tillAndCustomers, ShellPage::Customers, ShellPage::Customers, "customers"},
      {"a hidden page: the till", tillAndCustomers, ShellPage::Settings, ShellPage::Pos, "pos"},
      {"nothing visible: the page stays", nothing, ShellPage::Customers, ShellPage::Customers, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.navigation.settledPage(c.page), c.settled);
    // Given the page asked for, not the settled one: Settings, hidden here, must still yield the
    // item "pos", and a model with no visible item yields nullopt.
    const std::optional<NavItem> item = c.navigation.itemOf(c.page);
    EXPECT_EQ(item ? std::optional(item->key) : std::nullopt, c.item);
  }
  EXPECT_TRUE(tillAndCustomers.showsPage(ShellPage::Pos));
  EXPECT_FALSE(tillAndCustomers.showsPage(ShellPage::Dashboard));

  // The permission for rentals is held below, so the switched-off module alone hides the page. The
  // fallback is then Stock, the first item visible to this user, which shows that the till is no
  // fixed target.
  setModules({}, {"rentals"});
  const NavigationModel rentals = model({"rentals", "stock"});
  EXPECT_FALSE(rentals.showsPage(ShellPage::Rentals));
  EXPECT_EQ(rentals.settledPage(ShellPage::Rentals), ShellPage::Stock);
}

}  // namespace
}  // namespace zivora::app
