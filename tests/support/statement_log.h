// An executor over a real connection that writes down every statement it sends, to tell what a write costs in round trips and which threads wait on the connection.
#pragma once

#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/database/sql_executor.h"

namespace zivora::test {

// Forwards every statement, transaction control included, to the real connection.
class StatementLog final : public SqlExecutor {
 public:
  explicit StatementLog(std::shared_ptr<SqlExecutor> inner) : inner_(std::move(inner)) {}
  SqlDialect dialect() const override { return inner_->dialect(); }
  void shareDroppedSessions(std::shared_ptr<DroppedSessions> sessions) override {
    inner_->shareDroppedSessions(std::move(sessions));
  }

  // Called after each statement with the text of every cell of its rows, on the thread that sent it: a test places
  // another till's write between two statements of the code under test. `inner` runs that write on this connection.
  using AfterEach = std::function<void(const QStringList& cells, SqlExecutor& inner)>;
  void setAfterEach(AfterEach hook);

  // The statements sent since the last clear, in order, and the threads that sent them.
  QStringList statements() const;
  std::vector<Qt::HANDLE> threads() const;
  void clear();

 protected:
  qint64 runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) override;
  QString beginStatement() const override;
  void closeConnection() override { inner_->close(); }

 private:
  std::shared_ptr<SqlExecutor> inner_;
  mutable std::mutex mutex_;
  QStringList statements_;
  std::vector<Qt::HANDLE> threads_;
  AfterEach afterEach_;
};

}  // namespace zivora::test
