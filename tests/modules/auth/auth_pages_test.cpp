// The sign-in screens through their widgets: first start on an empty database up to the signed-in shell, the
// first-administrator form's refusals, a first-administrator page left open while another till made the administrator,
// refused sign-ins, and the forced and normal password changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/main_shell.h"
#include "app/shell/user_menu.h"
#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/database/postgres_executor.h"
#include "core/security/password_hasher.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/controllers/create_admin_controller.h"
#include "modules/auth/controllers/login_throttle.h"
#include "modules/auth/views/change_password_dialog.h"
#include "modules/auth/views/create_admin_page.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "support/auth_screens.h"
#include "widgets/gradient_button.h"

namespace zivora::app {
namespace {

using ::testing::Contains;
using ::testing::Not;

// The tests drive the real widgets, then check the outcome both on screen and in the database or
// controller that the running application uses, both reached through services(). Every test calls
// start() first, directly or through startWithAdministrator(). Labels are matched by the French
// text the user reads, so rewording a label breaks the lookups here.
class AuthPagesTest : public test::AuthScreens {
 protected:
  // Runs before the test body, so the choice of database is already in the store when the test
  // calls start().
  AuthPagesTest() { DbConfig::useLocal(store); }

  // Looked up in the running application at each call, so a test reads what the screens wrote and
  // not a copy of its own.
  DatabaseService& database() const { return services().find<DatabaseService>(); }
  AuthController& auth() const { return services().find<AuthController>(); }

  std::vector<User> users() const { return database().getAllUsers(); }

  // The first-administrator form, filled.
  void fillAdmin(const QWidget& page, const QString& name, const QString& code, const QString& password,
                 const QString& confirmation) const {
    type(field(page, QStringLiteral("Nom complet")), name);
    type(field(page, QStringLiteral("Code de connexion")), code);
    type(field(page, QStringLiteral("Mot de passe")), password);
    type(field(page, QStringLiteral("Confirmer le mot de passe")), confirmation);
  }

  // The line shown under the field of that label (its help or its error), empty when none.
  static QString messageUnder(const QWidget& page, const QString& label) {
    // The notes are looked for beside the field, as direct children of the widget that holds it.
    // The field's own caption is a label there too, told apart by having a buddy, and hidden notes
    // are skipped. The label must name an existing field: the result of field() is used without a
    // check.
    const QWidget* labelled = field(page, label)->parentWidget();
    for (const QLabel* note : labelled->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (!note->buddy() && note->isVisible()) return note->text();
    }
    return {};
  }

  // Fills the page and clicks, without waiting for the answer: callers wait for what they expect,
  // such as settledSignIn(), a route or a dialog. A failed assertion here leaves this helper but
  // not the calling test.
  void signIn(const QString& code, const QString& password) const {
    LoginPage* page = waitFor<LoginPage>();
    ASSERT_NE(page, nullptr);
    type(field(*page, QStringLiteral("Code utilisateur")), code);
    type(field(*page, QStringLiteral("Mot de passe")), password);
    page->findChild<GradientButton*>()->click();
  }

  // The answer to a sign-in comes after the click has returned, so banners are read once this has
  // returned true. It tells that the attempt is over, not that it succeeded.
  bool settledSignIn() const {
    return waitUntil([&] { return !auth().isLoading(); });
  }

  // The dialog open over the window, if any.
  ChangePasswordDialog* dialog() const {
    // A dialog that has been closed may still be a child of the window, so visibility decides and
    // not mere presence.
    for (ChangePasswordDialog* open : window->findChildren<ChangePasswordDialog*>()) {
      if (open->isVisible()) return open;
    }
    return nullptr;
  }

  // The shell's user menu entry for the password change.
  void chooseChangePassword() const {
    // The cast gives null on any other page, so calling this before sign-in has reached the shell
    // fails the assertion and opens nothing.
    auto* shell = qobject_cast<MainShell*>(currentPage());
    ASSERT_NE(shell, nullptr);
    shell->userMenu()->passwordEntry()->click();
  }

  // Writes the account straight to the database, past the forms and their checks. The password is
  // hashed as the sign-in expects it, and mustChange set to true is what brings up the forced
  // dialog at the next sign-in.
  void addAccount(const QString& code, const QString& password, const QString& role, bool mustChange) const {
    database().saveUser(UsersCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                .loginCode = code,
                                                .name = QStringLiteral("Caissière"),
                                                .passwordHash = PasswordHasher::hash(password),
                                                .role = role,
                                                .mustChangePassword = mustChange,
                                                .isActive = true,
                                                .createdAt = QDateTime::currentDateTime()}));
  }

