// Roles changed while the database is out of reach, on both engines: the till says that the database could not be
// reached, in French, never that an account still holds the role; the engine's own words go to the log; the editor
// keeps what was typed; once the database answers, a role an account holds is still refused as such. A role deleted
// while another session of the server holds the roles past the till's statement time-out is told busy, not out of
// reach, and goes through once the other session lets go.
#include <gtest/gtest.h>

#include <QSet>
#include <chrono>

#include "core/database/executor_factory.h"
#include "core/utils/background_failure.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/repositories/role_repository.h"
#include "modules/settings/controllers/roles_controller.h"
#include "modules/settings/views/role_editor_dialog.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/out_of_reach_till.h"
#include "support/widget_helpers.h"

namespace zivora::app {
namespace {

const QString outOfReach =
    QStringLiteral("Rôles: Base de données injoignable : vérifiez le réseau et le serveur, puis réessayez.");

class RolesOutOfReachTest : public test::OutOfReachTill {
 protected:
  // The log lines under `heading`, each checked to carry the engine's words.
  void expectLogged(const test::LogCapture& log, const QString& heading) const {
    const QStringList lines = log.linesStartingWith(heading + QStringLiteral(" failed: "));
    ASSERT_EQ(lines.size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(engineWords())) << lines[0].toStdString();
  }

  // Signs an administrator in with `auth`; the administrator's id.
  QString signInAdministrator(AuthController& auth) {
    const QString admin = addUser(QStringLiteral("2001"), QStringLiteral("secret"), QStringLiteral("super_admin"));
    std::optional<bool> signedIn;
    auth.login(QStringLiteral("2001"), QStringLiteral("secret"), &auth, [&](bool in) { signedIn = in; });
    EXPECT_TRUE(waitUntil([&] { return signedIn.value_or(false); }));
    return admin;
  }
};

TEST_P(RolesOutOfReachTest, ADeleteOrASaveSaysTheDatabaseIsOutOfReachAndNotThatTheRoleIsHeld) {
  AuthController auth(*api, *database, *store);
  const QString admin = signInAdministrator(auth);
  ASSERT_TRUE(auth.isLoggedIn());
  const RoleRepository repository(*database);
  const QString spare = repository.save(admin, std::nullopt, QStringLiteral("Serveur"), {QStringLiteral("pos")});
  const QString held = repository.save(admin, std::nullopt, QStringLiteral("Plongeur"), {QStringLiteral("pos")});
  addUser(QStringLiteral("3001"), QStringLiteral("secret"), held);
  std::optional<AppRole> edited;
  for (const AppRole& role : repository.all()) {
    if (role.id == spare) edited = role;
  }
  ASSERT_TRUE(edited);
  RolesController controller(*database, auth);
  const QString stillHeld = QStringLiteral("Rôles: ") + RolesController::stillHeld;
  QWidget window;
  test::showActive(window);

  goOutOfReach();
  {
    const test::LogCapture log;
    controller.remove(spare);
    ASSERT_TRUE(waitUntil([&] { return test::bannersOn(window).contains(outOfReach); }))
        << test::banners().join(u'|').toStdString();
    test::settle();
    EXPECT_FALSE(test::banners().contains(stillHeld));
    expectLogged(log, QStringLiteral("[SETTINGS] Deleting a role"));
  }
  {
    RoleEditorDialog editor(controller, *edited);
    test::showActive(editor);
    test::type(test::field(editor, QStringLiteral("Nom du rôle")), QStringLiteral("Serveur en salle"));
    const test::LogCapture log;
    test::tap(test::button(editor, QStringLiteral("Enregistrer")));
    ASSERT_TRUE(waitUntil([&] { return test::bannersOn(editor).contains(outOfReach); }))
        << test::banners().join(u'|').toStdString();
    ASSERT_TRUE(waitUntil([&] { return test::button(editor, QStringLiteral("Enregistrer"))->isEnabled(); }));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(test::field(editor, QStringLiteral("Nom du rôle"))->text(), QStringLiteral("Serveur en salle"));
    expectLogged(log, QStringLiteral("[SETTINGS] Saving a role"));
  }

  connection->reachAgain();
  std::vector<QString> stored;
  for (const AppRole& role : repository.all()) stored.push_back(role.name);
  EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()),
            (QSet<QString>{QStringLiteral("Administrateur"), QStringLiteral("Caissier"), QStringLiteral("Serveur"),
                           QStringLiteral("Plongeur")}))
      << "nothing was deleted or renamed";
  // The refusal that is a rule of the shop stays as it was.
  controller.remove(held);
  EXPECT_TRUE(waitUntil([&] { return test::bannersOn(window).contains(stillHeld); }));
}

ZIVORA_ON_BOTH_ENGINES(RolesOutOfReachTest);

class RolesBusyTest : public RolesOutOfReachTest {
 protected:
  // The program's session, with a statement time-out short enough for a test.
  DatabaseService::ExecutorFactory executorFactory() override {
    return [](const LocalStore& local) {
      PostgresTimeouts timeouts;
      timeouts.statement = std::chrono::milliseconds(500);
      return createPostgresExecutor(*DbConfig::load(local), stationName(local), timeouts);
    };
  }
};

TEST_P(RolesBusyTest, ADeleteThatWaitedPastTheStatementTimeOutSaysTheDatabaseIsBusy) {
  AuthController auth(*api, *database, *store);
  const QString admin = signInAdministrator(auth);
  ASSERT_TRUE(auth.isLoggedIn());
  const RoleRepository repository(*database);
  const QString spare = repository.save(admin, std::nullopt, QStringLiteral("Serveur"), {QStringLiteral("pos")});
  RolesController controller(*database, auth);
  QWidget window;
  test::showActive(window);

  const std::shared_ptr<SqlExecutor> otherSession = postgres->connect();
  otherSession->begin();
  otherSession->execute(QStringLiteral("LOCK TABLE app_roles IN ACCESS EXCLUSIVE MODE"));
  {
    const test::LogCapture log;
    controller.remove(spare);
    const QString busy = QStringLiteral("Rôles: ") + BackgroundFailure::busy;
    ASSERT_TRUE(waitUntil([&] { return test::bannersOn(window).contains(busy); }))
        << test::banners().join(u'|').toStdString();
    EXPECT_FALSE(test::banners().contains(outOfReach));
    const QStringList lines = log.linesStartingWith(QStringLiteral("[SETTINGS] Deleting a role failed: "));
    ASSERT_EQ(lines.size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("statement timeout"))) << lines[0].toStdString();
  }
  otherSession->rollback();

  controller.remove(spare);
  EXPECT_TRUE(waitUntil([&] {
    for (const AppRole& role : repository.all()) {
      if (role.id == spare) return false;
    }
    return true;
  }));
}

// The statement time-out is the server's own.
INSTANTIATE_TEST_SUITE_P(Postgres, RolesBusyTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora::app
