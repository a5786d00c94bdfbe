// The start-up router on real databases: nothing chosen, the installed server's file adopted, a server that refuses the
// connection with its two ways out, an empty database, and a database with an administrator.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QPushButton>

#include "app/database_error_page.h"
#include "app/startup_router.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/database/opening_refused.h"
#include "core/database/postgres_executor.h"
#include "core/database/schema_migrator.h"
#include "core/database/sqlite_executor.h"
#include "core/services/platform_paths.h"
#include "core/utils/background_failure.h"
#include "core/utils/clipped_text.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/views/create_admin_page.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "support/auth_screens.h"
#include "support/config_test_support.h"
#include "support/log_capture.h"
#include "support/old_schema.h"
#include "support/scratch_database.h"
#include "support/throwaway_role.h"
#include "widgets/busy_spinner.h"

namespace zivora::app {
namespace {

class RouterTest : public test::AuthScreens {
 protected:
  ~RouterTest() override {
    databaseThreads().waitForDone();
    window.reset();
    services().clear();
  }

  StartupRouter* router() const { return qobject_cast<StartupRouter*>(currentPage()); }

  // A refused connection: nothing listens on that port.
  static DbConfig refusingServer() {
    return DbConfig(QStringLiteral("127.0.0.1"), 1, QStringLiteral("shop"), QStringLiteral("till"),
                    QStringLiteral("a-wrong-password"));
  }

  test::ScratchDatabase server{testing::Engine::Postgres};
};

TEST_F(RouterTest, ShowsTheProgressIndicatorWhileDeciding) {
  server.config().save(store);
  start();
  ASSERT_NE(router(), nullptr);
  EXPECT_TRUE(router()->controller().loading());
  EXPECT_EQ(router()->controller().screen(), StartupController::Screen::Progress);
  EXPECT_NE(router()->findChild<BusySpinner*>(), nullptr);
  EXPECT_EQ(router()->findChild<LoginPage*>(), nullptr);
  EXPECT_NE(waitFor<CreateAdminPage>(), nullptr);
  EXPECT_FALSE(router()->controller().loading());
}

TEST_F(RouterTest, WithNothingChosenAndNoInstalledServerShowsTheSetUpPage) {
  start();
  ASSERT_NE(waitFor<DbSetupPage>(), nullptr);
  EXPECT_FALSE(router()->controller().ready());
  EXPECT_FALSE(DbConfig::isChosen(store));
}

TEST_F(RouterTest, AdoptsTheInstalledServersFileAndOpensItsDatabase) {
  const DbConfig installed = server.config();
  test::writeFile(DbConfig::installedServerFile(), QJsonDocument(installed.toMap()).toJson());
  start();
  ASSERT_NE(waitFor<CreateAdminPage>(), nullptr);
  EXPECT_EQ(DbConfig::load(store), installed);
  EXPECT_TRUE(router()->controller().ready());
  EXPECT_FALSE(router()->controller().hasAdministrator());
}

TEST_F(RouterTest, ARefusedConnectionShowsTheErrorPageWithItsTwoWaysOut) {
  refusingServer().save(store);
  start();
  DatabaseErrorPage* page = waitFor<DatabaseErrorPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(shows(*page, QStringLiteral("Erreur de connexion à la base de données.")));
  const std::optional<QString> failure = router()->controller().errorText();
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->isEmpty());
  EXPECT_FALSE(failure->contains(QStringLiteral("a-wrong-password")));
  for (const QString& line : DatabaseErrorPage::detailLines(*failure)) EXPECT_TRUE(shows(*page, line));
  // Nothing is stored or forgotten until a button is pressed.
  EXPECT_EQ(DbConfig::load(store), refusingServer());

  const StartupRouter* first = router();
  button(*page, QStringLiteral("Réessayer"))->click();
  EXPECT_NE(router(), first);
  page = waitFor<DatabaseErrorPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(DbConfig::load(store), refusingServer());

