#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <unordered_map>

#include "core/database/lru_cache.h"
#include "core/database/sql_executor.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zivora {

// SqlExecutor over a SQLite file: opened at the first statement, WAL journal, synchronous=FULL
// so that a confirmed write survives a power cut, a busy time-out for other processes, and
// prepared statements cached per SQL text and reused, at most kStatementLimit of them (the least
// recently used is finalised first). A file that cannot be written fails the opening. Once
// closed, it refuses every statement rather than open its file again.
// A write (a transaction, or a writing statement outside one) first checks that the path still
// names the open file: writes into a file moved or deleted under the program would be told stored
// and found in no file. With nothing at the path the write fails as out of reach; a file put back
// there is opened in its place. The file moved away takes what its journal holds before it is
// closed, so that no journal of it is left at the path to be read over the other file.
class SqliteExecutor final : public SqlExecutor {
 public:
  static constexpr std::size_t kStatementLimit = 200;

  explicit SqliteExecutor(QString path, int busyTimeoutMs = 5000);
  ~SqliteExecutor() override;

  SqlDialect dialect() const override { return SqlDialect::Sqlite; }
  const QString& path() const { return path_; }

 protected:
  void closeConnection() override;
  qint64 runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) override;
  QString beginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }

 private:
  using Statements = LruCache<QString, sqlite3_stmt*>;

  void open();
  // Finalises the statements and closes the file; the next statement opens it again.
  void release();
  sqlite3_stmt* prepared(const QString& sql);
  // Whether the open file is no longer the one its path names (moved, deleted or replaced).
  bool movedAway() const;
  // Writes what the journal holds into the open file and empties the journal; false when it
  // could not (another process still reading it).
  bool emptyJournal();
  // Opens the file at the path in place of the one moved away; fails as out of reach when there
  // is none, or when the journal of the one moved away could not be emptied.
  void followPath();
  [[noreturn]] void fail(int code) const;

  QString path_;
  int busyTimeoutMs_;
  sqlite3* db_ = nullptr;
  bool closed_ = false;
  ResultRow& rowOf(sqlite3_stmt* statement);

  Statements statements_{kStatementLimit};
  std::unordered_map<sqlite3_stmt*, std::unique_ptr<ResultRow>> rows_;
  // Statement texts that the data-access layer reuses as the same shared string, found by the
  // address of their characters without hashing the text. Each entry keeps its string alive, so
  // an address cannot be reused by another text while it is listed.
  struct KnownText {
    QString text;
    Statements::Handle statement;
  };
  QHash<const QChar*, KnownText> byAddress_;
};

}  // namespace zivora
