// The set-up page's field checks, the configuration it builds, and the outcome of testing and continuing on both
// choices.
#include "modules/db_setup/controllers/db_setup_controller.h"

#include <gtest/gtest.h>

#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "support/app_fixture.h"
#include "test_server_fields.h"

namespace zivora::app {
namespace {

using Fields = DbSetupController::Fields;

// One row of the table below: the fields typed and the message expected under each. The expected
// messages are listed as host, port, database, user and code, and an empty text means the field is
// accepted.
struct CheckCase {
  const char* what;
  Fields fields;
  DbSetupController::FieldErrors expected;
};

// The other fields keep their defaults, which pass the check, so a refusal can only come from the
// code.
Fields withCode(const QString& code) {
  Fields fields;
  fields.code = code;
  return fields;
}

// The code has ten characters, just enough to pass, which leaves the port as the only field that
// can be refused.
Fields withPort(const QString& port) {
  Fields fields = withCode(QStringLiteral("0123456789"));
  fields.port = port;
  return fields;
}

// The code needs ten characters. In an ordinary password blanks count, so 1234 6789 with its final
// blank makes ten and passes. Dashes between groups do not: ABCDE-FGHJK passes with ten letters,
// while ABCD-EFGH has eight and is refused. A port is trimmed before it is read, and whatever is
// not a whole number gets the same message as an empty one.
TEST(DbSetupFieldCheckTest, RefusesEachFieldWithItsMessage) {
  const QString required = QStringLiteral("Requis");
  const QString tooShort = QStringLiteral("10 caractères au moins");
  const QString factory = QStringLiteral("Mot de passe par défaut : choisissez-en un propre à votre boutique");
  Fields blanks = withCode(QStringLiteral("0123456789"));
  blanks.host = QStringLiteral("  ");
  blanks.database = QString();
  blanks.user = QStringLiteral("\t");
  const CheckCase cases[] = {
      {"accepted", withCode(QStringLiteral("0123456789")), {}},
      {"blank texts", blanks, {required, {}, required, required, {}}},
      {"letters as port", withPort(QStringLiteral("abc")), {{}, QStringLiteral("Port invalide"), {}, {}, {}}},
      {"empty port", withPort(QString()), {{}, QStringLiteral("Port invalide"), {}, {}, {}}},
      {"fraction as port", withPort(QStringLiteral("54.32")), {{}, QStringLiteral("Port invalide"), {}, {}, {}}},
      {"port within blanks", withPort(QStringLiteral(" 5433 ")), {}},
      {"empty code", withCode(QString()), {{}, {}, {}, {}, tooShort}},
      {"nine characters", withCode(QStringLiteral("123456789")), {{}, {}, {}, {}, tooShort}},
      {"blanks count in a password", withCode(QStringLiteral("1234 6789 ")), {}},
      {"factory password", withCode(QStringLiteral("TulaBer5179!")), {{}, {}, {}, {}, factory}},
      {"code in groups", withCode(QStringLiteral("ABCDE-FGHJK")), {}},
      {"code of eight without separators", withCode(QStringLiteral("ABCD-EFGH")), {{}, {}, {}, {}, tooShort}},
  };
  for (const CheckCase& check : cases) {
    const DbSetupController::FieldErrors errors = DbSetupController::check(check.fields);
    EXPECT_EQ(errors.host, check.expected.host) << check.what;
    EXPECT_EQ(errors.port, check.expected.port) << check.what;
    EXPECT_EQ(errors.database, check.expected.database) << check.what;
    EXPECT_EQ(errors.user, check.expected.user) << check.what;
    EXPECT_EQ(errors.code, check.expected.code) << check.what;
    // The summary flag has to agree with the messages: set as soon as one field is refused, clear
    // when none is.
    EXPECT_EQ(errors.any(), !check.expected.host.isEmpty() || !check.expected.port.isEmpty() ||
                                !check.expected.database.isEmpty() || !check.expected.user.isEmpty() ||
                                !check.expected.code.isEmpty())
        << check.what;
  }
}

// A code typed in dashed groups is stored without its dashes and in capitals, here twenty letters
// from four groups of five. An ordinary password is kept as typed, outer blanks included, although
// the other fields are trimmed. A port that cannot be read becomes 5432, so the configuration can
// be built from unchecked fields.
TEST(DbSetupFieldCheckTest, BuildsTheConfigurationFromTrimmedFields) {
  const Fields fields{QStringLiteral(" 192.168.1.10 "), QStringLiteral(" 5433 "), QStringLiteral(" shop "),
                      QStringLiteral(" till "), QStringLiteral("abcde-fghjk-lmnpq-rstuv")};
  EXPECT_EQ(DbSetupController::configOf(fields),
            DbConfig(QStringLiteral("192.168.1.10"), 5433, QStringLiteral("shop"), QStringLiteral("till"),
                     QStringLiteral("ABCDEFGHJKLMNPQRSTUV")));
  Fields ordinary = fields;
  ordinary.port = QStringLiteral("port");
  ordinary.code = QStringLiteral(" a password ");
  const DbConfig config = DbSetupController::configOf(ordinary);
  EXPECT_EQ(config.port(), 5432);
  EXPECT_EQ(config.password(), QStringLiteral(" a password "));
}

// A till on which the set-up page runs: its store, its data-access service, and what the page reported.
class DbSetupControllerTest : public test::AppTest {
 protected:
  // The store is declared before the database service, and so initialised first, because the
  // service is built on it. Without a factory from a derived class the service receives an empty
  // one.
  explicit DbSetupControllerTest(DatabaseService::ExecutorFactory factory = {})
      : store(registerStore()), database(store, std::move(factory)) {}

