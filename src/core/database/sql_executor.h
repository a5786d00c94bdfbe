#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "core/database/column_kind.h"
#include "core/database/result_row.h"
#include "core/database/sql_error.h"
#include "core/database/sql_value.h"

namespace zivora {

class DroppedSessions;

using RowCallback = std::function<void(const ResultRow&)>;

// What a write that must change a row answers when it changes none: `refuse` throws the caller's
// own refusal. `unless` (optional) is an SQL condition over the write's own numbered parameters
// ("?4") under which changing no row is no refusal. The engine decides it where the write runs:
// on PostgreSQL the server itself fails the write, so that a block sent whole stops there.
struct Guard {
  std::function<void()> refuse;
  QString unless;
};

// The one seam between the data-access layer and a database engine. Statements are written with
// "?" placeholders and bound parameters only. Every call is serialised on the connection, so the
// executor may be used from any thread; a transaction holds the connection for its thread until
// it ends. Nested transactions become savepoints.
class SqlExecutor {
 public:
  virtual ~SqlExecutor() = default;
  SqlExecutor(const SqlExecutor&) = delete;
  SqlExecutor& operator=(const SqlExecutor&) = delete;

  virtual SqlDialect dialect() const = 0;

  // Runs one statement, calling onRow for each result row; returns the number of rows changed.
  // Throws SqlError on failure (also kept as lastError()).
  qint64 run(const QString& sql, std::span<const SqlValue> params = {}, const RowCallback& onRow = {});
  qint64 execute(const QString& sql, std::initializer_list<SqlValue> params = {}) {
    return run(sql, std::span<const SqlValue>(params.begin(), params.size()));
  }
  // A write whose result the caller does not wait for. Inside the outermost transaction an engine
  // that can send several statements in one trip holds it back and sends it with the next
  // statement that needs an answer, or with the COMMIT; its failure (or its guard's refusal)
  // then surfaces there. Elsewhere it runs at once.
  void send(const QString& sql, std::span<const SqlValue> params = {}, const std::optional<Guard>& guard = {});
  // The same for an unguarded write whose rows (RETURNING) reach `onRow` when its trip comes back:
  // at the latest once the COMMIT returns. A trip sent once more may hand them over again.
  void sendReading(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow);

  void begin();
  void commit();
  void rollback();
  int transactionDepth() const { return depth_; }

  // Runs work inside a transaction: commits when it returns, rolls back and rethrows when it throws.
  template <typename Work>
  decltype(auto) transaction(Work&& work) {
    begin();
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        commit();
      } else {
        decltype(auto) result = work();
        commit();
        return result;
      }
    } catch (...) {
      rollbackQuietly();
      throw;
    }
  }

  // Runs work with this executor kept to the calling thread: the statements of other threads wait
  // until it returns.
  template <typename Work>
  decltype(auto) exclusively(Work&& work) {
    std::lock_guard lock(mutex_);
    return work();
  }

  // The last failure of this executor, empty message when none.
  SqlError lastError() const;
  // Closes the connection; waits for a statement or transaction running on another thread.
  void close();

  // Work that must run before the first statement of this executor (schema creation and
  // migrations). It runs at the first statement, on this executor; when it throws, that
  // statement fails with its error and the next statement runs it again.
  void setOpener(std::function<void(SqlExecutor&)> opener);
  // Whether the last run of that work failed (and has not succeeded since).
  bool openingFailed() const { return openingFailed_; }
  // Lets an engine whose dropped connections may still commit what was on its way to them list
  // them in `sessions`, shared with the executors opened before and after it on the same
  // database, and end those listed there before anything runs on a new connection. Given before
  // the first statement.
  virtual void shareDroppedSessions(std::shared_ptr<DroppedSessions> /*sessions*/) {}

 protected:
  SqlExecutor() = default;
  virtual qint64 runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) = 0;
  // Runs a write at once and decides its guard by its changed-row count; an engine that sends
  // blocks whole holds it back instead.
  virtual void sendStatement(const QString& sql, std::span<const SqlValue> params, const std::optional<Guard>& guard,
                             const RowCallback& onRow);
  // Opens the outermost transaction: BEGIN, then transactionStarted(). An engine may hold its
  // BEGIN back to send it with what follows.
  virtual void startTransaction();
  virtual QString beginStatement() const = 0;
  virtual void closeConnection() = 0;
  // Lets an engine note the start and end of an outermost transaction (the PostgreSQL session
  // refuses to reconnect while one is open).
  virtual void transactionStarted() {}
  virtual void transactionEnded() {}

 private:
  void rollbackQuietly() noexcept;
  void ensureOpened();
  qint64 runRecordingErrors(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow);
  void sendRecordingErrors(const QString& sql, std::span<const SqlValue> params, const std::optional<Guard>& guard,
                           const RowCallback& onRow);

  mutable std::recursive_mutex mutex_;
  int depth_ = 0;
  SqlError lastError_{QString()};
  std::function<void(SqlExecutor&)> opener_;
  bool opening_ = false;
  std::atomic<bool> openingFailed_{false};
};

}  // namespace zivora
