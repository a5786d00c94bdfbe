/*
 * Serialises statements, transactions and the one-time opening work on a single recursive mutex,
 * and leaves the engine's part to virtual methods. A statement takes the lock, runs the opener if
 * it is still pending, then reaches runStatement or sendStatement; an SqlError on the way is kept
 * as the last error and rethrown. begin takes the lock once more and keeps it, so each successful
 * begin needs a commit that succeeds or a rollback to give it back.
 */
#include "core/database/sql_executor.h"

#include <QRegularExpression>
#include <algorithm>

namespace zivora {

namespace {
const QRegularExpression kNumberedParameter(QStringLiteral("\\?(\\d+)"));
}  // namespace

qint64 SqlExecutor::runRecordingErrors(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  try {
    return runStatement(sql, params, onRow);
  } catch (const SqlError& error) {
    lastError_ = error;
    throw;
  }
}

void SqlExecutor::setOpener(std::function<void(SqlExecutor&)> opener) {
  std::lock_guard lock(mutex_);
  opener_ = std::move(opener);
}

void SqlExecutor::ensureOpened() {
  // The opener runs its own statements through this executor and so comes back here: `opening_`
  // lets them pass instead of starting it again.
  if (!opener_ || opening_) return;
  opening_ = true;
  try {
    opener_(*this);
  } catch (const SqlError& error) {
    opening_ = false;
    openingFailed_ = true;
    lastError_ = error;
    throw;
  } catch (...) {
    opening_ = false;
    openingFailed_ = true;
    throw;
  }
  opening_ = false;
  openingFailed_ = false;
  // Dropped only after success, so that a failed opening is tried again by the next statement.
  opener_ = nullptr;
}

qint64 SqlExecutor::run(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  std::lock_guard lock(mutex_);
  ensureOpened();
  return runRecordingErrors(sql, params, onRow);
}

void SqlExecutor::send(const QString& sql, std::span<const SqlValue> params, const std::optional<Guard>& guard) {
  sendRecordingErrors(sql, params, guard, {});
}

void SqlExecutor::sendReading(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  sendRecordingErrors(sql, params, std::nullopt, onRow);
}

void SqlExecutor::sendRecordingErrors(const QString& sql, std::span<const SqlValue> params,
                                      const std::optional<Guard>& guard, const RowCallback& onRow) {
  std::lock_guard lock(mutex_);
  ensureOpened();
  try {
    sendStatement(sql, params, guard, onRow);
  } catch (const SqlError& error) {
    lastError_ = error;
    throw;
  }
}

void SqlExecutor::sendStatement(const QString& sql, std::span<const SqlValue> params, const std::optional<Guard>& guard,
                                const RowCallback& onRow) {
  if (runStatement(sql, params, onRow) > 0 || !guard) return;
  bool excused = false;
  if (!guard->unless.isEmpty()) {
    // The condition binds the parameters up to the highest it names.
    qsizetype named = 0;
    for (const QRegularExpressionMatch& number : kNumberedParameter.globalMatch(guard->unless)) {
      named = std::max(named, qsizetype(number.captured(1).toInt()));
    }
    // Only the parameters up to the highest number are passed, since SQLite refuses to bind one
    // the statement lacks: a condition naming ?2 and ?4 in a write of six gets the first four.
    runStatement(QStringLiteral("SELECT 1 WHERE ") + guard->unless, params.first(std::min(named, qsizetype(params.size()))),
                 [&](const ResultRow&) { excused = true; });
  }
  if (!excused) guard->refuse();
}

void SqlExecutor::startTransaction() {
  runStatement(beginStatement(), {}, {});
  transactionStarted();
}

void SqlExecutor::begin() {
  mutex_.lock();  // held until the matching commit or rollback
  try {
    ensureOpened();
    if (depth_ == 0) {
      try {
        startTransaction();
      } catch (const SqlError& error) {
        lastError_ = error;
        throw;
      }
    } else {
      // Named after the depth before it grows: the second begin finds depth 1 and sets zv_sp1,
      // which commit or rollback at depth 2 finds again as depth - 1.
      runRecordingErrors(QStringLiteral("SAVEPOINT zv_sp%1").arg(depth_), {}, {});
    }
    ++depth_;
  } catch (...) {
    // A begin that failed has no matching commit or rollback, so its lock is given back here.
    mutex_.unlock();
    throw;
  }
}

void SqlExecutor::commit() {
  std::lock_guard lock(mutex_);
  if (depth_ == 0) throw SqlError(QStringLiteral("No transaction to commit"));
  // Gives back the lock taken by begin, besides the one this call holds. It is created only once
  // the statement got through: after a failure the depth and the lock stay for the rollback to
  // undo.
  struct Release {
    SqlExecutor* self;
    ~Release() { self->mutex_.unlock(); }
  };
  if (depth_ > 1) {
    runRecordingErrors(QStringLiteral("RELEASE SAVEPOINT zv_sp%1").arg(depth_ - 1), {}, {});
    --depth_;
    Release release{this};
    return;
  }
  // A failed COMMIT leaves the transaction open: the caller rolls it back.
  runRecordingErrors(QStringLiteral("COMMIT"), {}, {});
  depth_ = 0;
  transactionEnded();
  Release release{this};
}

void SqlExecutor::rollback() {
  std::lock_guard lock(mutex_);
  if (depth_ == 0) throw SqlError(QStringLiteral("No transaction to roll back"));
  struct Release {
    SqlExecutor* self;
    // Unlike in commit, created before anything runs, so begin's lock is given back even when the
    // rollback throws.
    ~Release() { self->mutex_.unlock(); }
  } release{this};
  if (depth_ > 1) {
    --depth_;
    const QString name = QStringLiteral("zv_sp%1").arg(depth_);
    runRecordingErrors(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, {}, {});
    // ROLLBACK TO undoes the work but leaves the savepoint set; releasing it removes it as well.
    runRecordingErrors(QStringLiteral("RELEASE SAVEPOINT ") + name, {}, {});
    return;
  }
  // The transaction ends whether or not ROLLBACK gets through, but only after it was tried: on a
  // lost connection it must fail there and then, not open a new connection to roll back nothing.
  struct End {
    SqlExecutor* self;
    ~End() {
      self->depth_ = 0;
      self->transactionEnded();
    }
  } end{this};
  runRecordingErrors(QStringLiteral("ROLLBACK"), {}, {});
}

// Swallows the rollback's own failure so that transaction() rethrows the error that ended the
// work.
void SqlExecutor::rollbackQuietly() noexcept {
  try {
    rollback();
  } catch (...) {
  }
}

void SqlExecutor::close() {
  std::lock_guard lock(mutex_);
  closeConnection();
}

SqlError SqlExecutor::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

}  // namespace zivora