  // A till with its administrator, on the sign-in page.
  void startWithAdministrator() {
    // On an empty database the start leads to the first-administrator page. The account is then
    // written directly, and going to "/" again makes the application choose its page anew, now the
    // sign-in. Callers wrap this in ASSERT_NO_FATAL_FAILURE, since a failed assertion in here
    // would otherwise let the test run on with no administrator.
    start();
    ASSERT_NE(waitFor<CreateAdminPage>(), nullptr);
    database().createAdmin(QStringLiteral("1001"), QStringLiteral("Patron"), QStringLiteral("secret"));
    root->navigator().replaceAll(QStringLiteral("/"));
    ASSERT_NE(waitFor<LoginPage>(), nullptr);
  }
};

TEST_F(AuthPagesTest, FirstStartCreatesTheAdministratorThenSignsIn) {
  start();
  CreateAdminPage* create = waitFor<CreateAdminPage>();
  ASSERT_NE(create, nullptr);
  EXPECT_TRUE(shows(*create, QStringLiteral("Créez le compte administrateur")));
  EXPECT_TRUE(shows(*create, QStringLiteral("Le code que vous taperez pour ouvrir la caisse.")));
  // Blanks surround the name, the code and the password on purpose: the stored name and code are
  // expected without them, the password with them.
  fillAdmin(*create, QStringLiteral("  Nadia Benali "), QStringLiteral(" 1001 "), QStringLiteral(" secret "),
            QStringLiteral(" secret "));
  // Enter twice in the confirmation field makes one account.
  QLineEdit* confirmation = field(*create, QStringLiteral("Confirmer le mot de passe"));
  // No events are processed between the two presses by the test itself, so the second one reaches
  // the form while the first creation is still under way. The count of users further down shows
  // that it was ignored.
  press(confirmation, Qt::Key_Return);
  press(confirmation, Qt::Key_Return);
  // Checked before anything waits, while the creation is still running.
  EXPECT_TRUE(create->findChild<GradientButton*>()->isLoading());

  LoginPage* login = waitFor<LoginPage>();
  ASSERT_NE(login, nullptr);
  EXPECT_THAT(banners(),
              Contains(QStringLiteral("Compte créé: Connectez-vous avec votre code et votre mot de passe.")));
  // A fatal check, because front() on an empty list is undefined.
  ASSERT_EQ(users().size(), 1u);
  const User admin = users().front();
  EXPECT_EQ(admin.loginCode, QStringLiteral("1001"));
  EXPECT_EQ(admin.name, QStringLiteral("Nadia Benali"));
  EXPECT_EQ(admin.role, QStringLiteral("super_admin"));
  EXPECT_TRUE(admin.isActive);
  EXPECT_FALSE(admin.mustChangePassword);
  // The password is kept as typed, blanks included.
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral(" secret "), admin.passwordHash));

  EXPECT_TRUE(shows(*login, QStringLiteral("Connexion")));
  QLineEdit* code = field(*login, QStringLiteral("Code utilisateur"));
  // Focus may arrive some time after the page is shown, hence the wait.
  EXPECT_TRUE(waitUntil([&] { return code->hasFocus(); }));
  EXPECT_EQ(code->placeholderText(), QStringLiteral("Entrez votre code"));
  QLineEdit* password = field(*login, QStringLiteral("Mot de passe"));
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  const QToolButton* databaseButton = button<QToolButton>(*login, QStringLiteral("Base de données"));
  ASSERT_NE(databaseButton, nullptr);
  EXPECT_EQ(databaseButton->toolTip(), QStringLiteral("Base de données"));

  // The blanks around the code must not prevent the sign-in: "  1001 " has to find the account
  // stored as "1001". Enter in this field moves on to the password and does not submit.
  type(code, QStringLiteral("  1001 "));
  press(code, Qt::Key_Return);
  EXPECT_TRUE(password->hasFocus());
  // The blanks belong to the password here. The hash was made from " secret ", so "secret" alone
  // would be refused.
  type(password, QStringLiteral(" secret "));
  press(password, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute() == QLatin1String("/home"); }));
  EXPECT_TRUE(auth().isLoggedIn());
  EXPECT_EQ(auth().currentUserName(), QStringLiteral("Nadia Benali"));
  EXPECT_TRUE(auth().can(QStringLiteral("settings")));
  // After a successful sign-in the controller keeps neither the code nor the password that was
  // typed.
  EXPECT_TRUE(auth().code().isEmpty());
  EXPECT_TRUE(auth().password().isEmpty());
  // The setting holds the code without the blanks that were typed around it.
  EXPECT_EQ(database().getSetting(QStringLiteral("employee_code")), QStringLiteral("1001"));
}

