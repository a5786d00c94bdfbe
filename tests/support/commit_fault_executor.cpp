#include "support/commit_fault_executor.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "core/database/executor_factory.h"
#include "core/database/postgres_executor.h"
#include "core/database/sqlite_executor.h"
#include "support/scratch_database.h"

namespace zivora::test {

using namespace std::chrono_literals;

namespace {

SqlError unreachableServer() {
  return SqlError(QStringLiteral("could not connect to server"), QStringLiteral("08001"));
}

std::shared_ptr<SqlExecutor> nowhere(SqlDialect dialect) {
  if (dialect == SqlDialect::Postgres) {
    // Nothing listens there, and the refusal comes at once.
    return std::make_shared<PostgresExecutor>(PostgresConnectionParams{
        {"host", "127.0.0.1"}, {"port", "1"}, {"dbname", "zivora"}, {"connect_timeout", "2"}});
  }
  // A file below a device cannot be made, whoever asks.
  return std::make_shared<SqliteExecutor>(QStringLiteral("/dev/null/zivora.db"));
}

}  // namespace

CommitFaultExecutor::CommitFaultExecutor(std::shared_ptr<SqlExecutor> inner)
    : inner_(std::move(inner)), nowhere_(nowhere(inner_->dialect())) {}

QString CommitFaultExecutor::outOfReachWords(SqlDialect dialect) {
  try {
    nowhere(dialect)->execute(QStringLiteral("SELECT 1"));
  } catch (const SqlError& failure) {
    return failure.message().section(u'\n', 0, 0);
  }
  ADD_FAILURE() << "a database was reached where none can be";
  return QStringLiteral("(reached)");
}

void CommitFaultExecutor::arm(Fault fault, bool thenUnreachable) {
  thenUnreachable_ = thenUnreachable;
  fault_ = fault;
}

void CommitFaultExecutor::goOutOfReach() {
  dropConnection();
  unreachable_ = true;
}

qint64 CommitFaultExecutor::runStatement(const QString& sql, std::span<const SqlValue> params,
                                         const RowCallback& onRow) {
  if (unreachable_) return nowhere_->run(sql, params, onRow);
  if (sql.startsWith(QLatin1String("SELECT")) && failNextSelect_.exchange(false)) throw unreachableServer();
  if (sql == QLatin1String("COMMIT") && fault_ != Fault::None) {
    const Fault fault = fault_.exchange(Fault::None);
    if (fault != Fault::BeforeCommit) {
      inner_->run(sql, params, onRow);
      dropConnection();
      failNextSelect_ = fault == Fault::AfterCommitAndCheck;
    } else if (thenUnreachable_) {
      // The transaction dies with the connection.
      if (dialect() == SqlDialect::Postgres) {
        dropConnection();
      } else {
        inner_->run(QStringLiteral("ROLLBACK"));
      }
    }
    unreachable_ = thenUnreachable_.load();
    throw SqlError(QStringLiteral("server closed the connection unexpectedly"), QStringLiteral("08006"));
  }
  return inner_->run(sql, params, onRow);
}

QString CommitFaultExecutor::beginStatement() const {
  return dialect() == SqlDialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

void CommitFaultExecutor::dropConnection() {
  if (dialect() != SqlDialect::Postgres) return;
  qint64 pid = 0;
  inner_->run(QStringLiteral("SELECT pg_backend_pid()"), {}, [&](const ResultRow& row) { pid = row.integer(0); });
  PostgresExecutor admin(testing::testServerParams());
  admin.execute(QStringLiteral("SELECT pg_terminate_backend(?::int)"), {pid});
  for (bool alive = true; alive;) {
    alive = false;
    admin.run(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?::int"), std::vector<SqlValue>{pid},
              [&](const ResultRow&) { alive = true; });
    if (alive) std::this_thread::sleep_for(5ms);
  }
  // The till's next statement over its own connection finds its session ended and lets it go, so
  // that it connects anew once the server is in reach again. The statements that would find it out
  // here (the failed COMMIT, a look-up while out of reach) never reach that connection, so one is
  // sent now; whether it fails or already runs on a new connection. Otherwise the server's last
  // words could come to the till only as the answer to a later statement, the one that looks for
  // the taking once the server is back.
  try {
    inner_->run(QStringLiteral("SELECT 1"));
  } catch (const SqlError&) {
  }
}

std::unique_ptr<DatabaseService> serviceWithCuts(LocalStore& store, std::shared_ptr<CommitFaultExecutor>& executor) {
  auto cut = std::make_unique<DatabaseService>(store, [&executor](const LocalStore& local) {
    executor = std::make_shared<CommitFaultExecutor>(createExecutor(local));
    return executor;
  });
  if (cut->initDb() != std::nullopt) return nullptr;
  return cut;
}

}  // namespace zivora::test
