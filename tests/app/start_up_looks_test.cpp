// The start-up road and the shell as a person meets them, in French and Arabic, at the default window size and at
// 800 × 600: the first pages' whole forms in view (one scroll of the page away on the small screen), every side-bar
// entry within reach, labels whole. With
// ZIVORA_SHELL_SCREENSHOTS naming a folder, the pictures of each page are saved there (docs/ holds them).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUuid>

#include "app/main_shell.h"
#include "app/shell/bottom_nav_destination.h"
#include "app/shell/bottom_navigation.h"
#include "app/shell/shell_app_bar.h"
#include "app/shell/side_bar.h"
#include "app/shell/side_bar_item.h"
#include "app/shell/user_button.h"
#include "app/shell/user_menu.h"
#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "modules/auth/views/change_password_dialog.h"
#include "modules/auth/views/create_admin_page.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/choice_card.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "support/auth_screens.h"
#include "support/believable_day.h"
#include "support/in_view.h"
#include "support/looks.h"
#include "widgets/gradient_button.h"
#include "widgets/translated.h"

namespace zivora::app {
namespace {

using test::Look;

class StartUpLooksTest : public test::AuthScreens, public ::testing::WithParamInterface<Look> {
 protected:
  ~StartUpLooksTest() override {
    databaseThreads().waitForDone();
    window.reset();
    services().clear();
  }

  // Shown whole inside the window, with nothing to scroll first, once the layout has settled.
  static bool inView(const QWidget* widget) {
    settle();
    return widget && test::wholeInView(*widget);
  }

  // Checks that the window reads well and saves its picture as "<page>-<language>-<width>x<height>.png" in the
  // screenshots folder, when one is set.
  void keep(const char* page) const {
    // A banner comes and goes; the page is what the picture shows.
    for (Snackbar* banner : window->findChildren<Snackbar*>()) banner->close();
    settle();
    const Look look = GetParam();
    const QString name = QStringLiteral("%1-%2-%3x%4.png")
                             .arg(QLatin1String(page), QLatin1String(look.language))
                             .arg(look.size.width())
                             .arg(look.size.height());
    test::pagePicture(*window, "ZIVORA_SHELL_SCREENSHOTS", name);
  }

  // The page's whole form, with nothing scrolling inside it: all in view at once in a 1280 × 720 window, and in a
  // shorter one each field, text and button whole once the page is scrolled to it.
  void expectWholeForm(QWidget& page) const {
    const QList<QScrollArea*> scrolling = page.findChildren<QScrollArea*>();
    ASSERT_EQ(scrolling.size(), 1);
    QScrollArea& pageScroll = *scrolling.front();
    const bool tall = GetParam().size.height() >= 720;
    if (tall) {
      EXPECT_EQ(pageScroll.verticalScrollBar()->maximum(), 0);
    }
    QList<QWidget*> parts;
    for (QWidget* part : page.findChildren<QWidget*>()) {
      if (part->isVisible() && (qobject_cast<QLineEdit*>(part) || qobject_cast<QAbstractButton*>(part) ||
                                (qobject_cast<QLabel*>(part) && !qobject_cast<QLabel*>(part)->text().isEmpty()))) {
        parts << part;
      }
    }
    for (QWidget* part : parts) {
      if (tall || !pageScroll.widget()->isAncestorOf(part)) {
        EXPECT_TRUE(inView(part)) << part->metaObject()->className() << " " << part->accessibleName().toStdString();
        continue;
      }
      // Scrolled to, and read at once, before a field that took the focus brings itself back into view.
      const QPoint centre = part->mapTo(pageScroll.widget(), part->rect().center());
      pageScroll.ensureVisible(centre.x(), centre.y(), part->width() / 2 + 1, part->height() / 2 + 1);
      const QRect shown(part->mapTo(pageScroll.viewport(), QPoint()), part->size());
      EXPECT_TRUE(pageScroll.viewport()->rect().contains(shown))
          << part->metaObject()->className() << " " << part->accessibleName().toStdString();
    }
    pageScroll.verticalScrollBar()->setValue(0);
  }

  // Lets the layouts pass their changes up to the window, one level a turn, as a few frames would.
  static void settle() {
    for (int turn = 0; turn < 8; ++turn) QApplication::processEvents();
  }

