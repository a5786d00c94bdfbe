// An executor over a real connection that writes down every statement it sends, to tell what a write costs in round trips and which threads wait on the connection.
#pragma once

#include <QStringList>
#include <QThread>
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
};

}  // namespace zivora::test
