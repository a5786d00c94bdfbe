/*
 * Each statement is noted with its sending thread before it goes to the wrapped connection, so one
 * that fails is logged too. A single mutex guards both lists and the hook.
 */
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

void StatementLog::setAfterEach(AfterEach hook) {
  std::lock_guard lock(mutex_);
  afterEach_ = std::move(hook);
}

qint64 StatementLog::runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  // Copied under the lock but called after its release, so the hook may itself call statements()
  // or clear() without deadlock. Statements it runs on the inner connection bypass this log.
  AfterEach hook;
  {
    std::lock_guard lock(mutex_);
    statements_ << sql;
    threads_.push_back(QThread::currentThreadId());
    hook = afterEach_;
  }
  if (!hook) return inner_->run(sql, params, onRow);
  QStringList cells;
  const qint64 changed = inner_->run(sql, params, [&](const ResultRow& row) {
    for (int i = 0; i < row.columnCount(); ++i) cells << (row.isNull(i) ? QString() : row.text(i));
    if (onRow) onRow(row);
  });
  hook(cells, *inner_);
  return changed;
}

QString StatementLog::beginStatement() const {
  return dialect() == SqlDialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

}  // namespace zivora::test
