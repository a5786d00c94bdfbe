// The start-up bindings and the areas: registrations run after the core services in the order of the list and make
// nothing twice, and an area's page takes the place of its title page in the shell.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "app/app_bindings.h"
#include "app/main_shell.h"
#include "app/shell/page_stack.h"
#include "app/shell/placeholder_page.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_page_factory.h"
#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/services/sync_trigger.h"
#include "modules/auth/controllers/auth_controller.h"
#include "shell_fixture.h"

namespace zivora::app {
namespace {

struct First {
  bool foundShopFeatures = false;
};
struct Second {
  First* first = nullptr;
};

class AreasTest : public test::ShellTest {};

TEST_F(AreasTest, RegistrationsRunAfterTheCoreServicesInTheOrderOfTheList) {
  const std::vector<Area> list = {
      {.bind =
           [](ServiceContainer& services) {
             services.putPermanent<First>([&] {
               return std::make_unique<First>(First{services.isRegistered<ShopFeatures>()});
             });
           }},
      {.bind = [](ServiceContainer& services) {
        services.putPermanent<Second>([&] { return std::make_unique<Second>(Second{&services.find<First>()}); });
      }},
  };
  AppBindings::install(services(), list);
  EXPECT_TRUE(services().find<First>().foundShopFeatures);
  EXPECT_EQ(services().find<Second>().first, &services().find<First>());

  // Running them again makes nothing new.
  const Second* second = &services().find<Second>();
  AppBindings::install(services(), list);
  EXPECT_EQ(&services().find<Second>(), second);

  // The program's own list registers the sign-in state.
  AppBindings::install(services());
  EXPECT_TRUE(services().isRegistered<AuthController>());
  EXPECT_TRUE(services().isRegistered<SyncTrigger>()) << "the till and the settings find the synchronisation";
}

TEST_F(AreasTest, AnAreasPageTakesThePlaceOfItsTitlePageAndIsMadeAtEachVisit) {
  session->permissions = {QStringLiteral("customers"), QStringLiteral("pos")};
  int made = 0;
  const std::vector<Area> list = {{.page = ShellPage::Customers, .makePage = [&made](ServiceContainer&) -> QWidget* {
                                     ++made;
                                     return new QLabel(QStringLiteral("customers area"));
                                   }}};
  MainShell shell(shellServices(), ShellPageFactory(list, services()));
  const PageStack& stack = *shell.pageStack();
  // The till, the first page the user may see, shows its title; the customers page is not made before its visit.
  EXPECT_EQ(made, 0);
  EXPECT_EQ(stack.currentIndex(), stackIndex(ShellPage::Pos));
  EXPECT_NE(qobject_cast<PlaceholderPage*>(stack.currentWidget()), nullptr);

  shell.controller().showPage(ShellPage::Customers);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(stack.currentIndex(), stackIndex(ShellPage::Customers));
  EXPECT_EQ(qobject_cast<QLabel*>(stack.currentWidget())->text(), QStringLiteral("customers area"));
  shell.controller().showPage(ShellPage::Customers);
  EXPECT_EQ(made, 2);
}

TEST_F(AreasTest, TwoAreasCannotShowTheSamePage) {
  const auto label = [](ServiceContainer&) -> QWidget* { return new QLabel; };
  const std::vector<Area> list = {{.page = ShellPage::Stock, .makePage = label},
                                  {.page = ShellPage::Stock, .makePage = label}};
  EXPECT_THROW(ShellPageFactory(list, services()), std::logic_error);
}

TEST(AppBindingsTest, RunningTheBindingsTwiceKeepsTheSameServices) {
  QTemporaryDir folder;
  ServiceContainer container;
  container.putPermanent<LocalStore>([&] { return std::make_unique<LocalStore>(folder.path()); });
  AppBindings::install(container);
  DatabaseService* database = &container.find<DatabaseService>();
  container.enterRoute(1);
  AppBindings::install(container);
  container.removeRoute(1);
  EXPECT_EQ(database, &container.find<DatabaseService>());
}

}  // namespace
}  // namespace zivora::app
