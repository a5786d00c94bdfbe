// The set-up page opened from the sign-in page: it stands over the sign-in page with a way back, and the server's
// stored password is taken as it stands, however short, but only for the server it was stored for and never shown.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "password_catching_server.h"
#include "support/auth_screens.h"
#include "support/scratch_database.h"
#include "widgets/auth_shell.h"
#include "widgets/gradient_button.h"

namespace zivora::app {
namespace {

class DbSetupOverSignInTest : public test::AuthScreens {
 protected:
  void SetUp() override {
    // The test server trusts its clients, so a short password opens it like any other.
    const DbConfig scratch = server.config();
    stored.emplace(scratch.host(), scratch.port(), scratch.database(), scratch.username(), QStringLiteral("pw-42"));
    stored->save(store);
    DatabaseService opener(store);
    ASSERT_EQ(opener.initDb(), std::nullopt);
    opener.createAdmin(QStringLiteral("1001"), QStringLiteral("Patron"), QStringLiteral("secret"));
  }

  ~DbSetupOverSignInTest() override {
    databaseThreads().waitForDone();
    window.reset();
    services().clear();
  }

  // The set-up page, opened with the sign-in page's database button.
  DbSetupPage* openSetUp() {
    LoginPage* login = waitFor<LoginPage>();
    if (!login) return nullptr;
    button<QToolButton>(*login, QStringLiteral("Base de données"))->click();
    return waitFor<DbSetupPage>();
  }

  test::ScratchDatabase server{testing::Engine::Postgres};
  std::optional<DbConfig> stored;
};

TEST_F(DbSetupOverSignInTest, TheWayBackLeadsToTheSameSignInPage) {
  start();
  LoginPage* login = waitFor<LoginPage>();
  ASSERT_NE(login, nullptr);
  field(*login, QStringLiteral("Code utilisateur"))->setText(QStringLiteral("1001"));

  DbSetupPage* setUp = openSetUp();
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/db-setup"));
  EXPECT_FALSE(login->isVisible());
  QPushButton* back = button<QPushButton>(*setUp, QStringLiteral("Retour"));
  ASSERT_NE(back, nullptr);
  back->click();

  EXPECT_EQ(waitFor<LoginPage>(), login);
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/"));
  EXPECT_EQ(field(*login, QStringLiteral("Code utilisateur"))->text(), QStringLiteral("1001"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(root->findChild<DbSetupPage*>(), nullptr);
  // Nothing was stored.
  EXPECT_EQ(DbConfig::load(store), stored);
}

TEST_F(DbSetupOverSignInTest, TheStoredShortPasswordIsAcceptedAsItStands) {
  start();
  DbSetupPage* setUp = openSetUp();
  ASSERT_NE(setUp, nullptr);
  EXPECT_TRUE(field(*setUp, QStringLiteral("Code de connexion"))->text().isEmpty());

  setUp->findChild<GradientButton*>()->click();
  // Continuing leads back through start-up to the sign-in page, with the configuration unchanged.
  ASSERT_NE(waitFor<LoginPage>(), nullptr);
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/"));
  EXPECT_FALSE(root->navigator().canPop());
  EXPECT_EQ(DbConfig::load(store), stored);
}

TEST_F(DbSetupOverSignInTest, ANewlyTypedShortPasswordIsStillRefused) {
  start();
  DbSetupPage* setUp = openSetUp();
  ASSERT_NE(setUp, nullptr);
  field(*setUp, QStringLiteral("Code de connexion"))->setText(QStringLiteral("pw-43"));
  setUp->findChild<GradientButton*>()->click();
  EXPECT_TRUE(shows(*setUp, QStringLiteral("10 caractères au moins")));
  EXPECT_EQ(root->findChild<DbSetupPage*>(), setUp);
  EXPECT_FALSE(setUp->findChild<GradientButton*>()->isLoading());
}

TEST_F(DbSetupOverSignInTest, TheStoredPasswordGoesToNoOtherServerAndIsNeverShown) {
  start();
  DbSetupPage* setUp = openSetUp();
  ASSERT_NE(setUp, nullptr);
  for (const QLineEdit* edit : setUp->findChildren<QLineEdit*>()) {
    EXPECT_NE(edit->text(), stored->password()) << edit->accessibleName().toStdString();
  }
  for (const QLabel* label : setUp->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains(stored->password()));

  // Pointed at another server, the test sends nothing until a password is typed for it.
  test::PasswordCatchingServer other;
  field(*setUp, QStringLiteral("Adresse du serveur"))->setText(QStringLiteral("127.0.0.1"));
  field(*setUp, QStringLiteral("Port"))->setText(other.port());
  QPushButton* test = button<QPushButton>(*setUp, QStringLiteral("Tester la connexion"));
  test->click();
  EXPECT_TRUE(shows(*setUp, QStringLiteral("10 caractères au moins")));
  ASSERT_TRUE(waitUntil([&] { return test->isEnabled(); }));
  EXPECT_EQ(other.passwords(), QStringList());

  field(*setUp, QStringLiteral("Code de connexion"))->setText(QStringLiteral("typed-for-it"));
  test->click();
  ASSERT_TRUE(waitUntil([&] { return !other.passwords().isEmpty() && test->isEnabled(); }));
  EXPECT_EQ(other.passwords(), QStringList{QStringLiteral("typed-for-it")});

  // Back on its own server, the stored password has been forgotten: it must be typed again.
  field(*setUp, QStringLiteral("Code de connexion"))->clear();
  field(*setUp, QStringLiteral("Adresse du serveur"))->setText(stored->host());
  field(*setUp, QStringLiteral("Port"))->setText(QString::number(stored->port()));
  setUp->findChild<GradientButton*>()->click();
  EXPECT_TRUE(shows(*setUp, QStringLiteral("10 caractères au moins")));
  EXPECT_FALSE(setUp->findChild<GradientButton*>()->isLoading());
  EXPECT_EQ(DbConfig::load(store), stored);
}

}  // namespace
}  // namespace zivora::app
