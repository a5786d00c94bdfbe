// The shell on screen with a scripted session: the side bar from 900 pixels on and the bottom bar below, choosing
// items, badges, the user menu, full screen, and the page offered to a user without any item.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

#include "app/main_shell.h"
#include "app/navigator.h"
#include "app/shell/bottom_nav_destination.h"
#include "app/shell/bottom_navigation.h"
#include "app/shell/no_access_page.h"
#include "app/shell/page_stack.h"
#include "app/shell/placeholder_page.h"
#include "app/shell/shell_app_bar.h"
#include "app/shell/shell_controller.h"
#include "app/shell/side_bar.h"
#include "app/shell/side_bar_item.h"
#include "app/shell/side_bar_user_block.h"
#include "app/shell/user_button.h"
#include "app/shell/user_menu.h"
#include "core/security/permission_catalogue.h"
#include "shell_fixture.h"
#include "support/widget_helpers.h"
#include "widgets/sync_indicator.h"

namespace zivora::app {
namespace {

// Drives a MainShell built over the fakes inside a real window. The constructor sets up a
// navigator with two routes, /home for the shell and /login for a bare widget, so a sign-out can
// be read from the current route. Tests act by taps, key events, resizing or changes to the fakes,
// then compare what the bars, the app bar and the page stack show. Those that tap or set the focus
// call showActive() first, while texts and badges can be read without it.
class ShellWidgetTest : public test::ShellTest {
 protected:
  // Permissions go in before the route is opened, because the shell is built ahead of the test
  // body. A test that needs fewer items must therefore change them through grant() or hide(),
  // which signal the shell.
  ShellWidgetTest() {
    const QStringList all = PermissionCatalogue::allKeys();
    session->permissions = {all.begin(), all.end()};
    navigator = new Navigator({{QStringLiteral("/home"),
                                [this] {
                                  auto* shell = new MainShell(shellServices());
                                  QObject::connect(shell, &MainShell::signedOut, navigator,
                                                   [this] { navigator->replaceAll(QStringLiteral("/login")); });
                                  return shell;
                                },
                                {}},
                               {QStringLiteral("/login"), [] { return new QWidget; }, {}}},
                              services());
    navigator->replaceAll(QStringLiteral("/home"));
    // The window owns the navigator and with it the shell. As a member of this class it is
    // destroyed before the fixture's fakes, which the shell points to and which must outlive it.
    window.setCentralWidget(navigator);
    window.resize(1280, 720);
    // The program's French look, whichever test ran before.
    test::applyTheme(QStringLiteral("fr"));
  }

  MainShell* shell() const { return navigator->findChild<MainShell*>(); }

  // Searches by key rather than by text, so the language plays no part; a key not found fails the
  // test and gives null.
  SideBarItem* sideItem(const QString& key) const {
    for (SideBarItem* item : shell()->sideBar()->items()) {
      if (item->item().key == key) return item;
    }
    ADD_FAILURE() << "no side bar item " << key.toStdString();
    return nullptr;
  }

  BottomNavDestination* destination(const QString& key) const {
    for (BottomNavDestination* destination : shell()->bottomNavigation()->destinations()) {
      if (destination->item().key == key) return destination;
    }
    ADD_FAILURE() << "no destination " << key.toStdString();
    return nullptr;
  }

  // Gives an empty title when the current page is not a PlaceholderPage, so a comparison with a
  // real title then fails instead of crashing.
  QString shownTitle() const {
    auto* page = qobject_cast<PlaceholderPage*>(shell()->pageStack()->currentWidget());
    return page ? page->title() : QString();
  }

