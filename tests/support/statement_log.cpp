#include "support/statement_log.h"

namespace zivora::test {

QStringList StatementLog::statements() const {
  std::lock_guard lock(mutex_);
  return statements_;
}

void StatementLog::clear() {
  std::lock_guard lock(mutex_);
  statements_.clear();
}

qint64 StatementLog::runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  {
    std::lock_guard lock(mutex_);
    statements_ << sql;
  }
  return inner_->run(sql, params, onRow);
}

QString StatementLog::beginStatement() const {
  return dialect() == SqlDialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

}  // namespace zivora::test
