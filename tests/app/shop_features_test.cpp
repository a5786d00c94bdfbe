// The shop modules: what each module may own, the defaults, the stored "1" and "0" over them, the screen rule, and switching a
// module.
#include "core/services/shop_features.h"

#include <gtest/gtest.h>

#include <QSet>

#include "app/shell/nav_item.h"
#include "core/database/app_database.h"
#include "core/security/permission_catalogue.h"
#include "core/utils/background_failure.h"
#include "core/database/executor_factory.h"
#include "support/auth_till.h"
#include "support/engine_fixture.h"
#include "support/statement_log.h"

namespace zivora {
namespace {

// Checks the table of shop modules against the side-bar entries and the permission groups, then
// runs ShopFeatures over a till's stored settings. Keys of the form "feature_" plus a module key
// hold each switch, and the tests write them directly to see what a load makes of them. Loading
// and switching answer through callbacks, so a test waits for the callback before it reads the
// outcome. The later cases count the statements of one load on both engines, and use a database
// service that the test never opens.
QStringList navigationKeys() {
  QStringList keys;
  for (const app::NavItem& item : app::NavItem::all()) keys << item.key;
  return keys;
}

TEST(ShopModulesTest, EachModuleOwnsAtMostOneNavigationEntryThatNoOtherOwns) {
  const QStringList entries = navigationKeys();
  // A module's group has to be the exact title of a permission group, so renaming a title there
  // without the module's group fails here.
  QSet<QString> groups;
  for (const PermissionGroup& group : PermissionCatalogue::groups()) groups.insert(group.title);
  QSet<QString> keys;
  QSet<QString> screens;
  for (const ShopModule& module : ShopFeatures::modules()) {
    EXPECT_FALSE(keys.contains(module.key)) << module.key.toStdString();
    keys.insert(module.key);
    EXPECT_TRUE(groups.contains(module.group)) << module.key.toStdString();
    EXPECT_FALSE(module.description.isEmpty()) << module.key.toStdString();
    // A module may own no screen; its key, group and description are still checked above.
    if (!module.screen) continue;
    EXPECT_TRUE(entries.contains(*module.screen)) << module.screen->toStdString();
    EXPECT_FALSE(screens.contains(*module.screen)) << module.screen->toStdString();
    screens.insert(*module.screen);
  }
  // The settings stay reachable whatever is switched off.
  EXPECT_FALSE(screens.contains(QStringLiteral("settings")));
}

class ShopFeaturesTest : public test::AuthTill {
 protected:
  // The base comes first because the features are built on its database. Nothing is loaded here,
  // so a test can read the state as it stands before a first load.
  void SetUp() override {
    AuthTill::SetUp();
    features = std::make_unique<ShopFeatures>(*database);
  }