  QMainWindow window;
  Navigator* navigator;
};

TEST_F(ShellWidgetTest, TheSideBarShowsFromNineHundredPixelsAndTheBottomBarBelow) {
  // The update check waits for the shell's first frame.
  EXPECT_EQ(updateCheck.checks, 0);
  test::showActive(window);
  ASSERT_TRUE(waitUntil([this] { return updateCheck.checks > 0; }));
  // 900 and 899 stand on the two sides of the limit, and 1000 after 600 shows that the side bar
  // comes back once the window grows again.
  const struct {
    int width;
    bool wide;
  } cases[] = {{1280, true}, {900, true}, {899, false}, {600, false}, {1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // The shell takes the whole window.
    window.resize(c.width, 720);
    QApplication::processEvents();
    // Stops if a minimum width kept the shell wider than asked, because the checks below would
    // then be made at the wrong width.
    ASSERT_EQ(shell()->width(), c.width);
    EXPECT_EQ(shell()->isWide(), c.wide);
    EXPECT_EQ(shell()->sideBar()->isVisible(), c.wide);
    EXPECT_EQ(shell()->bottomNavigation()->isVisible(), !c.wide);
    EXPECT_TRUE(shell()->appBar()->isVisible());
    EXPECT_TRUE(shell()->pageStack()->isVisible());
    EXPECT_FALSE(shell()->noAccessPage()->isVisible());
  }
  EXPECT_EQ(shell()->sideBar()->width(), SideBar::barWidth);
  EXPECT_EQ(shell()->bottomNavigation()->height(), BottomNavigation::barHeight);
  EXPECT_EQ(shell()->sideBar()->items().size(), shell()->controller().visibleItems().size());
  EXPECT_EQ(shell()->bottomNavigation()->destinations().size(), shell()->controller().visibleItems().size());
  EXPECT_EQ(shell()->appBar()->title(), QStringLiteral("Tableau de bord"));
  EXPECT_EQ(shownTitle(), QStringLiteral("Tableau de bord"));
  EXPECT_TRUE(sideItem(QStringLiteral("dashboard"))->isCurrent());
  EXPECT_TRUE(destination(QStringLiteral("dashboard"))->isSelected());
  // Still one after the five resizes, so later frames do not ask again.
  EXPECT_EQ(updateCheck.checks, 1);
}

TEST_F(ShellWidgetTest, ChoosingAnItemShowsItsPageAnewInBothLayouts) {
  test::showActive(window);
  // Kept for its address alone, to be compared and not used, as the page may be gone once another
  // is shown.
  QWidget* firstDashboard = shell()->pageStack()->currentWidget();
  test::tap(sideItem(QStringLiteral("customers")));
  EXPECT_EQ(shell()->controller().currentPage(), ShellPage::Customers);
  EXPECT_EQ(shownTitle(), QStringLiteral("Clients"));
  EXPECT_EQ(shell()->appBar()->title(), QStringLiteral("Clients"));
  EXPECT_TRUE(sideItem(QStringLiteral("customers"))->isCurrent());
  EXPECT_FALSE(sideItem(QStringLiteral("dashboard"))->isCurrent());
  QWidget* customers = shell()->pageStack()->currentWidget();
  test::tap(sideItem(QStringLiteral("customers")));
  EXPECT_NE(shell()->pageStack()->currentWidget(), customers);

  // 800 is under the limit, so the bottom bar takes over; the page chosen in the side bar must
  // stay selected there.
  window.resize(800, 720);
  QApplication::processEvents();
  BottomNavDestination* dashboard = destination(QStringLiteral("dashboard"));
  // A destination shows its label only while selected; the others are icons with a tooltip.
  EXPECT_EQ(dashboard->toolTip(), QStringLiteral("Tableau de bord"));
  EXPECT_EQ(dashboard->accessibleName(), QStringLiteral("Tableau de bord"));
  EXPECT_TRUE(destination(QStringLiteral("customers"))->isSelected());
  test::tap(dashboard);
  EXPECT_TRUE(dashboard->isSelected());
  EXPECT_FALSE(destination(QStringLiteral("customers"))->isSelected());
  EXPECT_EQ(shownTitle(), QStringLiteral("Tableau de bord"));
  EXPECT_NE(shell()->pageStack()->currentWidget(), firstDashboard);
  // The till is never made anew.
  test::tap(destination(QStringLiteral("pos")));
  QWidget* till = shell()->pageStack()->currentWidget();
  test::tap(destination(QStringLiteral("stock")));
  test::tap(destination(QStringLiteral("pos")));
  EXPECT_EQ(shell()->pageStack()->currentWidget(), till);
}

TEST_F(ShellWidgetTest, KeyboardUsersSeeTheFocusedSideBarItemAndReturnChoosesIt) {
  test::showActive(window);
  SideBarItem* customers = sideItem(QStringLiteral("customers"));
  // Taken before the focus arrives, so that the comparison proves the mark is drawn and not merely
  // reported by showsFocusMark().
  const QImage unfocused = customers->grab().toImage();
  // The reason matters: focus by Tab shows the mark, while the focus gained by a click further
  // down does not.
  customers->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(customers->showsFocusMark());
  EXPECT_NE(customers->grab().toImage(), unfocused);

  // Each round goes back to the dashboard, so the change to customers can come only from the key.
  // Key_Enter is the one on the numeric keypad.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    test::tap(sideItem(QStringLiteral("dashboard")));
    ASSERT_EQ(shell()->controller().currentPage(), ShellPage::Dashboard);
    customers->setFocus(Qt::TabFocusReason);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, Qt::NoModifier);
      QApplication::sendEvent(customers, &event);
    }
    EXPECT_EQ(shell()->controller().currentPage(), ShellPage::Customers) << key;
    EXPECT_EQ(shownTitle(), QStringLiteral("Clients"));
  }
  // A click marks nothing: the pointer shows where the user is.
  test::tap(customers);
  EXPECT_TRUE(customers->hasFocus());
  EXPECT_FALSE(customers->showsFocusMark());