  button(*page, QStringLiteral("Choisir une autre base"))->click();
  ASSERT_NE(waitFor<DbSetupPage>(), nullptr);
  EXPECT_TRUE(store.value(QStringLiteral("pg_config")).isUndefined());
  EXPECT_TRUE(store.value(QStringLiteral("db_local")).isUndefined());
}

TEST_F(RouterTest, ADeadInstalledServerIsLeftForTheSetUpPageOnceAnotherBaseIsChosen) {
  test::writeFile(DbConfig::installedServerFile(), QJsonDocument(refusingServer().toMap()).toJson());
  start();
  DatabaseErrorPage* page = waitFor<DatabaseErrorPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(DbConfig::load(store), refusingServer());

  button(*page, QStringLiteral("Choisir une autre base"))->click();
  ASSERT_NE(waitFor<DbSetupPage>(), nullptr);
  EXPECT_FALSE(DbConfig::isChosen(store));
  // Also at the next start, while the file is still there.
  root->navigator().replaceAll(QStringLiteral("/"));
  ASSERT_NE(waitFor<DbSetupPage>(), nullptr);
  EXPECT_EQ(router()->controller().screen(), StartupController::Screen::SetUp);
  EXPECT_FALSE(DbConfig::isChosen(store));

  // The choice made on the set-up page stands.
  server.config().save(store);
  root->navigator().replaceAll(QStringLiteral("/"));
  ASSERT_NE(waitFor<CreateAdminPage>(), nullptr);
  EXPECT_EQ(DbConfig::load(store), server.config());
}

TEST_F(RouterTest, AHostNameOfTwentyKilobytesGivesAnErrorPageThatFitsTheWindowAndShortLogLines) {
  DbConfig(QString(20 * 1024, QLatin1Char('h')), 5432, QStringLiteral("shop"), QStringLiteral("till"),
           QStringLiteral("a-wrong-password"))
      .save(store);
  const test::LogCapture log;
  start();
  const QSize opened = window->size();
  DatabaseErrorPage* page = waitFor<DatabaseErrorPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(window->size(), opened);
  EXPECT_LE(page->width(), window->width());
  const QStringList lines = log.lines();
  ASSERT_FALSE(lines.isEmpty());
  for (const QString& line : lines) EXPECT_LE(line.size(), 2 * clippedTextLength) << line.left(80).toStdString();
}

// A database that a newer version of the program recorded: the error page tells why in French.
TEST_F(RouterTest, ADatabaseOfANewerVersionShowsWhyOnTheErrorPage) {
  for (const testing::Engine engine : {testing::Engine::Sqlite, testing::Engine::Postgres}) {
    SCOPED_TRACE(engine == testing::Engine::Sqlite ? "SQLite" : "PostgreSQL");
    std::shared_ptr<SqlExecutor> newer;
    if (engine == testing::Engine::Sqlite) {
      DbConfig::useLocal(store);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(PlatformPaths::localDatabaseFile()).path()));
      newer = std::make_shared<SqliteExecutor>(PlatformPaths::localDatabaseFile());
    } else {
      server.config().save(store);
      newer = server.connect();
    }
    SchemaMigrator(*newer).run();
    test::recordSchemaVersion(*newer, AppDatabase::schemaVersion + 1);
    newer->close();

    start();
    DatabaseErrorPage* page = waitFor<DatabaseErrorPage>();
    ASSERT_NE(page, nullptr);
    const QString why = QStringLiteral(
        "Cette base de données a été créée par une version plus récente de Zivora Pro : mettez ce poste à jour.");
    EXPECT_EQ(router()->controller().errorText(), why);
    EXPECT_TRUE(shows(*page, why));
    databaseThreads().waitForDone();
    window.reset();
  }
}

