// The whole program on its main road: signing in (on the on-screen keyboard) opens the shell, the language button
// redraws it right to left in place, and the screenshots of the shell in French and in Arabic.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/main_shell.h"
#include "app/main_window.h"
#include "app/navigator.h"
#include "app/shell/shell_app_bar.h"
#include "app/shell/side_bar.h"
#include "app/shell/side_bar_item.h"
#include "app/shell/side_bar_user_block.h"
#include "app/shell/user_button.h"
#include "app/shell/user_menu.h"
#include "app/zivora_pro_app.h"
#include "core/database/app_database.h"
#include "core/services/shop_features.h"
#include "modules/auth/views/auth_field.h"
#include "modules/auth/views/change_password_dialog.h"
#include "modules/auth/views/login_page.h"
#include "support/auth_till.h"
#include "support/believable_day.h"
#include "support/widget_helpers.h"
#include "widgets/gradient_button.h"
#include "widgets/keyboard/key_button.h"
#include "widgets/keyboard/keyboard_panel.h"
#include "widgets/keyboard/virtual_keyboard_host.h"

namespace zivora::app {
namespace {

// Runs the program from its sign-in page to the open shell, with a stored user instead of a fake
// session. SetUp() adds the user admin, a test prepares its stored data, start() shows the window,
// and after the sign-in waitForShell() hands over the shell. start() must come before field(),
// tapKey() and waitForShell(), which search under root. Much of the work passes through the event
// loop, so results are awaited with waitUntil or read after processing events.
class ShellSignInTest : public test::AuthTill {
 protected:
  void SetUp() override {
    AuthTill::SetUp();
    // A failed ASSERT in the base SetUp() only returns from that function, so the failure has to
    // be tested here before the user is added.
    if (HasFatalFailure()) return;
    addUser(QStringLiteral("admin"), QStringLiteral("azerty12"), QStringLiteral("super_admin"));
  }

  // The program's window with the root application, on the sign-in page.
  void start() {
    window = std::make_unique<MainWindow>();
    root = new ZivoraProApp;
    // The window takes ownership of root, which stays a plain pointer valid as long as the window
    // holds it.
    window->setCentralWidget(root);
    test::showActive(*window);
    ASSERT_TRUE(waitUntil([this] {
      const LoginPage* page = root->findChild<LoginPage*>();
      return page && page->isVisible();
    }));
  }

  // Finds the input by its shown label, so the callers' French labels work only while the page is
  // in French. A label not found fails the test and gives null.
  QLineEdit* field(const QString& label) const {
    for (AuthField* candidate : root->findChild<LoginPage*>()->findChildren<AuthField*>()) {
      if (candidate->label() == label) return candidate->edit();
    }
    ADD_FAILURE() << "no field " << label.toStdString();
    return nullptr;
  }

  // Looks among the visible keys only, because a tap is delivered to a position in the window, and
  // a hidden key's position may belong to something else. Keys are matched by accessibleName(),
  // which serves for letters as well as for Valider.
  void tapKey(const QString& name) const {
    for (KeyButton* button : root->findChild<VirtualKeyboardHost*>()->panel()->findChildren<KeyButton*>()) {
      if (button->isVisible() && button->key().accessibleName() == name) {
        test::tap(button);
        return;
      }
    }
    ADD_FAILURE() << "no key " << name.toStdString();
  }

  // The outcome of the wait is not reported here: if no shell appears the result is null, which
  // the callers check with ASSERT_NE.
  MainShell* waitForShell() const {
    waitUntil([this] { return root->findChild<MainShell*>() != nullptr; });
    settle();
    return root->findChild<MainShell*>();
  }

  // Saves the picture into the folder named by ZIVORA_SHELL_SCREENSHOTS, when it is set.
  static void keep(const QImage& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("ZIVORA_SHELL_SCREENSHOTS");
    if (folder.isEmpty()) return;
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name)));
  }

  std::unique_ptr<MainWindow> window;
  ZivoraProApp* root = nullptr;
};

