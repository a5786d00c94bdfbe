// What the service tells about PostgreSQL servers: the tills connected to the same database, and
// whether a configuration connects.
#include <gtest/gtest.h>

#include <functional>

#include "core/database/app_database.h"
#include "core/database/executor_factory.h"
#include "support/printers.h"
#include "support/service_fixture.h"

namespace zivora {
namespace {

// A suite name of its own lets the instantiation below choose PostgreSQL alone.
class PostgresServiceTest : public test::ServiceTest {};

TEST_P(PostgresServiceTest, ConnectedStationsListsEveryTillOnceInOrder) {
  // The name has to be stored before the service connects, because the session carries it in its
  // application_name, as the query below shows.
  store().setValue(QStringLiteral("cash_station_name"), QStringLiteral("Caisse 2"));
  ASSERT_EQ(service().initDb(), std::nullopt);
  service().getSetting(QStringLiteral("shop_name"));  // connects this till
  // The vector keeps both connections open while the stations are listed. Three sessions then
  // carry two names: "Caisse 1" must appear once, and before "Caisse 2", although it connected
  // later.
  std::vector<std::shared_ptr<SqlExecutor>> others;
  for (int i = 0; i < 2; ++i) {
    others.push_back(createPostgresExecutor(postgres().config(), QStringLiteral("Caisse 1")));
    others.back()->execute(QStringLiteral("SELECT 1"));
  }

  EXPECT_EQ(service().connectedStations(), (QStringList{QStringLiteral("Caisse 1"), QStringLiteral("Caisse 2")}));

  // A separate connection asks the server directly. pg_stat_activity covers all databases of the
  // server, hence the condition on datname. One row means that this till holds a single session
  // under its name.
  QStringList ownSession;
  PostgresExecutor(testing::testServerParams())
      .run(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE datname = ? AND application_name = ?"),
           std::vector<SqlValue>{postgres().config().database(), QStringLiteral("Zivora Pro - Caisse 2")},
           [&](const ResultRow& row) { ownSession << row.text(0); });
  EXPECT_EQ(ownSession, QStringList{QStringLiteral("Zivora Pro - Caisse 2")});
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresServiceTest, ::testing::Values(testing::Engine::Postgres), testing::engineName);

// A change made to the test server's configuration, and a text the failure must contain (none
// when the connection must succeed).
struct ConnectionCase {
  const char* name;
  std::function<DbConfig(const DbConfig&)> change;
  std::optional<QString> failureContains;
};

TEST(ConnectionTest, ConnectsWithTheConfigurationOrGivesTheClientsError) {
  const test::ScratchDatabase database(testing::Engine::Postgres);
  // Each failing case changes one field of a configuration that works, so the expected text can be
  // traced to that field. For the closed port only the address is looked for, so the test server
  // has to be reached at 127.0.0.1.
  const ConnectionCase cases[] = {
      {"the test server", [](const DbConfig& c) { return c; }, std::nullopt},
      {"an unknown role",
       [](const DbConfig& c) { return DbConfig(c.host(), c.port(), c.database(), QStringLiteral("nobody_here"), c.password()); },
       QStringLiteral("role \"nobody_here\" does not exist")},
      {"an unknown database",
       [](const DbConfig& c) { return DbConfig(c.host(), c.port(), QStringLiteral("no_such_db"), c.username(), c.password()); },
       QStringLiteral("database \"no_such_db\" does not exist")},
      {"a closed port",
       [](const DbConfig& c) { return DbConfig(c.host(), 1, c.database(), c.username(), c.password()); },
       QStringLiteral("127.0.0.1")},
  };
  for (const ConnectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QString> failure = DatabaseService::testPgConnection(c.change(database.config()));
    // The service reports success as no text at all, so the two outcomes need different checks.
    // The ASSERT in the other branch must come before the failure is dereferenced.
    if (!c.failureContains) {
      EXPECT_EQ(failure, std::nullopt);
    } else {
      ASSERT_TRUE(failure);
      EXPECT_TRUE(failure->contains(*c.failureContains)) << failure->toStdString();
    }
  }
}

}  // namespace
}  // namespace zivora