  // The signals are connected before the controller is handed out, so a test cannot start an
  // action whose outcome goes unrecorded.
  std::unique_ptr<DbSetupController> makeController() {
    auto controller = std::make_unique<DbSetupController>(database, store);
    connect(*controller);
    return controller;
  }

  // The controller is also the context of each connection, so the connections end with it. The
  // lambdas write into the fixture, which outlives the controllers a test body creates.
  void connect(DbSetupController& controller) {
    QObject::connect(&controller, &DbSetupController::succeeded, &controller,
                     [this](const QString& title, const QString& message) {
                       succeeded.append({title, message});
                     });
    QObject::connect(&controller, &DbSetupController::failed, &controller,
                     [this](const QString& title, const QString& message) {
                       failed.append({title, message});
                     });
    QObject::connect(&controller, &DbSetupController::finished, &controller, [this] { ++finished; });
  }

  // Waits for both kinds of background work. It is true at once when nothing was started, so a
  // test that expects a start checks testing or saving beforehand.
  static bool settled(const DbSetupController& controller) {
    return waitUntil([&] { return !controller.testing() && !controller.saving(); });
  }

  static Fields testServer() { return test::testServerFields(); }
  static Fields unreachableServer() { return test::unreachableServerFields(); }

  LocalStore& store;
  DatabaseService database;
  QList<std::pair<QString, QString>> succeeded;
  QList<std::pair<QString, QString>> failed;
  int finished = 0;
};

TEST_F(DbSetupControllerTest, StartsOnThisComputerWithTheDefaultConnection) {
  const auto controller = makeController();
  EXPECT_FALSE(controller->serverChosen());
  EXPECT_EQ(controller->fields().host, QStringLiteral("localhost"));
  EXPECT_EQ(controller->fields().port, QStringLiteral("5432"));
  EXPECT_EQ(controller->fields().database, QStringLiteral("pos_desktop"));
  EXPECT_EQ(controller->fields().user, QStringLiteral("pos_user"));
  EXPECT_TRUE(controller->fields().code.isEmpty());
}

// The server is saved before the controller is made, because the controller takes its first fields
// from the store. The stored password is not put into the code field; only keepsStoredPassword
// tells that there is one.
TEST_F(DbSetupControllerTest, StartsFromTheStoredServer) {
  DbConfig(QStringLiteral("10.0.0.5"), 6543, QStringLiteral("shop"), QStringLiteral("till"),
           QStringLiteral("stored secret"))
      .save(store);
  const auto controller = makeController();
  EXPECT_TRUE(controller->serverChosen());
  EXPECT_EQ(controller->fields().host, QStringLiteral("10.0.0.5"));
  EXPECT_EQ(controller->fields().port, QStringLiteral("6543"));
  EXPECT_EQ(controller->fields().database, QStringLiteral("shop"));
  EXPECT_EQ(controller->fields().user, QStringLiteral("till"));
  EXPECT_TRUE(controller->fields().code.isEmpty());
  EXPECT_TRUE(controller->keepsStoredPassword());
}

// An empty code stands for the stored password as long as host, port, base and user still name the
// stored server. The stored password has five characters, fewer than a typed code needs, so the
// test also shows that the minimum length is not asked of it.
TEST_F(DbSetupControllerTest, TheStoredPasswordStandsOnlyForItsOwnServer) {
  // Nothing listens there: a test is refused at once.
  const DbConfig stored(QStringLiteral("127.0.0.1"), 1, QStringLiteral("shop"), QStringLiteral("till"),
                        QStringLiteral("short"));
  stored.save(store);
  const Fields same{QStringLiteral("127.0.0.1"), QStringLiteral("1"), QStringLiteral("shop"), QStringLiteral("till"), {}};
  // Takes a pointer to a member, so that each case differs from the stored server in one field.
  const auto changed = [&](QString Fields::*field, const QString& text) {
    Fields fields = same;
    fields.*field = text;
    return fields;
  };
  const struct {
    const char* what;
    QList<Fields> typed;
    bool kept;
  } cases[] = {
      {"nothing changed", {same}, true},
      {"blanks around the address", {changed(&Fields::host, QStringLiteral(" 127.0.0.1 "))}, true},
      {"another address", {changed(&Fields::host, QStringLiteral("127.0.0.2"))}, false},
      {"another port", {changed(&Fields::port, QStringLiteral("2"))}, false},
      {"another base", {changed(&Fields::database, QStringLiteral("shop2"))}, false},
      {"another user", {changed(&Fields::user, QStringLiteral("admin"))}, false},
      {"another address, then the stored one again", {changed(&Fields::host, QStringLiteral("127.0.0.")), same}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto controller = makeController();
    // The fields are set one after the other on the same controller, since the history counts:
    // once another address was typed, going back to the stored one does not bring the password
    // back.
    for (const Fields& fields : c.typed) controller->setFields(fields);
    EXPECT_EQ(controller->keepsStoredPassword(), c.kept);
    // The test goes ahead only with the stored password for its own server; elsewhere an empty code is refused.
    controller->testConnection();
    EXPECT_EQ(controller->errors().code.isEmpty(), c.kept);
    EXPECT_EQ(controller->testing(), c.kept);
    // The attempt that went ahead has to end before the controller is destroyed and the next case
    // begins.
    ASSERT_TRUE(settled(*controller));
  }
}

// The port abc would be refused for a server. On this computer the fields are not used, so it
// neither stops the step nor leaves an error.
TEST_F(DbSetupControllerTest, ContinuingOnThisComputerStoresTheChoiceAndOpensWithoutChecks) {
  const auto controller = makeController();
  controller->setFields(withPort(QStringLiteral("abc")));
  controller->continueSetup();
  // Saving is set before continueSetup returns, while the opening itself is still awaited below.
  EXPECT_TRUE(controller->saving());
  ASSERT_TRUE(settled(*controller));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_FALSE(controller->errors().any());
  EXPECT_TRUE(DbConfig::isLocal(store));
  EXPECT_TRUE(database.isReady());
}

// The check comes before any work: neither flag is raised, no choice is stored, and the message
// stays on the port field.
TEST_F(DbSetupControllerTest, InvalidFieldsStopTheTestAndTheContinue) {
  const auto controller = makeController();
  controller->chooseServer(true);
  controller->setFields(withPort(QStringLiteral("abc")));
  controller->testConnection();
  EXPECT_FALSE(controller->testing());
  controller->continueSetup();
  EXPECT_FALSE(controller->saving());
  EXPECT_EQ(controller->errors().port, QStringLiteral("Port invalide"));
  EXPECT_FALSE(DbConfig::isChosen(store));
}

TEST_F(DbSetupControllerTest, TestingAReachableServerReportsSuccessAndStoresNothing) {
  const auto controller = makeController();
  controller->chooseServer(true);
  controller->setFields(testServer());
  controller->testConnection();
  EXPECT_TRUE(controller->testing());
  ASSERT_TRUE(settled(*controller));
  EXPECT_EQ(succeeded, (QList<std::pair<QString, QString>>{
                           {QStringLiteral("Succès"), QStringLiteral("Connexion PostgreSQL réussie !")}}));
  EXPECT_TRUE(failed.isEmpty());
  // Testing only tries the connection; the choice is written when the user continues.
  EXPECT_FALSE(DbConfig::isChosen(store));
}

// The title is fixed, while the message comes from the failed attempt. It must say something, yet
// not give away the password text looked for below.
TEST_F(DbSetupControllerTest, TestingAnUnreachableServerReportsTheClientsError) {
  const auto controller = makeController();
  controller->chooseServer(true);
  controller->setFields(unreachableServer());
  controller->testConnection();
  ASSERT_TRUE(settled(*controller));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0].first, QStringLiteral("Erreur"));
  EXPECT_FALSE(failed[0].second.isEmpty());
  EXPECT_FALSE(failed[0].second.contains(QStringLiteral("a-test-password")));
  EXPECT_TRUE(succeeded.isEmpty());
}

// What is read back from the store must equal the configuration built from the same fields, and
// the service must be open by the time finished has been counted.
TEST_F(DbSetupControllerTest, ContinuingWithAReachableServerStoresItAndOpens) {
  const auto controller = makeController();
  controller->chooseServer(true);
  controller->setFields(testServer());
  controller->continueSetup();
  ASSERT_TRUE(settled(*controller));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(DbConfig::load(store), DbSetupController::configOf(testServer()));
  EXPECT_FALSE(DbConfig::isLocal(store));
  EXPECT_TRUE(database.isReady());
}

// For a server the connection is tried before the choice is stored, so a failure leaves the store
// without a choice and the page can be filled in again.
TEST_F(DbSetupControllerTest, ContinuingWithAnUnreachableServerStoresNothing) {
  const auto controller = makeController();
  controller->chooseServer(true);
  controller->setFields(unreachableServer());
  controller->continueSetup();
  ASSERT_TRUE(settled(*controller));
  EXPECT_EQ(finished, 0);
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0].first, QStringLiteral("Erreur"));
  EXPECT_FALSE(DbConfig::isChosen(store));
  EXPECT_FALSE(database.isReady());
}