TEST_F(ShellSignInTest, SigningInOnTheOnScreenKeyboardOpensTheShell) {
  VirtualKeyboardHost::setAutoOpen(*store, true);
  start();
  auto* host = root->findChild<VirtualKeyboardHost*>();
  QLineEdit* code = field(QStringLiteral("Code utilisateur"));
  QLineEdit* password = field(QStringLiteral("Mot de passe"));

  // Going to the password first makes the tap on the code a real change of focus, wherever the
  // focus stood at the start.
  test::tap(password);
  test::tap(code);
  ASSERT_TRUE(host->isPanelShown());
  for (const char* key : {"a", "d", "m", "i", "n"}) tapKey(QString::fromLatin1(key));
  EXPECT_EQ(code->text(), QStringLiteral("admin"));
  test::tap(password);
  for (const char* key : {"a", "z", "e", "r", "t", "y", "1", "2"}) tapKey(QString::fromLatin1(key));
  EXPECT_EQ(password->text(), QStringLiteral("azerty12"));
  // The keyboard's own key submits the form; no sign-in button is pressed.
  tapKey(QStringLiteral("Valider"));

  MainShell* shell = waitForShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/home"));
  EXPECT_TRUE(shell->isVisible());
  EXPECT_TRUE(shell->sideBar()->isVisible());
  EXPECT_EQ(shell->sideBar()->items().size(), 19u);
  EXPECT_EQ(shell->appBar()->title(), QStringLiteral("Tableau de bord"));
  EXPECT_EQ(shell->sideBar()->userBlock()->shownName(), QStringLiteral("Nom de admin"));
  EXPECT_EQ(shell->sideBar()->userBlock()->shownRole(), QStringLiteral("Admin"));

  // The shell follows the shop's modules.
  const auto shows = [shell](const char* key) {
    // Read afresh on each call, since a module change alters the bar's items.
    const auto& items = shell->sideBar()->items();
    return std::any_of(items.begin(), items.end(),
                       [key](const SideBarItem* item) { return item->item().key == QLatin1String(key); });
  };
  EXPECT_FALSE(shows("event_orders"));
  services().find<ShopFeatures>().setEnabled(QStringLiteral("event_orders"), true);
  EXPECT_TRUE(waitUntil([&] { return shows("event_orders"); }));
  services().find<ShopFeatures>().setEnabled(QStringLiteral("rentals"), false);
  EXPECT_TRUE(waitUntil([&] { return !shows("rentals"); }));

  // The user menu's password entry opens the password change.
  test::tap(shell->appBar()->userButton());
  ASSERT_TRUE(shell->userMenu()->isVisible());
  shell->userMenu()->passwordEntry()->click();
  EXPECT_FALSE(shell->userMenu()->isVisible());
  // The dialog is looked up as the active modal widget, so one that opens without being modal
  // fails.
  EXPECT_TRUE(waitUntil([] {
    const auto* dialog = qobject_cast<ChangePasswordDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible();
  }));
}

TEST_F(ShellSignInTest, TheLanguageButtonRedrawsTheShellRightToLeftWithoutSigningInAgain) {
  // Three unpaid debts and one paid, stored before start() so that they are there when the shell
  // opens.
  for (const bool paid : {false, false, false, true}) {
    database->db()->executor().execute(
        QStringLiteral("INSERT INTO customer_debts (id, customer_name, amount, is_paid, due_date, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {QUuid::createUuid().toString(), QStringLiteral("Client"), 500.0, paid, QDateTime::currentDateTime(),
         QDateTime::currentDateTime()});
  }
  test::addBelievableDay(*database->db(), QDate::currentDate(), QStringLiteral("Nadia Benali"));
  start();
  field(QStringLiteral("Code utilisateur"))->setText(QStringLiteral("admin"));
  field(QStringLiteral("Mot de passe"))->setText(QStringLiteral("azerty12"));
  test::tap(root->findChild<LoginPage*>()->findChild<GradientButton*>());
  MainShell* shell = waitForShell();
  ASSERT_NE(shell, nullptr);
  // This width is enough for the side bar, and it puts the two sample points below at 4 pixels
  // from the left edge and 5 from the right, as 1280 - 1275 = 5.
  window->resize(1280, 720);
  QApplication::processEvents();
  // Tells whether the side bar covers column x by comparing one pixel of the drawn window, at
  // height 400, with the bar's dark background. In French column 4 matches and 1275 does not; in
  // Arabic they change places.
  const auto sideBarAt = [&](int x) { return window->grab().toImage().pixelColor(x, 400) == QColor(0x0F, 0x17, 0x2A); };
  EXPECT_TRUE(sideBarAt(4));
  EXPECT_FALSE(sideBarAt(1275));
  keep(window->grab().toImage(), QStringLiteral("shell-fr.png"));

  test::tap(shell->appBar()->languageButton());
  QApplication::processEvents();
  EXPECT_EQ(store->value(QStringLiteral("locale")).toString(), QStringLiteral("ar"));
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/home"));
  // The same pointer shows that no new shell was built, and the unchanged route that no sign-in
  // came between.
  EXPECT_EQ(root->findChild<MainShell*>(), shell);
  EXPECT_EQ(shell->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(shell->appBar()->title(), QStringLiteral("لوحة التحكم"));
  EXPECT_EQ(shell->sideBar()->items().front()->text(), QStringLiteral("لوحة التحكم"));
  EXPECT_EQ(shell->appBar()->languageButton()->toolTip(), QStringLiteral("اللغة"));
  // The side bar stands at the right.
  EXPECT_GT(shell->sideBar()->mapTo(window.get(), QPoint()).x(), window->width() / 2);
  EXPECT_TRUE(sideBarAt(1275));
  EXPECT_FALSE(sideBarAt(4));
  keep(window->grab().toImage(), QStringLiteral("shell-ar.png"));

  // The button works both ways: a second tap restores French and still keeps the shell.
  test::tap(shell->appBar()->languageButton());
  QApplication::processEvents();
  EXPECT_EQ(store->value(QStringLiteral("locale")).toString(), QStringLiteral("fr"));
  EXPECT_EQ(shell->appBar()->languageButton()->toolTip(), QStringLiteral("Langue"));
  EXPECT_EQ(root->findChild<MainShell*>(), shell);
}

}  // namespace
}  // namespace zivora::app
