// The start-up road and the shell as a person meets them, in French and Arabic, at the default window size and at
// 800 × 600: the first pages' whole forms in view (one scroll of the page away on the small screen), a refused set-up
// in view, and walked by Tab from the fields to the action to the brand line, every side-bar entry within reach,
// labels whole. With ZIVORA_SHELL_SCREENSHOTS naming a folder, the pictures of each page are saved there (docs/ holds
// them).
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
#include "widgets/copyright_line.h"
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

  // The page's whole form, with nothing scrolling inside it: all in view at once in a 1280 × 720 window unless its
  // actions are held at the window's foot, and otherwise each field, text and button whole once the page is scrolled
  // to it. The title stands above the card.
  void expectWholeForm(QWidget& page) const {
    const QList<QScrollArea*> scrolling = page.findChildren<QScrollArea*>();
    ASSERT_EQ(scrolling.size(), 1);
    QScrollArea& pageScroll = *scrolling.front();
    const QWidget* card = page.findChild<QWidget*>(QStringLiteral("authCard"));
    ASSERT_NE(card, nullptr);
    const auto* title = page.findChild<QLabel*>(QStringLiteral("authTitle"));
    ASSERT_NE(title, nullptr);
    const QRect titleShown(title->mapTo(&page, QPoint()), title->size());
    const QRect cardShown(card->mapTo(&page, QPoint()), card->size());
    EXPECT_LE(titleShown.bottom(), cardShown.top()) << title->text().toStdString();
    EXPECT_EQ(titleShown.center().x(), cardShown.center().x()) << title->text().toStdString();
    // Where the page ends above the window's foot, it ends between lines of text, not through one.
    for (const QLabel* label : pageScroll.widget()->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      const int top = label->mapTo(pageScroll.viewport(), QPoint()).y();
      const int edge = pageScroll.viewport()->height();
      EXPECT_FALSE(top < edge && edge < top + label->height()) << label->text().toStdString();
    }
    const bool held = page.findChild<QWidget*>(QStringLiteral("authFooterDock"))->isVisible();
    const bool tall = GetParam().size.height() >= 720 && !held;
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

  // The first run in the case's language and window size, on the set-up page with the server's form open; null when
  // the page does not show.
  DbSetupPage* startOnTheServersForm() {
    const Look look = GetParam();
    store.setValue(QStringLiteral("locale"), QString::fromLatin1(look.language));
    start();
    window->resize(look.size);
    test::showActive(*window);
    DbSetupPage* setUp = waitFor<DbSetupPage>();
    if (!setUp) return nullptr;
    setUp->findChildren<ChoiceCard*>().at(1)->click();
    settleAnimations();
    return setUp;
  }

  // Leaves the set-up page for this computer's own file.
  static void keepOnThisComputer(DbSetupPage& setUp) {
    setUp.findChildren<ChoiceCard*>().at(0)->click();
    setUp.findChild<GradientButton*>()->click();
  }

  // Creates the administrator Nadia Benali, code 1001, password "secret".
  static void createAdministrator(CreateAdminPage& admin) {
    type(field(admin, QStringLiteral("Nom complet")), QStringLiteral("Nadia Benali"));
    type(field(admin, QStringLiteral("Code de connexion")), QStringLiteral("1001"));
    type(field(admin, QStringLiteral("Mot de passe")), QStringLiteral("secret"));
    type(field(admin, QStringLiteral("Confirmer le mot de passe")), QStringLiteral("secret"));
    admin.findChild<GradientButton*>()->click();
  }

  // The link of the brand line, at the page's foot.
  static QWidget* brandLink(const QWidget& page) {
    const auto* line = page.findChild<CopyrightLine*>();
    if (!line) return nullptr;
    for (QLabel* part : line->findChildren<QLabel*>()) {
      if (part->focusPolicy() & Qt::TabFocus) return part;
    }
    return nullptr;
  }

  // A control as the failures name it.
  static QString nameOf(const QWidget* control, const QWidget* link) {
    if (!control) return QStringLiteral("nothing");
    if (control == link) return QStringLiteral("the brand line's link");
    if (!control->accessibleName().isEmpty()) return control->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return QString::fromLatin1(control->metaObject()->className());
  }

  // From the page's last field, Tab reaches the page's actions in turn, then the brand line's link; Shift+Tab walks
  // back the same way to the field. Both with real key presses to the focused control.
  static void expectTabOrder(QWidget& page, QWidget* lastField, const QList<QWidget*>& actions) {
    ASSERT_NE(lastField, nullptr);
    QWidget* link = brandLink(page);
    ASSERT_NE(link, nullptr);
    bool held = false;
    for (const QWidget* holder = actions.front(); holder; holder = holder->parentWidget()) {
      held = held || holder->objectName() == QLatin1String("authFooterDock");
    }
    SCOPED_TRACE(held ? "the action held at the window's foot" : "the action in the card");
    const QList<QWidget*> order = QList<QWidget*>{lastField} + actions + QList<QWidget*>{link};
    QStringList forward;
    QStringList back;
    for (const QWidget* control : order) forward << nameOf(control, link);
    for (auto control = order.crbegin(); control != order.crend(); ++control) back << nameOf(*control, link);

    lastField->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), lastField);
    const auto walk = [&](Qt::Key key) {
      QStringList reached{nameOf(QApplication::focusWidget(), link)};
      for (qsizetype step = 1; step < order.size(); ++step) {
        test::press(QApplication::focusWidget(), key);
        reached << nameOf(QApplication::focusWidget(), link);
      }
      return reached;
    };
    EXPECT_EQ(walk(Qt::Key_Tab), forward);
    EXPECT_EQ(walk(Qt::Key_Backtab), back);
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
  // The set-up page with the server's form open, as the choice of the server leaves it: its two actions in view.
  DbSetupPage* setUp = startOnTheServersForm();
  ASSERT_NE(setUp, nullptr);
  keep("setup");
  expectWholeForm(*setUp);
  // A code too short, the page at its top, then "Continuer": the refused field and its reason in view.
  type(field(*setUp, QStringLiteral("Code de connexion")), QStringLiteral("abc123"));
  setUp->findChild<QScrollArea*>()->verticalScrollBar()->setValue(0);
  setUp->findChild<GradientButton*>()->click();
  settle();
  EXPECT_TRUE(inView(field(*setUp, QStringLiteral("Code de connexion"))));
  EXPECT_TRUE(inView(test::shownLabel(*setUp, QStringLiteral("10 caractères au moins"))));
  keep("setup-refused");
  keepOnThisComputer(*setUp);

  CreateAdminPage* admin = waitFor<CreateAdminPage>();
  ASSERT_NE(admin, nullptr);
  settle();
  expectWholeForm(*admin);
  keep("first-administrator");
  createAdministrator(*admin);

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