  // Tabbing down the list brings every item into view, the last ones too.
  const std::vector<SideBarItem*>& items = shell()->sideBar()->items();
  // The last item has to start at least partly out of sight, or the loop would pass without the
  // list scrolling.
  ASSERT_FALSE(items.back()->visibleRegion().boundingRect().contains(items.back()->rect()));
  items.front()->setFocus(Qt::TabFocusReason);
  // Starts at 1 because item 0 already has the focus; each Tab is sent to whichever widget has it
  // now and must move it by exactly one item.
  for (std::size_t next = 1; next < items.size(); ++next) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    ASSERT_EQ(QApplication::focusWidget(), items[next]);
    // The visible part must equal the whole item, so being half scrolled into view is not enough.
    EXPECT_EQ(items[next]->visibleRegion().boundingRect(), items[next]->rect()) << next;
    EXPECT_TRUE(items[next]->showsFocusMark());
  }
}

TEST_F(ShellWidgetTest, BadgesShowOnTheItemsOfBothBars) {
  rentalAlerts.setAttentionCount(12);
  EXPECT_EQ(sideItem(QStringLiteral("rentals"))->badge(), QStringLiteral("12"));
  EXPECT_EQ(destination(QStringLiteral("rentals"))->badge(), QStringLiteral("12"));
  EXPECT_EQ(sideItem(QStringLiteral("stock"))->badge(), std::nullopt);
  rentalAlerts.setAttentionCount(0);
  EXPECT_EQ(sideItem(QStringLiteral("rentals"))->badge(), std::nullopt);
  // Switching the module off while its page is shown: the item and its badge go, the first page shows.
  rentalAlerts.setAttentionCount(3);
  // Calls the hook that the shell set on opening, which puts the rentals page on show.
  rentalAlerts.openRentals();
  EXPECT_EQ(shownTitle(), QStringLiteral("Locations"));
  session->hide({QStringLiteral("rentals")});
  for (SideBarItem* item : shell()->sideBar()->items()) EXPECT_NE(item->item().key, QStringLiteral("rentals"));
  EXPECT_EQ(shownTitle(), QStringLiteral("Tableau de bord"));
}

