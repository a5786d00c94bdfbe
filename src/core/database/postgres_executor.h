#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <utility>
#include <vector>

#include "core/database/lru_cache.h"
#include "core/database/postgres_timeouts.h"
#include "core/database/sql_executor.h"

struct pg_conn;
struct pg_result;

namespace zivora {

// Connection keywords for libpq ("host", "port", "dbname", "user", "password", "application_name", …).
using PostgresConnectionParams = std::vector<std::pair<QByteArray, QByteArray>>;

// SqlExecutor over libpq, owning the till's one server session. It connects at the first
// statement (bounded by the connect time-out plus grace), sets the server's statement and
// idle-in-transaction time-outs on every new connection, bounds every round trip, and drops a
// connection that hangs or whose statement the server cancelled. A connection lost outside a
// transaction is replaced at the next statement; inside one, the statement fails instead of
// silently going on over a new connection. Prepared statements are kept per connection and never
// move to a newer one; the session keeps at most kPreparedStatementLimit of them, deallocating on
// the server the one least recently used.
class PostgresExecutor final : public SqlExecutor {
 public:
  static constexpr std::size_t kPreparedStatementLimit = 200;

  explicit PostgresExecutor(PostgresConnectionParams params, PostgresTimeouts timeouts = {});
  ~PostgresExecutor() override;

  SqlDialect dialect() const override { return SqlDialect::Postgres; }

  // Turns "?" placeholders (outside quotes and comments) into "$1", "$2", …, and "?7" into "$7".
  static QByteArray numberPlaceholders(const QString& sql);

 protected:
  // Closes for good: every later statement fails.
  void closeConnection() override;
  qint64 runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) override;
  QString beginStatement() const override { return QStringLiteral("BEGIN"); }
  void transactionStarted() override { inTransaction_ = true; }
  void transactionEnded() override { inTransaction_ = false; }

 private:
  using Clock = std::chrono::steady_clock;

  pg_conn* liveConnection();
  pg_conn* connect();
  bool stillOpen();
  void dropConnection();
  // Waits for the result of what was sent, within the round-trip bound. On expiry or a
  // server-side cancellation the connection is dropped and the failure thrown.
  pg_result* awaitResult(pg_conn* connection);
  [[noreturn]] void failRoundTrip(pg_conn* connection, pg_result* result);
  void runSessionSetting(pg_conn* connection, const QByteArray& sql);
  // Deallocates on the server the statements that left the cache, once no transaction is open,
  // so that a failure there cannot abort one.
  void deallocateStale(pg_conn* connection);

  PostgresConnectionParams params_;
  PostgresTimeouts timeouts_;
  pg_conn* connection_ = nullptr;
  bool closed_ = false;
  bool inTransaction_ = false;
  LruCache<QByteArray, QByteArray> prepared_{kPreparedStatementLimit};  // SQL + parameter types → name
  std::vector<QByteArray> stale_;  // names still prepared on the server, no longer in the cache
  int preparedCount_ = 0;
};

}  // namespace zivora
