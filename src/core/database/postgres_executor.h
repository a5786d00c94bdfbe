#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/database/dropped_sessions.h"
#include "core/database/lru_cache.h"
#include "core/database/postgres_timeouts.h"
#include "core/database/sql_executor.h"

struct pg_conn;
struct pg_result;
using Oid = unsigned int;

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
// Statements go in libpq's pipeline mode: one new to the connection sends its preparation with
// its execution, in the same trip. Inside the outermost transaction the BEGIN and every write
// sent with send() wait, and go to the server together with the next statement that needs an
// answer (or the COMMIT), their results read back in order: a locked block whose writes need no
// answer in the middle costs one trip. A guarded write is failed by the server itself (through a
// function of the session, SQLSTATE ZV001), which aborts what follows it before the COMMIT. That
// function lives in the session's temporary schema: found gone, it is made again and the trip
// sent once more when the trip holds all its transaction's work (or none is open); otherwise the
// transaction fails and the function is made again before the next one.
// A dropped connection's server process may still receive a block that the network held, and
// commit it after the till gave up on it: every new connection first ends the server processes of
// the connections dropped before it (by this executor, or by an earlier one of the till on the same
// database: DroppedSessions), and waits until they are gone, in its set-up trip. Until that is
// confirmed the new connection is refused, so that nothing (a look-up of what the lost block wrote
// above all) runs while such a block can still commit. A connection closed for good had nothing on
// its way.
class PostgresExecutor final : public SqlExecutor {
 public:
  static constexpr std::size_t kPreparedStatementLimit = 200;

  explicit PostgresExecutor(PostgresConnectionParams params, PostgresTimeouts timeouts = {});
  ~PostgresExecutor() override;

  SqlDialect dialect() const override { return SqlDialect::Postgres; }

  // Turns "?" placeholders (outside quotes and comments) into "$1", "$2", …, and "?7" into "$7".
  static QByteArray numberPlaceholders(const QString& sql);

  // The trips to the server so far (each a block of statements sent together and read back).
  qint64 roundTrips() const { return roundTrips_.load(); }

  void shareDroppedSessions(std::shared_ptr<DroppedSessions> sessions) override { dropped_ = std::move(sessions); }

 protected:
  // Closes for good: every later statement fails.
  void closeConnection() override;
  qint64 runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) override;
  QString beginStatement() const override { return QStringLiteral("BEGIN"); }
  void sendStatement(const QString& sql, std::span<const SqlValue> params, const std::optional<Guard>& guard,
                     const RowCallback& onRow) override;
  void startTransaction() override;
  void transactionEnded() override {
    inTransaction_ = false;
    serverTransaction_ = false;
    pending_.clear();
  }

 private:
  using Clock = std::chrono::steady_clock;

  // One statement ready to send: its text with numbered parameters, their types and values.
  struct Statement {
    QByteArray key;  // text + parameter types: the prepared statement's cache key
    QString text;  // with "?" placeholders
    std::vector<Oid> types;
    std::vector<QByteArray> texts;
    std::vector<bool> nulls;
    std::optional<Guard> guard;
    RowCallback onRow;  // of a statement held back whose rows its sender reads
    bool once = false;  // sent unnamed, never prepared (the session's own settings)
  };
  static Statement statementOf(const QString& sql, std::span<const SqlValue> params, const std::optional<Guard>& guard);
  // One of the session's own statements, sent as it is.
  static Statement sessionStatement(const char* sql);
  // Sends the held statements and `last` in one trip and reads their results in order; `onRow`
  // and the changed-row count are `last`'s, a held statement's rows go to its own onRow. The first failure is thrown (a guard's as its refusal).
  qint64 exchange(Statement last, const RowCallback& onRow);
  // The pipeline itself, on any connection (also the one being set up).
  qint64 pipeline(pg_conn* connection, std::vector<Statement>& statements, const RowCallback& onRow);

  pg_conn* liveConnection();
  pg_conn* connect();
  // Makes the guard function again, after ending the failed transaction on the server when one
  // is open there.
  void restoreGuard(pg_conn* connection, bool endingTransaction);
  // What a failure to make the guard function is told as: the privilege that the role lacks, in
  // French, when it may not create temporary objects in its database; otherwise the failure itself.
  std::exception_ptr guardRefusal(pg_conn* connection, const SqlError& failure);
  bool stillOpen();
  void dropConnection();
  // Waits for the result of what was sent, within the round-trip bound. On expiry or a
  // server-side cancellation the connection is dropped and the failure thrown.
  pg_result* awaitResult(pg_conn* connection);
  [[noreturn]] void failRoundTrip(pg_conn* connection, pg_result* result);
  // Deallocates on the server the statements that left the cache, once no transaction is open,
  // so that a failure there cannot abort one.
  void deallocateStale(pg_conn* connection);

  PostgresConnectionParams params_;
  QByteArray server_;  // the host, port and database that params_ lead to
  PostgresTimeouts timeouts_;
  pg_conn* connection_ = nullptr;
  std::optional<DroppedSessions::Process> process_;  // the current connection's
  std::shared_ptr<DroppedSessions> dropped_ = std::make_shared<DroppedSessions>();
  bool closed_ = false;
  bool inTransaction_ = false;
  bool serverTransaction_ = false;  // the transaction's BEGIN has reached the server
  std::vector<Statement> pending_;  // held back until the next statement that needs an answer
  bool guardLost_ = false;  // a guarded statement found the guard function gone
  std::atomic<qint64> roundTrips_{0};
  LruCache<QByteArray, QByteArray> prepared_{kPreparedStatementLimit};  // SQL + parameter types → name
  std::vector<QByteArray> stale_;  // names still prepared on the server, no longer in the cache
  int preparedCount_ = 0;
};

}  // namespace zivora