TEST_F(DbSetupControllerTest, APageClosedDuringTheTestHearsNothingMore) {
  auto controller = makeController();
  controller->chooseServer(true);
  controller->setFields(unreachableServer());
  controller->testConnection();
  // The order matters: the controller goes while its test may still be running, then the worker
  // threads finish, then the events they queued are delivered. A result still reaching the
  // recorders would show in the two lists.
  controller.reset();
  databaseThreads().waitForDone();
  QApplication::processEvents();
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_TRUE(succeeded.isEmpty());
}

// The factory throws when it is called, which stands in for a database that cannot be opened.
// Building the service does not call it, so the failure comes only when the set-up continues.
class DbSetupOpeningFailureTest : public DbSetupControllerTest {
 protected:
  DbSetupOpeningFailureTest()
      : DbSetupControllerTest(
            [](const LocalStore&) -> std::shared_ptr<SqlExecutor> { throw std::runtime_error("disk unavailable"); }) {}
};

// Unlike an unreachable server, the choice of this computer is stored before the opening and is
// not taken back when that fails. The exception's own text follows the fixed French beginning of
// the message, and finished is not emitted.
TEST_F(DbSetupOpeningFailureTest, AFailedOpeningIsShownAndTheChoiceStaysStored) {
  const auto controller = makeController();
  controller->continueSetup();
  ASSERT_TRUE(settled(*controller));
  EXPECT_EQ(finished, 0);
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0].first, QStringLiteral("Erreur"));
  EXPECT_TRUE(failed[0].second.startsWith(QStringLiteral("Impossible d'initialiser la base : ")));
  EXPECT_TRUE(failed[0].second.contains(QStringLiteral("disk unavailable")));
  EXPECT_TRUE(DbConfig::isLocal(store));
}

}  // namespace
}  // namespace zivora::app
