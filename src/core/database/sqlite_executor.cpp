#include "core/database/sqlite_executor.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "core/database/like_pattern.h"
#include "core/database/stored_forms.h"
#include "core/utils/search_fold.h"

namespace zivora {
namespace {

// The file holds the password hashes and the platform's token: readable and writable by its owner
// only. SQLite gives the -wal and -shm files it creates the permissions of the database file; those
// left by an earlier, wider file lose what they gave others.
void keepPrivate(const QString& path) {
  constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  QFile database(path);
  if (!database.exists()) {
    // Created empty, which SQLite reads as a new database; a failure is left to SQLite to report.
    database.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    return;
  }
  constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther | QFileDevice::ExeOther;
  for (const QString& name : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
    // Only what others may do is taken away: a file its owner made read-only stays read-only.
    const QFileDevice::Permissions now = QFile::exists(name) ? QFile::permissions(name) : QFileDevice::Permissions();
    if (now & others) QFile::setPermissions(name, now & ~others);
  }
}

class SqliteRow final : public ResultRow {
 public:
  explicit SqliteRow(sqlite3_stmt* statement)
      : statement_(statement),
        columnCount_(sqlite3_column_count(statement)),
        firstName_(columnCount_ > 0 ? sqlite3_column_name(statement, 0) : nullptr) {
    std::vector<QString> names;
    const int count = sqlite3_column_count(statement);
    names.reserve(count);
    for (int i = 0; i < count; ++i) names.push_back(QString::fromUtf8(sqlite3_column_name(statement, i)));
    setColumnNames(std::move(names));
  }

  // SQLite prepares a statement again after a schema change, which may change its columns; the
  // names (and the layouts worked out from them) are then rebuilt.
  bool stillDescribes(sqlite3_stmt* statement) const {
    return statement == statement_ && sqlite3_column_count(statement) == columnCount_ &&
           (columnCount_ == 0 || sqlite3_column_name(statement, 0) == firstName_);
  }

  bool isNull(int index) const override { return index < 0 || sqlite3_column_type(statement_, index) == SQLITE_NULL; }

  QString text(int index) const override {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    return QString::fromUtf8(data, sqlite3_column_bytes(statement_, index));
  }

  qint64 integer(int index) const override {
    switch (sqlite3_column_type(statement_, index)) {
      case SQLITE_INTEGER: return sqlite3_column_int64(statement_, index);
      case SQLITE_FLOAT: return static_cast<qint64>(std::trunc(sqlite3_column_double(statement_, index)));
      case SQLITE_TEXT: {
        bool ok = false;
        const qint64 value = text(index).toLongLong(&ok);
        if (ok) return value;
        break;
      }
      default: break;
    }
    throw SqlError(QStringLiteral("Column \"%1\" does not hold an integer").arg(columnName(index)));
  }

  double real(int index) const override {
    const int type = sqlite3_column_type(statement_, index);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_column_double(statement_, index);
    throw SqlError(QStringLiteral("Column \"%1\" does not hold a number").arg(columnName(index)));
  }

  bool boolean(int index) const override {
    switch (sqlite3_column_type(statement_, index)) {
      case SQLITE_INTEGER: return sqlite3_column_int64(statement_, index) != 0;
      case SQLITE_FLOAT: return sqlite3_column_double(statement_, index) != 0;
      default: return true;
    }
  }

