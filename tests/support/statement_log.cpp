#include "support/statement_log.h"

namespace zivora::test {

QStringList StatementLog::statements() const {
  std::lock_guard lock(mutex_);
  return statements_;
}

std::vector<Qt::HANDLE> StatementLog::threads() const {
  std::lock_guard lock(mutex_);
  return threads_;
}

void StatementLog::clear() {
  std::lock_guard lock(mutex_);
  statements_.clear();
  threads_.clear();
}

qint64 StatementLog::runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  {
    std::lock_guard lock(mutex_);
    statements_ << sql;
    threads_.push_back(QThread::currentThreadId());
  }
  return inner_->run(sql, params, onRow);
}

QString StatementLog::beginStatement() const {
  return dialect() == SqlDialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

}  // namespace zivora::test