// Tab walks each first page as it reads: its fields, its action, then the brand line, whether the action stands in
// the card or, on a short screen, held at the window's foot.
TEST_P(StartUpLooksTest, TabGoesFromTheFieldsToThePagesActionThenToTheBrandLine) {
  DbSetupPage* setUp = startOnTheServersForm();
  ASSERT_NE(setUp, nullptr);
  {
    SCOPED_TRACE("set-up");
    expectTabOrder(*setUp, field(*setUp, QStringLiteral("Code de connexion")),
                   {button(*setUp, QStringLiteral("Tester la connexion")), setUp->findChild<GradientButton*>()});
  }
  keepOnThisComputer(*setUp);

  CreateAdminPage* admin = waitFor<CreateAdminPage>();
  ASSERT_NE(admin, nullptr);
  settle();
  {
    SCOPED_TRACE("first administrator");
    expectTabOrder(*admin, field(*admin, QStringLiteral("Confirmer le mot de passe")),
                   {admin->findChild<GradientButton*>()});
  }
  createAdministrator(*admin);

  LoginPage* login = waitFor<LoginPage>();
  ASSERT_NE(login, nullptr);
  settle();
  SCOPED_TRACE("sign-in");
  expectTabOrder(*login, field(*login, translated(QStringLiteral("password"))), {login->findChild<GradientButton*>()});
}

INSTANTIATE_TEST_SUITE_P(Looks, StartUpLooksTest, test::everyLook(), test::lookName);

}  // namespace
}  // namespace zivora::app
