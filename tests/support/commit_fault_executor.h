// An executor over a real connection whose next COMMIT fails as a lost network makes it fail, and which can then stay out of reach.
#pragma once

#include <atomic>
#include <memory>

#include "core/database/database_service.h"
#include "core/database/sql_executor.h"

namespace zivora::test {

// Forwards every statement to a real connection. Once armed, its next COMMIT fails: before
// reaching the server, or after the server committed (the connection then drops, as when the
// network fails at that moment); optionally the look-up that follows fails too. Made unreachable,
// every statement fails as the engine fails when the database cannot be reached (a server where
// none listens, a file that cannot be opened), in the engine's own words, until it is reachable
// again.
class CommitFaultExecutor final : public SqlExecutor {
 public:
  enum class Fault { None, BeforeCommit, AfterCommit, AfterCommitAndCheck };

  explicit CommitFaultExecutor(std::shared_ptr<SqlExecutor> inner);
  // With `thenUnreachable`, the failed COMMIT leaves the server out of reach; a transaction it
  // did not commit is then rolled back on the server, as a lost connection makes it.
  void arm(Fault fault, bool thenUnreachable = false);
  // The database goes out of reach now, between two statements; on PostgreSQL the server ends the
  // session, as it does when it stops.
  void goOutOfReach();
  void reachAgain() { unreachable_ = false; }
  // The first line of what the engine's client says when it cannot reach the database, in the
  // language of the run's locale (libpq and the C library translate theirs).
  static QString outOfReachWords(SqlDialect dialect);
  SqlDialect dialect() const override { return inner_->dialect(); }
  void shareDroppedSessions(std::shared_ptr<DroppedSessions> sessions) override {
    inner_->shareDroppedSessions(std::move(sessions));
  }

 protected:
  qint64 runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) override;
  QString beginStatement() const override;
  void closeConnection() override { inner_->close(); }

 private:
  // On PostgreSQL the server ends the session, and the till lets its connection go.
  void dropConnection();

  std::shared_ptr<SqlExecutor> inner_;
  // The same engine pointed where no database can be reached.
  std::shared_ptr<SqlExecutor> nowhere_;
  std::atomic<Fault> fault_ = Fault::None;
  std::atomic<bool> thenUnreachable_ = false;
  std::atomic<bool> unreachable_ = false;
  std::atomic<bool> failNextSelect_ = false;
};

// A till's data-access service over a CommitFaultExecutor on the database the store names, opened
// (`executor` is then the one it uses); none when it does not open.
std::unique_ptr<DatabaseService> serviceWithCuts(LocalStore& store, std::shared_ptr<CommitFaultExecutor>& executor);

}  // namespace zivora::test
