// The switches that store their state as soon as they are flipped, on both engines, when the database goes out of
// reach: the store fails, the banner says why, and the switch goes back to the state that is stored.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/database/app_database.h"
#include "core/database/table_statements.h"
#include "core/printing/receipt_printer.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/translations/translation_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/products/controllers/product_options.h"
#include "modules/products/views/product_business_options.h"
#include "modules/products/views/rental_toggle.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/controllers/shop_time_zone_controller.h"
#include "modules/settings/views/settings_page.h"
#include "support/engine_fixture.h"
#include "support/out_of_reach_till.h"
#include "support/recording_raw_printer.h"
#include "support/widget_helpers.h"
#include "widgets/page_failures.h"
#include "widgets/snackbar.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {
namespace {

// Puts the settings page and a product's switches in one window, then takes six switches through
// the same round: cut the connection, click, wait for the banner and the return to the earlier
// state, connect again. The controllers are built on the fixture's database in SetUp and handed to
// the views, which is why the window has to go before them. The loads run in the background, so
// showSwitches waits for them before the test reads a switch. The sentence below is matched
// against the end of a banner, which leaves room for words in front of it.
const QString outOfReach =
    QStringLiteral("Base de données injoignable : vérifiez le réseau et le serveur, puis réessayez.");

class SwitchesOutOfReachTest : public test::OutOfReachTill {
 protected:
  void SetUp() override {
    OutOfReachTill::SetUp();
    // A fatal failure in the base ends only the base's own SetUp, so without this check the lines
    // below would use a database that may not be there.
    if (HasFatalFailure()) return;
    services().putPermanent<TranslationService>([this] { return std::make_unique<TranslationService>(*store); });
    settings = std::make_unique<SettingsController>(*database, nullptr);
    loyalty = std::make_unique<LoyaltyProgramme>(*database);
    features = std::make_unique<ShopFeatures>(*database);
    printer = std::make_unique<printing::ReceiptPrinter>(*database, rawPrinter);
    cashRegister = std::make_unique<CashRegisterService>(*database, *store);
    auth = std::make_unique<AuthController>(*api, *database, *store);
    shopTimeZone = std::make_unique<ShopTimeZoneController>(*database, *auth);
    // The restaurant module starts off; the stored "1" turns it on when showSwitches loads the
    // features, before the product's options are shown.
    database->setSetting(ShopFeatures::settingPrefix + QStringLiteral("restaurant"), QStringLiteral("1"));
    const AppDatabase& db = *database->db();
    // The product that showSwitches opens its options for, by the id "p1".
    sql::insert(db, db.products(),
                ProductsCompanion::insert({.id = "p1", .type = "simple", .name = "Burger Zéphyr",
                                           .slug = "burger-zephyr", .isVariable = false, .stock = 3,
                                           .warehouseStock = 3}));
  }

  // The order matters: the widgets go first because they use the controllers, then background work
  // is waited for so that none of it meets a controller already gone. The controllers follow in
  // the reverse of their construction, the time zone before the auth controller it was built on,
  // and the base closes last. After a SetUp that stopped early the pointers are null and the
  // resets do nothing.
  void TearDown() override {
    window.reset();
    databaseThreads().waitForDone();
    shopTimeZone.reset();
    auth.reset();
    cashRegister.reset();
    printer.reset();
    features.reset();
    loyalty.reset();
    settings.reset();
    OutOfReachTill::TearDown();
  }