// A server that refuses the till: the error page says why in French, never that the server is out of reach; a role
// that lacks a right every session needs is told which. The wrong password is the test server's own refusal: it asks
// one user, zivora_password_check, for a password (scripts/pg-test-server.sh) and every other user connects on trust.
TEST_F(RouterTest, AServerThatRefusesTheTillSaysWhyInFrench) {
  const DbConfig shop = server.config();
  const auto at = [&](const QString& database, const QString& user, const QString& password = QString()) {
    return DbConfig(shop.host(), shop.port(), database, user, password);
  };
  test::ThrowawayRole throwaway;
  const QString& role = throwaway.name();
  PostgresExecutor& admin = throwaway.admin();
  // Rights that every role holds on a database until an administrator takes them back from all.
  const auto takeBack = [&](const char* right, bool back) {
    admin.execute(QString::fromLatin1(back ? "REVOKE %1 ON DATABASE %2 FROM PUBLIC" : "GRANT %1 ON DATABASE %2 TO PUBLIC")
                      .arg(QLatin1String(right), shop.database()));
  };
  const struct {
    const char* what;
    DbConfig config;
    const char* right;  // taken back from every role first
    QString told;
  } cases[] = {
      {"a database the server does not have", at(QStringLiteral("zt_no_such_base"), shop.username()), nullptr,
       BackgroundFailure::unknownDatabase},
      {"a user the server does not know", at(shop.database(), QStringLiteral("zt_nobody")), nullptr,
       BackgroundFailure::userRefused},
      {"a wrong password", at(shop.database(), QStringLiteral("zivora_password_check"), QStringLiteral("not-its-own")),
       nullptr, BackgroundFailure::passwordRefused},
      {"a role that may not connect to the database", at(shop.database(), role), "CONNECT",
       OpeningRefused::missingPrivilege(QStringLiteral("CONNECT"), role, shop.database()).message()},
      {"a role that may not create temporary objects", at(shop.database(), role), "TEMPORARY",
       OpeningRefused::missingPrivilege(QStringLiteral("TEMPORARY"), role, shop.database()).message()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.right) takeBack(c.right, true);
    c.config.save(store);
    start();
    DatabaseErrorPage* page = waitFor<DatabaseErrorPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(router()->controller().errorText(), c.told);
    for (const QString& line : DatabaseErrorPage::detailLines(c.told)) EXPECT_TRUE(shows(*page, line));
    if (c.right) {
      EXPECT_TRUE(c.told.contains(QStringLiteral("droit %1 ").arg(QLatin1String(c.right))));
      takeBack(c.right, false);
    }
    databaseThreads().waitForDone();
    window.reset();
  }
}

TEST_F(RouterTest, AnEmptyDatabaseAsksForTheAdministratorThenForSignIn) {
  server.config().save(store);
  start();
  ASSERT_NE(waitFor<CreateAdminPage>(), nullptr);
  DatabaseService& database = services().find<DatabaseService>();
  database.createAdmin(QStringLiteral("1001"), QStringLiteral("Patron"), QStringLiteral("secret"));
  root->navigator().replaceAll(QStringLiteral("/"));
  ASSERT_NE(waitFor<LoginPage>(), nullptr);
  EXPECT_TRUE(router()->controller().hasAdministrator());
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/"));
}

TEST_F(RouterTest, AStationThatStillHoldsASignInIsAskedToSignInAllTheSame) {
  server.config().save(store);
  DatabaseService opener(store);
  ASSERT_EQ(opener.initDb(), std::nullopt);
  opener.setSetting(QStringLiteral("endpoint"), QStringLiteral("https://shop.example"));
  opener.setSetting(QStringLiteral("token"), QStringLiteral("t0k3n"));
  opener.createAdmin(QStringLiteral("1001"), QStringLiteral("Patron"), QStringLiteral("secret"));
  const QString id = opener.getUserByLoginCode(QStringLiteral("1001"))->id;
  opener.setSetting(QStringLiteral("current_user_id"), id);
  opener.setSetting(QStringLiteral("current_user_role"), QStringLiteral("super_admin"));

  start();
  ASSERT_NE(waitFor<LoginPage>(), nullptr);
  // The station's user is restored all the same, behind the sign-in page.
  const AuthController& auth = services().find<AuthController>();
  EXPECT_TRUE(waitUntil([&] { return auth.isLoggedIn(); }));
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/"));
  EXPECT_NE(router()->findChild<LoginPage*>(), nullptr);
}

// The sign-in state opens the database as the program starts; the router decides on that open database instead of
// closing it and opening it again, which on a shared database costs a connection and its checks for nothing.
TEST_F(RouterTest, DecidesOnTheDatabaseAlreadyOpenWithoutOpeningItAgain) {
  server.config().save(store);
  DatabaseService& database =
      services().putPermanent<DatabaseService>([this] { return std::make_unique<DatabaseService>(store); });
  ASSERT_EQ(database.initDb(), std::nullopt);
  database.createAdmin(QStringLiteral("1001"), QStringLiteral("Patron"), QStringLiteral("secret"));

  test::LogCapture log;
  start();
  ASSERT_NE(waitFor<LoginPage>(), nullptr);
  EXPECT_TRUE(router()->controller().hasAdministrator());
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] initDb")), QStringList());
  EXPECT_TRUE(database.isReady());
}

}  // namespace
}  // namespace zivora::app
