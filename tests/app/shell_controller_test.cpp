// The shell's state without a window: opening duties and hooks, showPage with its visits and page identities, the
// fallback when the current page's item disappears, and the badges.
#include "app/shell/shell_controller.h"

#include <gtest/gtest.h>

#include "core/security/permission_catalogue.h"
#include "shell_fixture.h"

namespace zivora::app {
namespace {

// Checks ShellController without a widget. openShell() builds it over the fixture's fakes and
// calls open(); a test then drives it by showPage, by the two hooks or by a change in the fake
// session, and reads the result from its getters and its pageShown and changed signals. The fakes
// answer within the call, so an expectation may follow at once. The starting permissions must be
// set before openShell(); later changes go through grant() or hide(), which emit the signals.
QSet<QString> keys(const QStringList& list) { return {list.begin(), list.end()}; }

class ShellControllerTest : public test::ShellTest {
 protected:
  // Grants each key of the catalogue, so that by default no item is absent for want of a
  // permission.
  ShellControllerTest() { session->permissions = keys(PermissionCatalogue::allKeys()); }

  // open() has already run when a test connects to the shell's signals, so the recorded lists hold
  // only what comes after opening. The owning pointer lets a test destroy the shell midway.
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

  QList<ShellPage> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](ShellPage page) { shown << page; });
  hooks.showPosPage();
  EXPECT_EQ(shell->currentPage(), ShellPage::Pos);
  // Calling an empty std::function throws, so the test stops here if the shell set no hook.
  ASSERT_TRUE(rentalAlerts.openRentals);
  rentalAlerts.openRentals();
  EXPECT_EQ(shell->currentPage(), ShellPage::Rentals);
  EXPECT_EQ(shown, (QList<ShellPage>{ShellPage::Pos, ShellPage::Rentals}));
}

TEST_F(ShellControllerTest, HooksOfAClosedShellDoNothing) {
  auto shell = openShell();
  // A copy of the hook outlives whatever the shell leaves in the fake, so calling it after reset()
  // shows that the function itself copes with a shell that is gone.
  const auto openRentals = rentalAlerts.openRentals;
  shell.reset();
  hooks.showPosPage();
  openRentals();

  // A new shell replaces both hooks.
  const auto next = openShell();
  hooks.showPosPage();
  EXPECT_EQ(next->currentPage(), ShellPage::Pos);
}

TEST_F(ShellControllerTest, EachShowingMakesThePageAnewButTheTillKeepsItsIdentity) {
  const auto shell = openShell();
  QList<ShellPage> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](ShellPage page) { shown << page; });
  constexpr ShellPage dashboard = ShellPage::Dashboard;
  constexpr ShellPage customers = ShellPage::Customers;
  // The key joins the page's number and its visits: the dashboard is page 0, so no visit gives
  // page0-0 and two give page0-2; customers is page 5, so three visits give page5-3.
  EXPECT_EQ(shell->pageKey(dashboard), QStringLiteral("page0-0"));
  shell->showPage(dashboard);
  shell->showPage(dashboard);
  EXPECT_EQ(shell->visits(dashboard), 2);
  EXPECT_EQ(shell->pageKey(dashboard), QStringLiteral("page0-2"));
  shell->showPage(customers);
  shell->showPage(customers);
  shell->showPage(customers);
  EXPECT_EQ(shell->pageKey(customers), QStringLiteral("page5-3"));

  // Read before the first visit: the key must be the same after two, although visits() still
  // counts them.
  const QString till = shell->pageKey(ShellPage::Pos);
  shell->showPage(ShellPage::Pos);
  shell->showPage(dashboard);
  shell->showPage(ShellPage::Pos);
  EXPECT_EQ(shell->pageKey(ShellPage::Pos), till);
  EXPECT_EQ(shell->visits(ShellPage::Pos), 2);
  // Every showing reloads the page's controller, the same page twice too.
  EXPECT_EQ(shown, (QList<ShellPage>{dashboard, dashboard, customers, customers, customers, ShellPage::Pos, dashboard,
                                      ShellPage::Pos}));
}