TEST_F(ShellWidgetTest, TheUserMenuNamesTheUserAndSignsOut) {
  // Both values fall back: an empty name becomes U on the button and Utilisateur in the block and
  // menu, and the role gerant reads Caissier, where super_admin reads Admin further down.
  session->name.clear();
  session->role = QStringLiteral("gerant");
  // Setting the fields sends nothing, so the signal is emitted by hand for the shell to read them
  // again.
  emit session->userChanged();
  test::showActive(window);
  EXPECT_EQ(shell()->appBar()->userButton()->shownName(), QStringLiteral("U"));
  EXPECT_EQ(shell()->sideBar()->userBlock()->shownName(), QStringLiteral("Utilisateur"));
  EXPECT_EQ(shell()->sideBar()->userBlock()->shownRole(), QStringLiteral("Caissier"));

  test::tap(shell()->sideBar()->userBlock());
  UserMenu* menu = shell()->userMenu();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->shownName(), QStringLiteral("Utilisateur"));
  EXPECT_EQ(menu->shownRole(), QStringLiteral("Caissier"));
  // Above the side bar's user block.
  EXPECT_LT(menu->geometry().bottom(), shell()->sideBar()->userBlock()->mapToGlobal(QPoint(0, 0)).y());
  // Closed first, so that the menu seen after the next tap was opened by the app bar's button.
  menu->close();

  // Name and role follow the sign-in state.
  session->name = QStringLiteral("Karim");
  session->role = QStringLiteral("super_admin");
  emit session->userChanged();
  EXPECT_EQ(shell()->appBar()->userButton()->shownName(), QStringLiteral("Karim"));
  EXPECT_EQ(shell()->sideBar()->userBlock()->shownRole(), QStringLiteral("Admin"));
  test::tap(shell()->appBar()->userButton());
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->shownName(), QStringLiteral("Karim"));
  EXPECT_EQ(menu->shownRole(), QStringLiteral("Admin"));
  EXPECT_EQ(menu->passwordEntry()->text(), QStringLiteral("Changer mot de passe"));
  EXPECT_EQ(menu->logoutEntry()->text(), QStringLiteral("Déconnexion"));
  // The entry must both call logout() on the session and make the shell emit signedOut, which
  // leads to /login.
  menu->logoutEntry()->click();
  EXPECT_EQ(session->logouts, 1);
  EXPECT_EQ(navigator->currentRoute(), QStringLiteral("/login"));
}

TEST_F(ShellWidgetTest, TheFullScreenButtonSwitchesTheWindowEachWay) {
  test::showActive(window);
  QToolButton* button = shell()->appBar()->fullScreenButton();
  EXPECT_EQ(button->toolTip(), QStringLiteral("Plein écran"));
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Plein écran"));
  // The switch lands in the fake's flag, so the test's own window is left alone.
  test::tap(button);
  EXPECT_TRUE(windowManager.fullScreen);
  test::tap(button);
  EXPECT_FALSE(windowManager.fullScreen);
}

TEST_F(ShellWidgetTest, TheAppBarFollowsTheSynchronisationAndQueuesItsErrorsAgain) {
  test::showActive(window);
  SyncIndicator* indicator = shell()->appBar()->syncIndicator();
  EXPECT_EQ(indicator->text(), QStringLiteral("Hors ligne"));
  // Running shows the spinner, the 4 pending make the main text, and the 2 in error get a text of
  // their own with the button Renvoyer.
  sync.set({.online = true, .running = true, .pending = 4, .inError = 2});
  EXPECT_EQ(indicator->text(), QStringLiteral("4 en attente"));
  EXPECT_TRUE(indicator->spinnerShown());
  EXPECT_EQ(indicator->errorText(), QStringLiteral("2 en erreur"));
  QPushButton* again = test::button<QPushButton>(*shell()->appBar(), QStringLiteral("Renvoyer"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->accessibleName(), QStringLiteral("Renvoyer"));
  test::tap(again);
  EXPECT_EQ(sync.requeues, 1);
  // The fields left out take their defaults, so the spinner stops and the button hides, though it
  // still exists.
  sync.set({.online = true, .last = SyncState::Outcome::Done, .lastEnd = QDateTime::currentDateTime()});
  EXPECT_EQ(indicator->text(), QStringLiteral("Synchronisé"));
  EXPECT_FALSE(indicator->spinnerShown());
  EXPECT_TRUE(again->isHidden());
}

TEST_F(ShellWidgetTest, AUserWithoutAnyItemSeesAPageThatSignsOut) {
  // The shell was built with the full set, so this also tests losing the items while it runs.
  session->grant({});
  test::showActive(window);
  EXPECT_TRUE(shell()->noAccessPage()->isVisible());
  EXPECT_FALSE(shell()->pageStack()->isVisible());
  EXPECT_FALSE(shell()->sideBar()->isVisible());
  EXPECT_FALSE(shell()->bottomNavigation()->isVisible());
  EXPECT_EQ(shell()->appBar()->title(), QString());
  // 700 would otherwise bring up the bottom bar; without items neither layout may show one.
  window.resize(700, 720);
  QApplication::processEvents();
  EXPECT_FALSE(shell()->bottomNavigation()->isVisible());
  test::tap(shell()->noAccessPage()->logoutButton());
  EXPECT_EQ(session->logouts, 1);
  EXPECT_EQ(navigator->currentRoute(), QStringLiteral("/login"));
}

}  // namespace
}  // namespace zivora::app