  // The settings page of an administrator, and the product card's switches of "Burger Zéphyr", in one window.
  void showSwitches() {
    window = std::make_unique<QWidget>();
    window->resize(1280, 720);
    auto* column = new QVBoxLayout(window.get());
    settings->onStart();
    loyalty->loadFidelityConfig();
    features->load();
    column->addWidget(new SettingsPage(SettingsPage::Services{.settings = *settings,
                                                              .loyalty = *loyalty,
                                                              .features = *features,
                                                              .api = *api,
                                                              .database = *database,
                                                              .printer = *printer,
                                                              .store = *store,
                                                              .cashRegister = *cashRegister,
                                                              .shopTimeZone = *shopTimeZone,
                                                              .printers = [] { return std::vector<SystemPrinter>(); },
                                                              .canUsers = false,
                                                              .canSettings = true}));
    // The window is the parent, so the options are deleted with it. The callback answers true to
    // whatever it is asked, so it holds no switch back.
    auto* options = new ProductOptions(*database, nullptr, [](const QString&) { return true; }, QStringLiteral("p1"),
                                       window.get());
    // Connected before the load below, so that a failure from the start can reach a banner.
    sayFailuresOf(*options, window.get());
    column->addWidget(new RentalToggle(*options, window.get()));
    column->addWidget(new ProductBusinessOptions(*options, *features, window.get()));
    options->load();
    test::showActive(*window);
    // The product's switches may appear only once its options are loaded, so their presence is
    // awaited along with the two controllers. The rental switch may exist while still hidden, so
    // it must also be visible within the window.
    ASSERT_TRUE(test::waitUntil([&] {
      const ToggleSwitch* rental = switchNamed(QStringLiteral("Proposé aussi à la location"));
      return settings->isLoaded() && loyalty->isLoaded() && switchNamed(QStringLiteral("Accepte des suppléments")) &&
             rental && rental->isVisibleTo(window.get());
    }));
    test::settle();
  }

  // Matches either the text or the accessible name, since a switch may carry its label in only one
  // of them. The comparison is exact, accents and case included; the first match wins, and null
  // means there is none yet.
  ToggleSwitch* switchNamed(const QString& name) const {
    for (ToggleSwitch* toggle : window->findChildren<ToggleSwitch*>()) {
      if (toggle->text() == name || toggle->accessibleName() == name) return toggle;
    }
    return nullptr;
  }

  std::unique_ptr<SettingsController> settings;
  std::unique_ptr<LoyaltyProgramme> loyalty;
  std::unique_ptr<ShopFeatures> features;
  // Declared before the printer that refers to it, so it is destroyed after it.
  test::RecordingRawPrinter rawPrinter;
  std::unique_ptr<printing::ReceiptPrinter> printer;
  std::unique_ptr<CashRegisterService> cashRegister;
  std::unique_ptr<AuthController> auth;
  std::unique_ptr<ShopTimeZoneController> shopTimeZone;
  std::unique_ptr<QWidget> window;
};

TEST_P(SwitchesOutOfReachTest, ASwitchWhoseStoreFailsGoesBackToTheStoredStateWithTheBanner) {
  showSwitches();
  const QString names[] = {
      QStringLiteral("Accumuler les produits identiques"),
      QStringLiteral("Autoriser la saisie decimale des quantites"),
      QStringLiteral("Activer le programme"),
      QStringLiteral("QR code de la boutique en ligne sur le ticket de caisse"),
      QStringLiteral("Accepte des suppléments"),
      QStringLiteral("Proposé aussi à la location"),
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    ToggleSwitch* toggle = switchNamed(name);
    ASSERT_NE(toggle, nullptr);
    // A click on a disabled button does nothing, so the switch has to be enabled first.
    ASSERT_TRUE(test::waitUntil([&] { return toggle->isEnabled(); }));
    // Taken while the database still answers. The check works from either state: a switch that is
    // on goes off with the click and has to come back on.
    const bool stored = toggle->isChecked();
    // Cut only now, so that the store made by the click is what fails, and not an earlier load.
    goOutOfReach();
    toggle->click();
    const auto saysSo = [&] {
      return std::ranges::any_of(test::banners(), [](const QString& banner) { return banner.endsWith(outOfReach); });
    };
    // Expected rather than asserted, so that a miss still lets the round reconnect and the next
    // switch have its turn.
    EXPECT_TRUE(test::waitUntil(saysSo)) << test::banners().join(u'|').toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return toggle->isChecked() == stored && toggle->isEnabled(); }))
        << "the switch shows what is stored";
    // Lets pending events run and looks once more, to catch a late change that would move the
    // switch away again.
    test::settle();
    EXPECT_EQ(toggle->isChecked(), stored);
    // The next switch has to start from a database that answers, or its round would not begin from
    // a stored state.
    connection->reachAgain();
    // Each round waits for the same sentence, so a banner left up could satisfy the next one
    // before its own store had failed.
    for (Snackbar* banner : window->findChildren<Snackbar*>()) banner->hide();
  }
}

ZIVORA_ON_BOTH_ENGINES(SwitchesOutOfReachTest);

}  // namespace
}  // namespace zivora::app