TEST_F(AuthPagesTest, TheAdministratorFormRefusesEachFieldWithItsMessage) {
  start();
  CreateAdminPage* page = waitFor<CreateAdminPage>();
  ASSERT_NE(page, nullptr);
  // The first four members are what is typed; `field` is the label under which `message` must
  // appear.
  struct Case {
    const char* name;
    const char* code;
    const char* password;
    const char* confirmation;
    QString field;
    QString message;
  };
  // Each row breaks one rule and is valid otherwise. "  12 " is five characters long but counts as
  // two once trimmed, below the minimum of three. "10 01" is long enough, yet its inner blank
  // survives trimming. "12345" is one short of six, and "secreT" differs from "secret" by case
  // alone.
  const Case cases[] = {
      {"A", "1001", "secret", "secret", QStringLiteral("Nom complet"), QStringLiteral("Saisissez votre nom.")},
      {"Ali", "  12 ", "secret", "secret", QStringLiteral("Code de connexion"),
       QStringLiteral("Au moins 3 caractères.")},
      {"Ali", "10 01", "secret", "secret", QStringLiteral("Code de connexion"), QStringLiteral("Sans espace.")},
      {"Ali", "1001", "12345", "12345", QStringLiteral("Mot de passe"), QStringLiteral("Au moins 6 caractères.")},
      {"Ali", "1001", "secret", "secreT", QStringLiteral("Confirmer le mot de passe"),
       QStringLiteral("Les mots de passe ne correspondent pas.")},
  };
  // The same page serves every row. All four fields are filled again each time, so a value refused
  // in one row cannot cause the message of the next.
  for (const Case& refused : cases) {
    fillAdmin(*page, QString::fromUtf8(refused.name), QString::fromUtf8(refused.code),
              QString::fromUtf8(refused.password), QString::fromUtf8(refused.confirmation));
    page->findChild<GradientButton*>()->click();
    // Read right after the click with no wait: these refusals are made on the spot, and the button
    // that is not loading shows that no creation was started.
    EXPECT_EQ(messageUnder(*page, refused.field), refused.message) << refused.code;
    EXPECT_FALSE(page->findChild<GradientButton*>()->isLoading());
  }
  EXPECT_TRUE(users().empty());

  // The eye button unmasks both password fields at once.
  QLineEdit* password = field(*page, QStringLiteral("Mot de passe"));
  QLineEdit* confirmation = field(*page, QStringLiteral("Confirmer le mot de passe"));
  // The button is found by its first name, "Afficher", which changes to "Masquer" after a click.
  // The pointer is kept for the second click, as a new search for "Afficher" would then find
  // nothing.
  QToolButton* eye = button<QToolButton>(*page, QStringLiteral("Afficher"));
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  eye->click();
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(confirmation->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(eye->toolTip(), QStringLiteral("Masquer"));
  EXPECT_EQ(eye->accessibleName(), QStringLiteral("Masquer"));
  eye->click();
  EXPECT_EQ(confirmation->echoMode(), QLineEdit::Password);
}

// The account that holds the code is a cashier, so the shop still has no administrator and "/"
// leads to the creation form again. The refusal can then come from the code alone.
TEST_F(AuthPagesTest, ACodeAlreadyInUseKeepsTheForm) {
  start();
  ASSERT_NE(waitFor<CreateAdminPage>(), nullptr);
  addAccount(QStringLiteral("1001"), QStringLiteral("secret"), QStringLiteral("cashier"), false);
  root->navigator().replaceAll(QStringLiteral("/"));
  // Fetched after the route was replaced, so that the pointer is to the page now shown and not to
  // the one before it.
  CreateAdminPage* page = waitFor<CreateAdminPage>();
  ASSERT_NE(page, nullptr);
  fillAdmin(*page, QStringLiteral("Ali"), QStringLiteral("1001"), QStringLiteral("secret"), QStringLiteral("secret"));
  page->findChild<GradientButton*>()->click();
  // The duplicate shows up only when the database is asked, unlike the refusals of the form's own
  // checks, so the test waits for the button to stop loading.
  ASSERT_TRUE(waitUntil([&] { return !page->findChild<GradientButton*>()->isLoading(); }));
  EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: Ce code de connexion est déjà utilisé.")));
  EXPECT_EQ(field(*page, QStringLiteral("Nom complet"))->text(), QStringLiteral("Ali"));
  EXPECT_EQ(users().size(), 1u);
  // The very same page object, not a new one: a rebuilt form would have lost what was typed.
  EXPECT_EQ(waitFor<CreateAdminPage>(), page);
}

TEST_F(AuthPagesTest, AFirstAdministratorPageLeftOpenAfterAnotherTillMadeOneLeadsToTheSignIn) {
  start();
  CreateAdminPage* page = waitFor<CreateAdminPage>();
  ASSERT_NE(page, nullptr);
  // The shop's first administrator is made on another till while this page is open.
  database().createAdmin(QStringLiteral("1001"), QStringLiteral("Patron"), QStringLiteral("secret"));
  // The code 2002 differs from the other till's 1001 on purpose. With the same code, the refusal
  // could be put down to a duplicate and would not prove that an existing administrator is what
  // stops the creation.
  fillAdmin(*page, QStringLiteral("Ali"), QStringLiteral("2002"), QStringLiteral("secret"), QStringLiteral("secret"));
  page->findChild<GradientButton*>()->click();
  ASSERT_NE(waitFor<LoginPage>(), nullptr);
  EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: ") + CreateAdminController::administratorExists));
  EXPECT_THAT(banners(),
              Not(Contains(QStringLiteral("Compte créé: Connectez-vous avec votre code et votre mot de passe."))));
  ASSERT_EQ(users().size(), 1u);
  EXPECT_EQ(users().front().loginCode, QStringLiteral("1001"));
}

TEST_F(AuthPagesTest, RefusedSignInsShowTheGenericMessageThenTheLockOut) {
  ASSERT_NO_FATAL_FAILURE(startWithAdministrator());
  // A new random code at each attempt, so no code gathers more than one failure and the generic
  // message is what shows, not the lock-out.
  for (int attempt = 1; attempt <= 4; ++attempt) {
    signIn(QStringLiteral("lockout-") + QUuid::createUuid().toString(QUuid::Id128).left(6), QStringLiteral("x"));
    ASSERT_TRUE(settledSignIn());
    EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: Code ou mot de passe incorrect")));
  }
  // One code for all five attempts, which is what leads to the lock-out. No account has it, so
  // unknown codes are locked like real ones and the message does not tell which codes exist.
  const QString code = QStringLiteral("Nobody-") + QUuid::createUuid().toString(QUuid::Id128).left(6);
  for (int attempt = 1; attempt <= 5; ++attempt) {
    signIn(code, QStringLiteral("x"));
    ASSERT_TRUE(settledSignIn());
  }
  EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: Trop de tentatives. Réessayez dans 30 s.")));
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/"));
  EXPECT_FALSE(auth().isLoggedIn());

  // The database button leads to the set-up page.
  button<QToolButton>(*waitFor<LoginPage>(), QStringLiteral("Base de données"))->click();
  EXPECT_NE(waitFor<DbSetupPage>(), nullptr);
}

TEST_F(AuthPagesTest, AttemptsFiredWithoutWaitingRunOneAtATime) {
  ASSERT_NO_FATAL_FAILURE(startWithAdministrator());
  LoginPage* page = waitFor<LoginPage>();
  ASSERT_NE(page, nullptr);
  type(field(*page, QStringLiteral("Code utilisateur")), QStringLiteral("1001"));
  QLineEdit* password = field(*page, QStringLiteral("Mot de passe"));
  type(password, QStringLiteral("wrong"));
  // The button, Enter seven times more, then the right password with Enter, none waiting for the one before.
  page->findChild<GradientButton*>()->click();
  // These presses come while the first attempt is still loading and are expected to be dropped,
  // not queued. The same goes for the right password below: had it been queued, the user would end
  // up signed in.
  for (int attempt = 0; attempt < 7; ++attempt) press(password, Qt::Key_Return);
  type(password, QStringLiteral("secret"));
  press(password, Qt::Key_Return);
  // Each round lets the database threads finish, then delivers their results to the screens.
  // Several rounds are made so that an attempt wrongly queued behind another would have time to
  // run and be noticed.
  for (int round = 0; round < 8; ++round) {
    databaseThreads().waitForDone();
    QApplication::processEvents();
  }
  EXPECT_FALSE(auth().isLoggedIn());
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/"));
  EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: Code ou mot de passe incorrect")));

  // Once that attempt is over, the right password signs in.
  press(password, Qt::Key_Return);
  // The field still holds "secret", so Enter is enough. This also shows that the dropped attempts
  // were not counted: eight wrong passwords would be past the five that lock a code.
  EXPECT_TRUE(waitUntil([&] { return auth().isLoggedIn(); }));
}

// The sign-in page of a till whose PostgreSQL server went out of reach after it opened the database.
class SignInOutOfReachTest : public test::AppTest {};

TEST_F(SignInOutOfReachTest, ThePageSaysSoAndNoAttemptCounts) {
  // The order of the declarations matters: each object is used by those after it, and they are
  // destroyed in reverse, so the window and its page go before the controller they refer to.
  LocalStore& store = registerStore();
  DatabaseService database(store, [](const LocalStore&) {
    // Nothing listens there; the connection is made at the first statement.
    return std::make_shared<PostgresExecutor>(
        PostgresConnectionParams{{"host", "127.0.0.1"}, {"port", "1"}, {"dbname", "shop"}, {"connect_timeout", "2"}});
  });
  // Opening reports no error although no server answers, since nothing has been sent yet. The
  // failure therefore comes up during the sign-in, which is the case wanted here.
  ASSERT_EQ(database.initDb(), std::nullopt);
  ApiService api(database);
  // The test's own throttle, handed to the controller so that its count can be read at the end.
  LoginThrottle throttle;
  AuthController auth(api, database, store, {}, &throttle);
  QWidget window;
  auto* page = new LoginPage(auth, database, &window);
  test::showActive(window);
  test::type(test::field(*page, QStringLiteral("Code utilisateur")), QStringLiteral("1001"));
  test::type(test::field(*page, QStringLiteral("Mot de passe")), QStringLiteral("secret"));
  // Five attempts, the number that locks a code when the password is wrong.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    page->findChild<GradientButton*>()->click();
    ASSERT_TRUE(waitUntil([&] { return !auth.isLoading(); }));
  }
  // The message, followed by what the client said.
  const QString told = QStringLiteral("Erreur: Base de données injoignable : ");
  // The client's own words vary, so the test asks for the known beginning and for something after
  // it.
  const QStringList shown = test::banners();
  EXPECT_TRUE(std::ranges::any_of(
      shown, [&](const QString& banner) { return banner.startsWith(told) && banner.size() > told.size(); }))
      << shown.join(u'|').toStdString();
  // Not a wrong password: five attempts leave the code unlocked.
  EXPECT_EQ(auth.errorMessage(), std::nullopt);
  // No value means that no waiting time applies to the code.
  EXPECT_EQ(throttle.secondsLeft(QStringLiteral("1001"), QDateTime::currentDateTime()), std::nullopt);
  EXPECT_FALSE(auth.isLoggedIn());
}

