// The till's PostgreSQL session on the real server: session settings, application name,
// reconnection rules and time limits.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <clocale>
#include <functional>
#include <string>

#include "core/database/db_config.h"
#include "core/database/executor_factory.h"
#include "support/engine_fixture.h"
#include "support/scratch_database.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;

PostgresConnectionParams withApplicationName(const QByteArray& name) {
  PostgresConnectionParams params = testing::testServerParams();
  params.emplace_back("application_name", name);
  return params;
}

qint64 backendPid(SqlExecutor& executor) {
  qint64 pid = 0;
  executor.run(QStringLiteral("SELECT pg_backend_pid()"), {}, [&](const ResultRow& row) { pid = row.integer(0); });
  return pid;
}

QString show(SqlExecutor& executor, const char* setting) {
  QString value;
  executor.run(QStringLiteral("SHOW %1").arg(QLatin1String(setting)), {}, [&](const ResultRow& row) { value = row.text(0); });
  return value;
}

void terminate(qint64 pid) {
  PostgresExecutor admin(testing::testServerParams());
  admin.execute(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer))"), {pid});
  // The backend leaves the list just before its process ends and its socket closes.
  for (int i = 0; i < 100; ++i) {
    qint64 left = 0;
    admin.run(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)"), std::vector<SqlValue>{pid},
              [&](const ResultRow& row) { left = row.integer(0); });
    if (left == 0) break;
    ::usleep(20000);
  }
  ::usleep(100000);
}

TEST(TillSession, NewConnectionsCarryTheTimeoutsAndTheStationName) {
  const DbConfig config(QStringLiteral("127.0.0.1"), 5432, QStringLiteral("shop"), QStringLiteral("caisse"), QStringLiteral("pw"));
  PostgresConnectionParams params = postgresConnectionParams(config, QStringLiteral("Caisse 3"));
  auto find = [&](const char* keyword) {
    for (const auto& [k, v] : params)
      if (k == keyword) return v;
    return QByteArray();
  };
  EXPECT_EQ(find("application_name"), QByteArray("Zivora Pro - Caisse 3"));
  EXPECT_EQ(find("connect_timeout"), QByteArray("10"));
  EXPECT_EQ(find("sslmode"), QByteArray("prefer"));

  PostgresExecutor session(withApplicationName("Zivora Pro - Caisse 7"));
  EXPECT_EQ(show(session, "statement_timeout"), QStringLiteral("30s"));
  EXPECT_EQ(show(session, "idle_in_transaction_session_timeout"), QStringLiteral("20s"));
  QString applicationName;
  session.run(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()"), {},
              [&](const ResultRow& row) { applicationName = row.text(0); });
  EXPECT_EQ(applicationName, QStringLiteral("Zivora Pro - Caisse 7"));
}

TEST(TillSession, ReconnectsAfterALostConnectionOutsideATransaction) {
  PostgresExecutor session(testing::testServerParams());
  const qint64 first = backendPid(session);
  terminate(first);
  const qint64 second = backendPid(session);
  EXPECT_NE(second, first);
}

// The sessions of the server that carry this application name.
qint64 sessionsNamed(const QByteArray& name) {
  qint64 sessions = 0;
  PostgresExecutor(testing::testServerParams())
      .run(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ?"),
           std::vector<SqlValue>{QString::fromLatin1(name)}, [&](const ResultRow& row) { sessions = row.integer(0); });
  return sessions;
}

TEST(TillSession, ALostConnectionFailsItsTransactionAndItsRollbackThenTheNextStatementReconnects) {
  const QByteArray name = "Zivora Pro - lost " + QByteArray::number(::getpid());
  PostgresExecutor session(withApplicationName(name));
  session.begin();
  const qint64 first = backendPid(session);
  terminate(first);
  const auto expectFailure = [](const std::function<void()>& statement) {
    try {
      statement();
      ADD_FAILURE() << "a statement of the lost transaction ran";
    } catch (const SqlError& error) {
      EXPECT_EQ(error.message(), QStringLiteral("The connection to the database was lost during a transaction."));
    }
  };
  expectFailure([&] { session.execute(QStringLiteral("SELECT 1")); });
  // Rolling back a transaction whose connection is gone fails at once; it opens nothing.
  expectFailure([&] { session.rollback(); });
  EXPECT_EQ(session.transactionDepth(), 0);
  EXPECT_EQ(sessionsNamed(name), 0) << "the rollback opened a new session";
  EXPECT_NE(backendPid(session), first);
  EXPECT_EQ(sessionsNamed(name), 1);
}

