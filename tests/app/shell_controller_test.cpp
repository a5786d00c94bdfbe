// The shell's state without a window: opening duties and hooks, showPage with its visits and page identities, the
// fallback when the current page's item disappears, and the badges.
#include "app/shell/shell_controller.h"

#include <gtest/gtest.h>

#include "app/shell/shell_pages.h"
#include "core/security/permission_catalogue.h"
#include "shell_fixture.h"

namespace zivora::app {
namespace {

QSet<QString> keys(const QStringList& list) { return {list.begin(), list.end()}; }

class ShellControllerTest : public test::ShellTest {
 protected:
  ShellControllerTest() { session->permissions = keys(PermissionCatalogue::allKeys()); }

  std::unique_ptr<ShellController> openShell() {
    auto shell = std::make_unique<ShellController>(shellServices());
    shell->open();
    return shell;
  }
};

TEST_F(ShellControllerTest, OpeningStartsTheDutiesAndSetsBothHooks) {
  const auto shell = openShell();
  EXPECT_EQ(cashSession.refreshes, 1);
  EXPECT_EQ(rentalAlerts.starts, 1);
  EXPECT_EQ(session->moduleLoads, 1);
  // The update check waits for the first frame.
  EXPECT_EQ(updateCheck.checks, 0);
  shell->afterFirstFrame();
  EXPECT_EQ(updateCheck.checks, 1);

  QList<int> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](int page) { shown << page; });
  hooks.showPosPage();
  EXPECT_EQ(shell->currentPage(), ShellPages::till);
  ASSERT_TRUE(rentalAlerts.openRentals);
  rentalAlerts.openRentals();
  EXPECT_EQ(shell->currentPage(), ShellPages::rentals);
  EXPECT_EQ(shown, (QList<int>{ShellPages::till, ShellPages::rentals}));
}

TEST_F(ShellControllerTest, HooksOfAClosedShellDoNothing) {
  auto shell = openShell();
  const auto openRentals = rentalAlerts.openRentals;
  shell.reset();
  hooks.showPosPage();
  openRentals();

  // A new shell replaces both hooks.
  const auto next = openShell();
  hooks.showPosPage();
  EXPECT_EQ(next->currentPage(), ShellPages::till);
}

TEST_F(ShellControllerTest, EachShowingMakesThePageAnewButTheTillKeepsItsIdentity) {
  const auto shell = openShell();
  QList<int> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](int page) { shown << page; });
  EXPECT_EQ(shell->pageKey(0), QStringLiteral("page0-0"));
  shell->showPage(0);
  shell->showPage(0);
  EXPECT_EQ(shell->visits(0), 2);
  EXPECT_EQ(shell->pageKey(0), QStringLiteral("page0-2"));
  shell->showPage(5);
  shell->showPage(5);
  shell->showPage(5);
  EXPECT_EQ(shell->pageKey(5), QStringLiteral("page5-3"));

  const QString till = shell->pageKey(ShellPages::till);
  shell->showPage(ShellPages::till);
  shell->showPage(0);
  shell->showPage(ShellPages::till);
  EXPECT_EQ(shell->pageKey(ShellPages::till), till);
  EXPECT_EQ(shell->visits(ShellPages::till), 2);
  // Every showing reloads the page's controller, the same page twice too.
  EXPECT_EQ(shown, (QList<int>{0, 0, 5, 5, 5, 2, 0, 2}));
}

TEST_F(ShellControllerTest, AHiddenPageCannotBeShown) {
  session->permissions = {QStringLiteral("pos"), QStringLiteral("customers")};
  session->hiddenScreens = {QStringLiteral("rentals")};
  const auto shell = openShell();
  // The dashboard is not visible: the shell starts on the first visible item's page.
  EXPECT_EQ(shell->currentPage(), ShellPages::till);
  EXPECT_EQ(shell->visits(ShellPages::till), 0);
  QList<int> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](int page) { shown << page; });
  for (const int hidden : {0, 13, ShellPages::rentals, 40}) shell->showPage(hidden);
  rentalAlerts.openRentals();
  EXPECT_EQ(shell->currentPage(), ShellPages::till);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ShellControllerTest, WhenTheCurrentItemDisappearsTheFirstVisibleItemsPageShows) {
  const auto shell = openShell();
  shell->showPage(ShellPages::rentals);
  QList<int> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](int page) { shown << page; });
  int changes = 0;
  QObject::connect(shell.get(), &ShellController::changed, [&] { ++changes; });

  session->hide({QStringLiteral("rentals")});
  EXPECT_EQ(shell->currentPage(), 0);
  EXPECT_GT(changes, 0);
  // The fallback counts no visit and reloads nothing.
  EXPECT_EQ(shell->visits(0), 0);
  EXPECT_TRUE(shown.isEmpty());
  // Switching the module on again does not bring the page back.
  session->hide({});
  EXPECT_EQ(shell->currentPage(), 0);

  shell->showPage(5);
  session->grant({QStringLiteral("stock"), QStringLiteral("returns")});
  EXPECT_EQ(shell->currentPage(), 9);
  EXPECT_EQ(shell->currentItem()->key, QStringLiteral("stock"));

  session->grant({});
  EXPECT_TRUE(shell->visibleItems().empty());
  EXPECT_EQ(shell->currentItem(), std::nullopt);
}

TEST_F(ShellControllerTest, TheRentalsBadgeFollowsTheAlertsCount) {
  const auto shell = openShell();
  const NavItem rentals = *NavItem::ofPage(ShellPages::rentals);
  EXPECT_EQ(shell->badgeText(rentals), std::nullopt);
  int changes = 0;
  QObject::connect(shell.get(), &ShellController::changed, [&] { ++changes; });
  rentalAlerts.setCount(12);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shell->badgeText(rentals), QStringLiteral("12"));
  rentalAlerts.setCount(0);
  EXPECT_EQ(shell->badgeText(rentals), std::nullopt);
  EXPECT_EQ(shell->badgeText(*NavItem::ofPage(0)), std::nullopt);
}

TEST_F(ShellControllerTest, WithoutTheLaterServicesTheShellStillOpens) {
  ShellServices services = shellServices();
  services.rentalAlerts = nullptr;
  services.cashSession = nullptr;
  services.updateCheck = nullptr;
  services.windowManager = nullptr;
  ShellController shell(services);
  shell.open();
  shell.afterFirstFrame();
  shell.toggleFullScreen();
  EXPECT_EQ(shell.badgeText(*NavItem::ofPage(ShellPages::rentals)), std::nullopt);
  hooks.showPosPage();
  EXPECT_EQ(shell.currentPage(), ShellPages::till);
}

TEST_F(ShellControllerTest, TheFullScreenSwitchGoesToTheOppositeState) {
  const auto shell = openShell();
  shell->toggleFullScreen();
  EXPECT_TRUE(windowManager.fullScreen);
  shell->toggleFullScreen();
  EXPECT_FALSE(windowManager.fullScreen);
}

}  // namespace
}  // namespace zivora::app
