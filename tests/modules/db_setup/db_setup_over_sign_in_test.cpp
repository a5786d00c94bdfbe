// The set-up page opened from the sign-in page: it stands over the sign-in page with a way back, and the server's
// stored password is taken as it stands, however short.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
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
  EXPECT_EQ(field(*setUp, QStringLiteral("Code de connexion"))->text(), QStringLiteral("pw-42"));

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

}  // namespace
}  // namespace zivora::app