  // The callback writes to a local of this method, so the wait has to finish before returning. A
  // timeout ends only this helper, and the calling test carries on with its failure recorded.
  void load() {
    bool done = false;
    features->load([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
  }

  std::unique_ptr<ShopFeatures> features;
};

TEST_F(ShopFeaturesTest, AShopThatNeverSwitchedHasTheModulesThatStartOn) {
  // Gathered from the modules' own flags, so that defaults() is compared with something other than
  // itself.
  QSet<QString> startOn;
  for (const ShopModule& module : ShopFeatures::modules()) {
    if (module.defaultOn) startOn.insert(module.key);
  }
  EXPECT_EQ(ShopFeatures::defaults(), startOn);
  // The defaults hold before a load as well as after one that finds no stored switch.
  EXPECT_EQ(features->enabled(), startOn);
  load();
  EXPECT_EQ(features->enabled(), startOn);
}

TEST_F(ShopFeaturesTest, OnlyOneAndZeroOverrideTheDefault) {
  // Each value is stored for one module that starts off and one that starts on, so falling back to
  // the default looks different from reading it as on or as off. "true" gives off and on, and so
  // does " 1", which is not trimmed.
  struct Case {
    const char* value;
    bool restaurant;  // off by default
    bool pos;         // on by default
  };
  const Case cases[] = {
      {"1", true, true}, {"0", false, false},    {"true", false, true}, {"yes", false, true},
      {"", false, true}, {"false", false, true}, {" 1", false, true},
  };
  // The same object is loaded again for each row, so a load has to replace the earlier state: "0"
  // turns off the restaurant that "1" turned on, and "true" brings back the pos that "0" removed.
  for (const Case& stored : cases) {
    database->setSetting(QStringLiteral("feature_restaurant"), QString::fromLatin1(stored.value));
    database->setSetting(QStringLiteral("feature_pos"), QString::fromLatin1(stored.value));
    load();
    EXPECT_EQ(features->has(QStringLiteral("restaurant")), stored.restaurant) << '"' << stored.value << '"';
    EXPECT_EQ(features->has(QStringLiteral("pos")), stored.pos) << '"' << stored.value << '"';
    // Against the defaults, "1" adds the restaurant (+1), "0" removes the pos (-1), and the other
    // values leave the count as it was.
    EXPECT_EQ(features->enabled().size(),
              ShopFeatures::defaults().size() + (stored.restaurant ? 1 : 0) - (stored.pos ? 0 : 1))
        << stored.value;
  }
}

TEST_F(ShopFeaturesTest, AScreenFollowsTheFirstModuleThatOwnsIt) {
  database->setSetting(QStringLiteral("feature_restaurant"), QStringLiteral("1"));
  database->setSetting(QStringLiteral("feature_stock"), QStringLiteral("0"));
  load();
  // A screen that belongs to no module is shown, as "settings" is, whatever the switches say.
  const std::pair<const char*, bool> cases[] = {
      {"tables", true},        {"raw_materials", false}, {"stock", false},  {"pos", true},
      {"event_orders", false}, {"settings", true},       {"nowhere", true}, {"combos", true},
  };
  for (const auto& [screen, shown] : cases) {
    EXPECT_EQ(features->showsScreen(QString::fromLatin1(screen)), shown) << screen;
  }
}

TEST_F(ShopFeaturesTest, SwitchingAModuleStoresItAndNotifiesOnce) {
  int notified = 0;
  QObject::connect(features.get(), &ShopFeatures::enabledChanged, [&] { ++notified; });
  // Two levels: the outer optional is empty until the callback has run, and the inner one is empty
  // when the write succeeded.
  std::optional<std::optional<QString>> outcome;
  features->setEnabled(QStringLiteral("restaurant"), true,
                       [&](const std::optional<QString>& failure) { outcome = failure; });
  // Read before the wait: the module must not count as on until its write has come back.
  EXPECT_FALSE(features->has(QStringLiteral("restaurant")));
  ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(*outcome, std::nullopt);
  EXPECT_EQ(database->db()->getSetting(QStringLiteral("feature_restaurant")), QStringLiteral("1"));
  EXPECT_TRUE(features->has(QStringLiteral("restaurant")));
  EXPECT_EQ(notified, 1);

  // Without the reset, the wait below would pass at once on the first switch's outcome.
  outcome.reset();
  features->setEnabled(QStringLiteral("pos"), false, [&](const std::optional<QString>& failure) { outcome = failure; });
  ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(database->db()->getSetting(QStringLiteral("feature_pos")), QStringLiteral("0"));
  EXPECT_FALSE(features->has(QStringLiteral("pos")));
  EXPECT_FALSE(features->showsScreen(QStringLiteral("pos")));
}

// The load starts while "0" is stored and the switch to on follows before it has answered. If the
// load's older answer won, the restaurant would end up off. The second load then shows that the
// switch was also stored.
TEST_F(ShopFeaturesTest, ASwitchMadeDuringALoadOutlivesIt) {
  database->setSetting(QStringLiteral("feature_restaurant"), QStringLiteral("0"));
  bool loaded = false;
  bool switched = false;
  features->load([&] { loaded = true; });
  features->setEnabled(QStringLiteral("restaurant"), true, [&](const std::optional<QString>&) { switched = true; });
  ASSERT_TRUE(waitUntil([&] { return loaded && switched; }));
  EXPECT_TRUE(features->has(QStringLiteral("restaurant")));
  load();
  EXPECT_TRUE(features->has(QStringLiteral("restaurant")));
}

// On a shared database each statement is a trip over the shop's network, which the main shell waits on as it opens.
class ShopFeaturesStatementsTest : public test::AuthTill {
 protected:
  // Wraps the executor the till would use in a log. The test and the database share that one
  // object, so the test can read what was sent.
  DatabaseService::ExecutorFactory executorFactory() override {
    return [this](const LocalStore& local) {
      log = std::make_shared<test::StatementLog>(createExecutor(local));
      return log;
    };
  }
  std::shared_ptr<test::StatementLog> log;
};

TEST_P(ShopFeaturesStatementsTest, EverySwitchIsReadInOneStatement) {
  database->setSetting(QStringLiteral("feature_restaurant"), QStringLiteral("1"));
  database->setSetting(QStringLiteral("feature_pos"), QStringLiteral("0"));
  ShopFeatures features(*database);
  // Cleared after the two settings are written, so that only the statements of the load are
  // counted.
  log->clear();
  bool loaded = false;
  features.load([&] { loaded = true; });
  ASSERT_TRUE(waitUntil([&] { return loaded; }));
  EXPECT_EQ(log->statements().size(), 1) << log->statements().join(QLatin1Char('\n')).toStdString();
  QSet<QString> expected = ShopFeatures::defaults();
  expected.insert(QStringLiteral("restaurant"));
  expected.remove(QStringLiteral("pos"));
  EXPECT_EQ(features.enabled(), expected);
}

ZIVORA_ON_BOTH_ENGINES(ShopFeaturesStatementsTest);

class ShopFeaturesWithoutDatabaseTest : public test::AppTest {};

// A load without a database still calls back, and leaves the defaults standing. The one signal is
// counted over the load and the failed write together, so a write that fails must not add a
// second.
TEST_F(ShopFeaturesWithoutDatabaseTest, LoadKeepsTheDefaultsAndAFailedWriteChangesNothing) {
  LocalStore& store = registerStore();
  DatabaseService closed(store);
  ShopFeatures features(closed);
  int notified = 0;
  QObject::connect(&features, &ShopFeatures::enabledChanged, [&] { ++notified; });
  bool loaded = false;
  features.load([&] { loaded = true; });
  ASSERT_TRUE(waitUntil([&] { return loaded; }));
  EXPECT_EQ(features.enabled(), ShopFeatures::defaults());

  std::optional<std::optional<QString>> outcome;
  features.setEnabled(QStringLiteral("restaurant"), true,
                      [&](const std::optional<QString>& failure) { outcome = failure; });
  ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(*outcome, BackgroundFailure::unreachable) << "the state's own words stay in the log";
  EXPECT_FALSE(features.has(QStringLiteral("restaurant")));
  EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace zivora