TEST_F(ShellControllerTest, AHiddenPageCannotBeShown) {
  session->permissions = {QStringLiteral("pos"), QStringLiteral("customers")};
  session->hiddenScreens = {QStringLiteral("rentals")};
  const auto shell = openShell();
  // The dashboard is not visible: the shell starts on the first visible item's page.
  EXPECT_EQ(shell->currentPage(), ShellPage::Pos);
  EXPECT_EQ(shell->visits(ShellPage::Pos), 0);
  QList<ShellPage> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](ShellPage page) { shown << page; });
  // A refused page must leave the current page as it is and send no signal; the rentals hook meets
  // the same refusal.
  for (const ShellPage hidden : {ShellPage::Dashboard, ShellPage::Settings, ShellPage::Rentals}) shell->showPage(hidden);
  rentalAlerts.openRentals();
  EXPECT_EQ(shell->currentPage(), ShellPage::Pos);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ShellControllerTest, WhenTheCurrentItemDisappearsTheFirstVisibleItemsPageShows) {
  const auto shell = openShell();
  shell->showPage(ShellPage::Rentals);
  QList<ShellPage> shown;
  QObject::connect(shell.get(), &ShellController::pageShown, [&](ShellPage page) { shown << page; });
  int changes = 0;
  QObject::connect(shell.get(), &ShellController::changed, [&] { ++changes; });

  session->hide({QStringLiteral("rentals")});
  EXPECT_EQ(shell->currentPage(), ShellPage::Dashboard);
  EXPECT_GT(changes, 0);
  // The fallback counts no visit and reloads nothing.
  EXPECT_EQ(shell->visits(ShellPage::Dashboard), 0);
  EXPECT_TRUE(shown.isEmpty());
  // Switching the module on again does not bring the page back.
  session->hide({});
  EXPECT_EQ(shell->currentPage(), ShellPage::Dashboard);

  shell->showPage(ShellPage::Customers);
  // grant() replaces the set, so customers is lost with the rest, and stock, ahead of returns
  // among the visible items, takes over.
  session->grant({QStringLiteral("stock"), QStringLiteral("returns")});
  EXPECT_EQ(shell->currentPage(), ShellPage::Stock);
  EXPECT_EQ(shell->currentItem()->key, QStringLiteral("stock"));

  session->grant({});
  EXPECT_TRUE(shell->visibleItems().empty());
  EXPECT_EQ(shell->currentItem(), std::nullopt);
}

TEST_F(ShellControllerTest, TheRentalsBadgeFollowsTheAlertsCount) {
  const auto shell = openShell();
  const NavItem& rentals = NavItem::of(ShellPage::Rentals);
  EXPECT_EQ(shell->badgeText(rentals), std::nullopt);
  int changes = 0;
  QObject::connect(shell.get(), &ShellController::changed, [&] { ++changes; });
  rentalAlerts.setAttentionCount(12);
  // One new count must give one changed signal, not several.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shell->badgeText(rentals), QStringLiteral("12"));
  // Zero means no badge, not a badge reading 0.
  rentalAlerts.setAttentionCount(0);
  EXPECT_EQ(shell->badgeText(rentals), std::nullopt);
  EXPECT_EQ(shell->badgeText(NavItem::of(ShellPage::Dashboard)), std::nullopt);
}

TEST_F(ShellControllerTest, WithoutTheLaterServicesTheShellStillOpens) {
  // Session, database, hooks and sync stay set; the other four become null, and opening, the first
  // frame, the full screen switch and the badge must do without them.
  ShellServices services = shellServices();
  services.rentalAlerts = nullptr;
  services.cashSession = nullptr;
  services.updateCheck = nullptr;
  services.windowManager = nullptr;
  ShellController shell(services);
  shell.open();
  shell.afterFirstFrame();
  shell.toggleFullScreen();
  EXPECT_EQ(shell.badgeText(NavItem::of(ShellPage::Rentals)), std::nullopt);
  hooks.showPosPage();
  EXPECT_EQ(shell.currentPage(), ShellPage::Pos);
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