 private:
  sqlite3_stmt* statement_;
  int columnCount_;
  const char* firstName_;
};

// The search fold as an SQL function: a text folded, anything else (NULL) as it came. A text of
// ASCII letters without capitals, the usual case, is given back without a copy.
void searchFold(sqlite3_context* context, int, sqlite3_value** arguments) {
  sqlite3_value* value = arguments[0];
  if (sqlite3_value_type(value) != SQLITE_TEXT) {
    sqlite3_result_value(context, value);
    return;
  }
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
  const int size = sqlite3_value_bytes(value);
  const bool untouched = std::none_of(bytes, bytes + size, [](char c) { return (c >= 'A' && c <= 'Z') || (c & 0x80); });
  if (untouched) {
    sqlite3_result_value(context, value);
    return;
  }
  const QByteArray folded = SearchFold::fold(QString::fromUtf8(bytes, size)).toUtf8();
  sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteExecutor::SqliteExecutor(QString path, int busyTimeoutMs) : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {}

SqliteExecutor::~SqliteExecutor() { release(); }

void SqliteExecutor::closeConnection() {
  closed_ = true;
  release();
}

void SqliteExecutor::release() {
  byAddress_.clear();
  rows_.clear();
  for (const auto& [text, statement] : statements_.entries()) sqlite3_finalize(statement);
  statements_.clear();
  if (db_) {
    // The file was moved or replaced: SQLite would leave its journal where the file was, for the
    // file now at the path, or the next one put there, to read as its own.
    if (movedAway()) emptyJournal();
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void SqliteExecutor::fail(int code) const {
  const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
  const int extended = db_ ? sqlite3_extended_errcode(db_) : code;
  throw SqlError(message, QString::number(extended));
}

void SqliteExecutor::open() {
  if (path_ != QLatin1String(":memory:")) {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    keepPrivate(path_);
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const auto refuse = [this](int code, const QString& message) {
    release();
    throw SqlError(QStringLiteral("Cannot open %1: %2").arg(path_, message), QString::number(code));
  };
  const int code = sqlite3_open_v2(path_.toUtf8().constData(), &db_, flags, nullptr);
  if (code != SQLITE_OK) refuse(code, db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code)));
  // SQLite falls back to reading a file it may not write; the till would then fail at its first sale.
  if (sqlite3_db_readonly(db_, "main") == 1) refuse(SQLITE_READONLY, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)));
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  sqlite3_extended_result_codes(db_, 1);
  const int folding = sqlite3_create_function_v2(db_, LikePattern::sqliteFoldFunction, 1,
                                                 SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                                 &searchFold, nullptr, nullptr, nullptr);
  if (folding != SQLITE_OK) refuse(folding, QString::fromUtf8(sqlite3_errmsg(db_)));
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
    char* error = nullptr;
    if (sqlite3_exec(db_, pragma, nullptr, nullptr, &error) != SQLITE_OK) {
      const QString message = QString::fromUtf8(error);
      sqlite3_free(error);
      release();
      throw SqlError(message);
    }
  }
}

sqlite3_stmt* SqliteExecutor::prepared(const QString& sql) {
  if (closed_) throw SqlError(QStringLiteral("The connection to the database is closed."), SqlError::connectionClosed);
  if (!db_) open();
  const auto known = byAddress_.constFind(sql.constData());
  if (known != byAddress_.constEnd() && known->text.size() == sql.size()) {
    statements_.touch(known->statement);
    return known->statement->second;
  }
  if (const std::optional<Statements::Handle> cached = statements_.find(sql)) {
    // Only a text that someone else also holds (a cached or literal statement) will come back
    // with the same address; a text built for this one call would just churn the table.
    if (!sql.isDetached()) {
      if (byAddress_.size() >= 512) byAddress_.clear();
      byAddress_.insert(sql.constData(), {sql, *cached});
    }
    return (*cached)->second;
  }
  const QByteArray utf8 = sql.toUtf8();
  sqlite3_stmt* statement = nullptr;
  const int code = sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
  if (code != SQLITE_OK) fail(code);
  if (const std::optional<Statements::Entry> evicted = statements_.insert(sql, statement)) {
    // Its address entries point at the evicted handle; they are cheap to find again.
    byAddress_.clear();
    rows_.erase(evicted->second);
    sqlite3_finalize(evicted->second);
  }
  return statement;
}

bool SqliteExecutor::movedAway() const {
  int moved = 0;
  // An engine that cannot tell (an in-memory database) answers other than SQLITE_OK.
  return db_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

bool SqliteExecutor::emptyJournal() {
  // Into the open file, wherever it now is, through the journal this connection has open: the
  // journal at the path, when it is this one, is left empty.
  return sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void SqliteExecutor::followPath() {
  if (!QFileInfo::exists(path_)) {
    throw SqlError(QStringLiteral("The database file %1 was moved or deleted while open").arg(path_),
                   QString::number(SQLITE_READONLY_DBMOVED));
  }
  // Another file is at the path, with this file's journal beside it unless it was moved along.
  if (!emptyJournal()) {
    throw SqlError(QStringLiteral("The database file %1 was replaced while open, and the journal of the file it "
                                  "replaced could not be emptied: %2")
                       .arg(path_, QString::fromUtf8(sqlite3_errmsg(db_))),
                   QString::number(SQLITE_READONLY_DBMOVED));
  }
  release();
}

// The row reader of a statement is kept with it, so that column names and the layouts of the
// records read from it are worked out once, not at every run.
ResultRow& SqliteExecutor::rowOf(sqlite3_stmt* statement) {
  std::unique_ptr<ResultRow>& row = rows_[statement];
  if (!row || !static_cast<SqliteRow&>(*row).stillDescribes(statement)) row = std::make_unique<SqliteRow>(statement);
  return *row;
}

qint64 SqliteExecutor::runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  sqlite3_stmt* statement = prepared(sql);
  // A transaction's BEGIN IMMEDIATE is such a write: its statements need no check of their own.
  if (transactionDepth() == 0 && !sqlite3_stmt_readonly(statement) && movedAway()) {
    followPath();
    statement = prepared(sql);
  }
  struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  } reset{statement};

  for (size_t i = 0; i < params.size(); ++i) {
    const SqlValue& value = params[i];
    const int index = static_cast<int>(i) + 1;
    int code = SQLITE_OK;
    if (value.isNull()) {
      code = sqlite3_bind_null(statement, index);
    } else {
      switch (value.kind()) {
        case ColumnKind::Text: {
          const QByteArray utf8 = value.text().toUtf8();
          code = sqlite3_bind_text64(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
          break;
        }
        case ColumnKind::Int: code = sqlite3_bind_int64(statement, index, value.integer()); break;
        case ColumnKind::Real: code = sqlite3_bind_double(statement, index, value.real()); break;
        case ColumnKind::Bool: code = sqlite3_bind_int64(statement, index, value.boolean() ? 1 : 0); break;
        case ColumnKind::DateTime: code = sqlite3_bind_int64(statement, index, storedSeconds(value.dateTime())); break;
      }
    }
    if (code != SQLITE_OK) fail(code);
  }

  // Looked up at the first row, once the step has prepared the statement again if it had to.
  ResultRow* row = nullptr;
  for (;;) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) break;
    if (code != SQLITE_ROW) fail(code);
    if (!onRow) continue;
    if (!row) row = &rowOf(statement);
    onRow(*row);
  }
  return sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes64(db_);
}

}  // namespace zivora
