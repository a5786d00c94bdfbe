#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

#include "core/database/sql_executor.h"

struct pg_conn;

namespace zivora {

// Connection keywords for libpq ("host", "port", "dbname", "user", "password", "application_name", …).
using PostgresConnectionParams = std::vector<std::pair<QByteArray, QByteArray>>;

// SqlExecutor over libpq: connects at the first statement, sends typed parameters, keeps one
// prepared statement per SQL text and parameter types on the live connection, and reports the
// SQLSTATE with every server error. A connection lost outside a transaction is replaced at the
// next statement; inside a transaction the statement fails instead of silently going on over a
// new connection.
class PostgresExecutor final : public SqlExecutor {
 public:
  explicit PostgresExecutor(PostgresConnectionParams params);
  ~PostgresExecutor() override;

  SqlDialect dialect() const override { return SqlDialect::Postgres; }
  void close() override;

  // Turns "?" placeholders (outside quotes and comments) into "$1", "$2", …
  static QByteArray numberPlaceholders(const QString& sql);

 protected:
  qint64 runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) override;
  QString beginStatement() const override { return QStringLiteral("BEGIN"); }
  void transactionStarted() override { inTransaction_ = true; }
  void transactionEnded() override { inTransaction_ = false; }

 private:
  pg_conn* liveConnection();
  void dropConnection();

  PostgresConnectionParams params_;
  pg_conn* connection_ = nullptr;
  bool closed_ = false;
  bool inTransaction_ = false;
  QHash<QByteArray, QByteArray> preparedNames_;  // SQL + parameter types → statement name
};

}  // namespace zivora