TEST_F(AuthPagesTest, AForcedChangeEndsOnAFreshSignIn) {
  ASSERT_NO_FATAL_FAILURE(startWithAdministrator());
  // The last argument marks the password as one to be changed before the account can be used.
  addAccount(QStringLiteral("2002"), QStringLiteral("temp-pw"), QStringLiteral("cashier"), true);
  signIn(QStringLiteral("2002"), QStringLiteral("temp-pw"));
  ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
  ChangePasswordDialog* change = dialog();
  LoginPage* login = waitFor<LoginPage>();
  // The page behind the dialog has been emptied, so the temporary password does not stay in it.
  EXPECT_TRUE(field(*login, QStringLiteral("Code utilisateur"))->text().isEmpty());
  EXPECT_TRUE(field(*login, QStringLiteral("Mot de passe"))->text().isEmpty());
  // The forced dialog offers no way out: it has no cancel button, and Escape leaves it open. It
  // does not ask for the current password either, which was given at the sign-in a moment ago.
  EXPECT_EQ(button(*change, QStringLiteral("Annuler")), nullptr);
  EXPECT_EQ(field(*change, QStringLiteral("Mot de passe actuel")), nullptr);
  EXPECT_TRUE(shows(*change, QStringLiteral("Changement de mot de passe")));
  press(change, Qt::Key_Escape);
  EXPECT_TRUE(change->isVisible());

  QLineEdit* newPassword = field(*change, QStringLiteral("Nouveau mot de passe"));
  QLineEdit* confirmation = field(*change, QStringLiteral("Confirmer le mot de passe"));
  EXPECT_EQ(newPassword->placeholderText(), QStringLiteral("Minimum 6 caracteres"));
  // Two faults at once: "12345" is too short and also differs from "other". The length is the one
  // reported.
  type(newPassword, QStringLiteral("12345"));
  type(confirmation, QStringLiteral("other"));
  button(*change, QStringLiteral("Changer le mot de passe"))->click();
  EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: Le mot de passe doit contenir au moins 6 caracteres")));
  // "123456" just reaches the minimum of six, so the mismatch with "other" is now the fault that
  // shows.
  type(newPassword, QStringLiteral("123456"));
  press(confirmation, Qt::Key_Return);
  EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: Les mots de passe ne correspondent pas")));
  EXPECT_TRUE(change->isVisible());
  EXPECT_EQ(newPassword->text(), QStringLiteral("123456"));

  type(confirmation, QStringLiteral("123456"));
  press(confirmation, Qt::Key_Return);
  // The change ends at the sign-in page and not in the shell: the user must prove the new
  // password.
  ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute() == QLatin1String("/login"); }));
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_THAT(banners(), Contains(QStringLiteral("Succès: Mot de passe modifié. Veuillez vous reconnecter.")));
  EXPECT_FALSE(auth().isLoggedIn());
  EXPECT_FALSE(auth().mustChangePassword());

  // Reaching the home page also shows that the mark was cleared in the database, as the dialog
  // would have come up again otherwise.
  signIn(QStringLiteral("2002"), QStringLiteral("123456"));
  ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute() == QLatin1String("/home"); }));
  EXPECT_EQ(auth().currentUserName(), QStringLiteral("Caissière"));
}

