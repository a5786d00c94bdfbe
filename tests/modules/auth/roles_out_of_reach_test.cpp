// Roles changed while the database is out of reach, on both engines: the till says that the database could not be
// reached, in French, never that an account still holds the role; the engine's own words go to the log; the editor
// keeps what was typed; once the database answers, a role an account holds is still refused as such.
#include <gtest/gtest.h>

#include <QSet>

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
};

TEST_P(RolesOutOfReachTest, ADeleteOrASaveSaysTheDatabaseIsOutOfReachAndNotThatTheRoleIsHeld) {
  const QString admin = addUser(QStringLiteral("2001"), QStringLiteral("secret"), QStringLiteral("super_admin"));
  AuthController auth(*api, *database, *store);
  std::optional<bool> signedIn;
  auth.login(QStringLiteral("2001"), QStringLiteral("secret"), &auth, [&](bool in) { signedIn = in; });
  ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }));
  ASSERT_TRUE(*signedIn);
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

}  // namespace
}  // namespace zivora::app