TEST(TillSession, AStatementTheServerCancelsDropsTheConnection) {
  PostgresTimeouts timeouts;
  timeouts.statement = 300ms;
  PostgresExecutor session(testing::testServerParams(), timeouts);
  const qint64 first = backendPid(session);
  try {
    session.execute(QStringLiteral("SELECT pg_sleep(3)"));
    ADD_FAILURE() << "the server did not cancel the statement";
  } catch (const SqlError& error) {
    EXPECT_EQ(error.engineCode(), QStringLiteral("57014"));
  }
  EXPECT_NE(backendPid(session), first);
}

TEST(TillSession, ARoundTripIsBoundedEvenWhenTheServerDoesNotCancel) {
  PostgresTimeouts timeouts;
  timeouts.statement = 400ms;
  timeouts.grace = 200ms;
  PostgresExecutor session(testing::testServerParams(), timeouts);
  session.execute(QStringLiteral("SET statement_timeout = 0"));
  const qint64 first = backendPid(session);
  QElapsedTimer timer;
  timer.start();
  EXPECT_THROW(session.execute(QStringLiteral("SELECT pg_sleep(5)")), SqlError);
  EXPECT_LT(timer.elapsed(), 3000);
  EXPECT_NE(backendPid(session), first);
}

TEST(TillSession, AServerThatNeverAnswersFailsWithinTheConnectBound) {
  // A socket that accepts connections into its backlog but never speaks: a hung server.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

  PostgresTimeouts timeouts;
  timeouts.connect = 1s;
  timeouts.grace = 500ms;
  const DbConfig config(QStringLiteral("127.0.0.1"), ntohs(address.sin_port), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"));
  auto session = createPostgresExecutor(config, QStringLiteral("Caisse 1"), timeouts);
  QElapsedTimer timer;
  timer.start();
  EXPECT_THROW(session->execute(QStringLiteral("SELECT 1")), SqlError);
  EXPECT_LT(timer.elapsed(), 2500);
  ::close(listener);
}

// An administrator drops the temporary schema of a till's session, and with it the function that the session's guarded
// writes call. A write outside a transaction, or a block whose writes reach the server in one trip, is sent again
// once the function is made again, and goes through or is refused by its guard as before; a block that had already
// sent a trip fails, writing nothing, and the next block finds the function again.
TEST(TillSession, AGuardFunctionThatAnAdministratorDroppedIsMadeAgain) {
  const test::ScratchDatabase scratch(testing::Engine::Postgres);
  const std::shared_ptr<SqlExecutor> till = scratch.connect();
  const std::shared_ptr<SqlExecutor> administrator = scratch.connect();
  till->execute(QStringLiteral("CREATE TABLE zt_counts (id integer PRIMARY KEY, n integer NOT NULL)"));
  till->execute(QStringLiteral("INSERT INTO zt_counts VALUES (1, 0)"));
  struct Refused {};
  // One more on the row, refused when there is no such row.
  const auto addOne = [&](qint64 id) {
    const SqlValue params[] = {id};
    till->send(QStringLiteral("UPDATE zt_counts SET n = n + 1 WHERE id = ?"), params, Guard{[] { throw Refused{}; }, {}});
  };
  const auto counted = [&] {
    qint64 n = -1;
    administrator->run(QStringLiteral("SELECT n FROM zt_counts WHERE id = 1"), {}, [&](const ResultRow& row) { n = row.integer(0); });
    return n;
  };
  const auto dropGuard = [&] {
    QString schema;
    till->run(QStringLiteral("SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema()"), {},
              [&](const ResultRow& row) { schema = row.text(0); });
    administrator->execute(QStringLiteral("DROP FUNCTION %1.zv_guard(boolean)").arg(schema));
  };
  enum class Outcome { Written, Refused, Failed };
  const struct {
    const char* what;
    std::function<void()> write;
    Outcome outcome;
    qint64 added;
  } cases[] = {
      {"a write outside a transaction", [&] { addOne(1); }, Outcome::Written, 1},
      {"a write outside a transaction that its guard refuses", [&] { addOne(2); }, Outcome::Refused, 0},
      {"a block sent in one trip", [&] { till->transaction([&] { addOne(1); addOne(1); }); }, Outcome::Written, 2},
      {"a block that its guard refuses",
       [&] { till->transaction([&] { addOne(1); addOne(2); }); }, Outcome::Refused, 0},
      {"a block that had sent a trip before its guarded write",
       [&] {
         till->transaction([&] {
           till->execute(QStringLiteral("SELECT 1"));
           addOne(1);
         });
       },
       Outcome::Failed, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dropGuard();
    const qint64 before = counted();
    Outcome outcome = Outcome::Written;
    try {
      c.write();
    } catch (const Refused&) {
      outcome = Outcome::Refused;
    } catch (const SqlError& error) {
      outcome = Outcome::Failed;
      EXPECT_EQ(error.engineCode(), QStringLiteral("42883")) << error.what();
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(counted(), before + c.added);
    EXPECT_EQ(till->transactionDepth(), 0);
    // Whatever came of it, the next block of the session finds the function.
    till->transaction([&] { addOne(1); });
    EXPECT_EQ(counted(), before + c.added + 1);
    EXPECT_THROW(addOne(2), Refused);
  }
}

// The messages of the C library and of libpq in the language of `locale` while it lives.
class MessagesIn {
 public:
  explicit MessagesIn(const char* locale)
      : previous_(std::setlocale(LC_MESSAGES, nullptr)), language_(qgetenv("LANGUAGE")) {
    qunsetenv("LANGUAGE");
    EXPECT_NE(std::setlocale(LC_MESSAGES, locale), nullptr) << locale << " is not installed";
  }
  ~MessagesIn() {
    std::setlocale(LC_MESSAGES, previous_.c_str());
    if (!language_.isNull()) qputenv("LANGUAGE", language_);
  }

 private:
  std::string previous_;
  QByteArray language_;
};

// A refused login keeps the server's code and its words, in whatever language libpq speaks, but never the line that
// names where in the server's source the refusal arose: it would stand on the till's screen.
TEST(TillSession, ARefusedLoginIsToldWithoutTheServersSourceLineInAnyLanguage) {
  static const QRegularExpression sourceLine(QStringLiteral("\\w\\.c ?: ?\\d"));
  // The test server asks this user, and this one only, for a password (scripts/pg-test-server.sh).
  PostgresConnectionParams params;
  for (const auto& [keyword, value] : testing::testServerParams()) {
    if (keyword != "user") params.emplace_back(keyword, value);
  }
  params.emplace_back("user", "zivora_password_check");
  params.emplace_back("password", "not-its-own");
  QStringList told;
  for (const char* locale : {"C.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(locale);
    const MessagesIn messages(locale);
    PostgresExecutor session(params);
    try {
      session.execute(QStringLiteral("SELECT 1"));
      ADD_FAILURE() << "the server took a wrong password";
    } catch (const SqlError& error) {
      EXPECT_EQ(error.engineCode(), QStringLiteral("28P01"));
      EXPECT_TRUE(error.message().contains(QStringLiteral("zivora_password_check"))) << error.what();
      EXPECT_FALSE(error.message().contains(sourceLine)) << error.what();
      told << error.message();
    }
  }
  ASSERT_EQ(told.size(), 2);
  EXPECT_NE(told[0], told[1]) << "libpq spoke one language only: the other was not tried";
}

TEST(TillSession, AClosedSessionRefusesEveryStatement) {
  PostgresExecutor session(testing::testServerParams());
  session.execute(QStringLiteral("SELECT 1"));
  session.close();
  try {
    session.execute(QStringLiteral("SELECT 1"));
    ADD_FAILURE() << "a closed session ran a statement";
  } catch (const SqlError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("The connection to the database is closed."));
  }
}

}  // namespace
}  // namespace zivora