  // Lets the cards' change of selection run to its end.
  static void settleAnimations() {
    const QDeadlineTimer deadline(300);
    while (!deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  void addSupplierDebt() const {
    services().find<DatabaseService>().db()->executor().execute(
        QStringLiteral("INSERT INTO supplier_debts (id, supplier_name, amount, is_paid, due_date, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {QUuid::createUuid().toString(), QStringLiteral("Fournisseur"), 900.0, false, QDateTime::currentDateTime(),
         QDateTime::currentDateTime()});
  }
};

TEST_P(StartUpLooksTest, EveryPageShowsItsActionsAndLabelsWhole) {
  const Look look = GetParam();
  store.setValue(QStringLiteral("locale"), QString::fromLatin1(look.language));
  start();
  window->resize(look.size);
  test::showActive(*window);

  // The set-up page with the server's form open, as the choice of the server leaves it: its two actions in view.
  DbSetupPage* setUp = waitFor<DbSetupPage>();
  ASSERT_NE(setUp, nullptr);
  setUp->findChildren<ChoiceCard*>().at(1)->click();
  settleAnimations();
  keep("setup");
  expectWholeForm(*setUp);
  setUp->findChildren<ChoiceCard*>().at(0)->click();
  setUp->findChild<GradientButton*>()->click();

  CreateAdminPage* admin = waitFor<CreateAdminPage>();
  ASSERT_NE(admin, nullptr);
  settle();
  expectWholeForm(*admin);
  keep("first-administrator");
  type(field(*admin, QStringLiteral("Nom complet")), QStringLiteral("Nadia Benali"));
  type(field(*admin, QStringLiteral("Code de connexion")), QStringLiteral("1001"));
  type(field(*admin, QStringLiteral("Mot de passe")), QStringLiteral("secret"));
  type(field(*admin, QStringLiteral("Confirmer le mot de passe")), QStringLiteral("secret"));
  admin->findChild<GradientButton*>()->click();

  LoginPage* login = waitFor<LoginPage>();
  ASSERT_NE(login, nullptr);
  settle();
  expectWholeForm(*login);
  keep("sign-in");
  addSupplierDebt();
  // The dashboard the shell opens on shows the day's work.
  test::addBelievableDay(*services().find<DatabaseService>().db(), QDate::currentDate(), QStringLiteral("Nadia Benali"));
  type(field(*login, translated(QStringLiteral("login_code"))), QStringLiteral("1001"));
  type(field(*login, translated(QStringLiteral("password"))), QStringLiteral("secret"));
  login->findChild<GradientButton*>()->click();

  MainShell* shell = waitFor<MainShell>();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(waitUntil([&] {
    const auto& items = shell->sideBar()->items();
    return std::any_of(items.begin(), items.end(), [](const SideBarItem* item) { return item->badge().has_value(); });
  }));
  QApplication::processEvents();
  if (shell->isWide()) {
    // Entries below the fold are one scroll away, and the bar says so.
    const QScrollBar* scroll = shell->sideBar()->findChild<QScrollArea*>()->verticalScrollBar();
    EXPECT_EQ(scroll->isVisible(), scroll->maximum() > 0);
    for (const SideBarItem* item : shell->sideBar()->items()) {
      EXPECT_EQ(item->shownLabel(), item->text()) << item->item().key.toStdString();
    }
  } else {
    for (BottomNavDestination* destination : shell->bottomNavigation()->destinations()) {
      test::tap(destination);
      QApplication::processEvents();
      EXPECT_TRUE(inView(destination)) << destination->item().key.toStdString();
      EXPECT_EQ(destination->shownLabel(), destination->text()) << destination->item().key.toStdString();
    }
    test::tap(shell->bottomNavigation()->destinations().front());
  }
  // The window keeps the size the person gave it.
  EXPECT_EQ(window->size(), look.size);
  keep("shell");

  test::tap(shell->appBar()->userButton());
  shell->userMenu()->passwordEntry()->click();
  ASSERT_TRUE(waitUntil([] { return qobject_cast<ChangePasswordDialog*>(QApplication::activeModalWidget()); }));
  auto* dialog = qobject_cast<ChangePasswordDialog*>(QApplication::activeModalWidget());
  QApplication::processEvents();
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
    EXPECT_TRUE(inView(label)) << label->text().toStdString();
  }
  EXPECT_TRUE(inView(button(*dialog, QStringLiteral("Changer le mot de passe"))));
  EXPECT_TRUE(inView(button(*dialog, QStringLiteral("Annuler"))));
  button(*dialog, QStringLiteral("Annuler"))->click();
}

INSTANTIATE_TEST_SUITE_P(Looks, StartUpLooksTest, test::everyLook(), test::lookName);

}  // namespace
}  // namespace zivora::app