TEST_F(AuthPagesTest, TheNormalChangeChecksTheCurrentPasswordAndCanBeCancelled) {
  ASSERT_NO_FATAL_FAILURE(startWithAdministrator());
  signIn(QStringLiteral("1001"), QStringLiteral("secret"));
  ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute() == QLatin1String("/home"); }));

  chooseChangePassword();
  ChangePasswordDialog* change = dialog();
  ASSERT_NE(change, nullptr);
  button(*change, QStringLiteral("Annuler"))->click();
  // The dialog has to be gone before the next one is opened, or dialog() could return the old one.
  ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
  EXPECT_TRUE(auth().isLoggedIn());

  chooseChangePassword();
  // Looked up again, as the pointer to the cancelled dialog may no longer be valid.
  change = dialog();
  type(field(*change, QStringLiteral("Mot de passe actuel")), QStringLiteral("guess"));
  type(field(*change, QStringLiteral("Nouveau mot de passe")), QStringLiteral("taken-over"));
  type(field(*change, QStringLiteral("Confirmer le mot de passe")), QStringLiteral("taken-over"));
  button(*change, QStringLiteral("Changer le mot de passe"))->click();
  // The current password is checked in the background, so the banner is read once the controller
  // is idle.
  ASSERT_TRUE(waitUntil([&] { return !auth().isLoading(); }));
  EXPECT_THAT(banners(), Contains(QStringLiteral("Erreur: Mot de passe actuel incorrect")));
  EXPECT_TRUE(change->isVisible());
  EXPECT_TRUE(auth().isLoggedIn());

  // Only the current password is typed again. The other two fields kept "taken-over" through the
  // refusal, which the hash check at the end confirms.
  type(field(*change, QStringLiteral("Mot de passe actuel")), QStringLiteral("secret"));
  button(*change, QStringLiteral("Changer le mot de passe"))->click();
  // A normal change ends the session as the forced one does.
  ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute() == QLatin1String("/login"); }));
  EXPECT_FALSE(auth().isLoggedIn());
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("taken-over"),
                                     database().getUserByLoginCode(QStringLiteral("1001"))->passwordHash));
}

}  // namespace
}  // namespace zivora::app
