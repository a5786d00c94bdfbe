// Filling a benchmark's database fast on either engine, the hand-written side's connections, the plans the engine
// makes, and the median ratios.
#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/database/postgres_executor.h"
#include "core/database/schema/column_map.h"
#include "core/database/stored_forms.h"
#include "postgres_bench_database.h"
#include "ratio_reporter.h"

namespace zivora::bench {

[[noreturn]] inline void die(const char* program, const QString& message) {
  std::fprintf(stderr, "%s: %s\n", program, qPrintable(message));
  std::exit(1);
}

// Reproducible noise: the same index and salt give the same 64 bits in every run (splitmix64).
inline quint64 noise(quint64 index, quint64 salt) {
  quint64 z = index * 0x9E3779B97F4A7C15ull + salt * 0xD1B54A32D192ED03ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

using RowSink = std::function<void(const ColumnMap&)>;

// One table and the rows to fill it with, each row with the same columns.
struct TableFill {
  const char* table;
  std::function<void(const RowSink&)> rows;
};

inline QByteArray columnList(const ColumnMap& row) {
  QByteArrayList names;
  for (const auto& entry : row.entries()) names << '"' + QByteArray(entry.column->sqlName) + '"';
  return names.join(", ");
}

inline void bindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (value.isNull()) {
    sqlite3_bind_null(statement, index);
    return;
  }
  switch (value.kind()) {
    case ColumnKind::Text: {
      const QByteArray text = value.text().toUtf8();
      sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case ColumnKind::Int: sqlite3_bind_int64(statement, index, value.integer()); break;
    case ColumnKind::Real: sqlite3_bind_double(statement, index, value.real()); break;
    case ColumnKind::Bool: sqlite3_bind_int64(statement, index, value.boolean() ? 1 : 0); break;
    case ColumnKind::DateTime: sqlite3_bind_int64(statement, index, storedSeconds(value.dateTime())); break;
  }
}

inline void sqliteExec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) die("fill", QString::fromUtf8(sqlite3_errmsg(db)));
}

// Fills the database in one transaction of multi-row INSERTs of `batchRows` rows (a table's last
// rows in a shorter one), on a connection of its own whose large page cache serves the fill only.
inline void fillSqlite(const QString& path, const std::vector<TableFill>& tables, int batchRows) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqliteExec(db, "PRAGMA cache_size = -1048576; BEGIN IMMEDIATE");
  for (const TableFill& fill : tables) {
    std::vector<ColumnMap> batch;
    const auto flush = [&] {
      if (batch.empty()) return;
      const ColumnMap& first = batch.front();
      const QByteArray values = "(" + QByteArray("?, ").repeated(qsizetype(first.size()) - 1) + "?)";
      const QByteArray sql = "INSERT INTO \"" + QByteArray(fill.table) + "\" (" + columnList(first) + ") VALUES " +
                             QByteArrayList(qsizetype(batch.size()), values).join(", ");
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        die("fill", QString::fromUtf8(sqlite3_errmsg(db)));
      int index = 0;
      for (const ColumnMap& row : batch) {
        for (const auto& entry : row.entries()) bindValue(statement, ++index, entry.value);
      }
      if (sqlite3_step(statement) != SQLITE_DONE) die("fill", QString::fromUtf8(sqlite3_errmsg(db)));
      sqlite3_finalize(statement);
      batch.clear();
    };
    fill.rows([&](const ColumnMap& row) {
      batch.push_back(row);
      if (int(batch.size()) == batchRows) flush();
    });
    flush();
  }
  sqliteExec(db, "COMMIT");
  sqlite3_close(db);
}

inline void appendCopyField(QByteArray& out, const SqlValue& value) {
  if (value.isNull()) {
    out += "\\N";
    return;
  }
  switch (value.kind()) {
    case ColumnKind::Text:
      for (const char c : value.text().toUtf8()) {
        if (c == '\\' || c == '\t' || c == '\n' || c == '\r') out += '\\';
        out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c;
      }
      break;
    case ColumnKind::Int: out += QByteArray::number(value.integer()); break;
    case ColumnKind::Real: out += QByteArray::number(value.real(), 'g', 17); break;
    case ColumnKind::Bool: out += value.boolean() ? 't' : 'f'; break;
    case ColumnKind::DateTime: out += QByteArray::number(storedSeconds(value.dateTime())); break;
  }
}

inline PGresult* expectStatus(PGconn* connection, PGresult* result, ExecStatusType status) {
  if (PQresultStatus(result) != status) die("postgres", QString::fromUtf8(PQerrorMessage(connection)));
  return result;
}

inline void postgresCommand(PGconn* connection, const QByteArray& sql) {
  PQclear(expectStatus(connection, PQexec(connection, sql.constData()), PGRES_COMMAND_OK));
}

// Fills the database with COPY in one transaction, then vacuums and analyses the tables as
// autovacuum does for a database that has settled, so that the plans and the first reads are
// those of a till in service.
inline void fillPostgres(const PostgresConnectionParams& params, const std::vector<TableFill>& tables) {
  PGconn* connection = connectRaw(params);
  postgresCommand(connection, "BEGIN");
  QByteArrayList names;
  for (const TableFill& fill : tables) {
    names << fill.table;
    QByteArray buffer;
    bool copying = false;
    fill.rows([&](const ColumnMap& row) {
      if (!copying) {
        const QByteArray copy = "COPY \"" + QByteArray(fill.table) + "\" (" + columnList(row) + ") FROM STDIN";
        PQclear(expectStatus(connection, PQexec(connection, copy.constData()), PGRES_COPY_IN));
        copying = true;
      }
      for (const auto& entry : row.entries()) {
        appendCopyField(buffer, entry.value);
        buffer += '\t';
      }
      buffer.back() = '\n';
      if (buffer.size() < (1 << 20)) return;
      PQputCopyData(connection, buffer.constData(), int(buffer.size()));
      buffer.resize(0);
    });
    PQputCopyData(connection, buffer.constData(), int(buffer.size()));
    PQputCopyEnd(connection, nullptr);
    PQclear(expectStatus(connection, PQgetResult(connection), PGRES_COMMAND_OK));
  }
  postgresCommand(connection, "COMMIT");
  postgresCommand(connection, "VACUUM ANALYZE " + names.join(", "));
  PQfinish(connection);
}

struct Plan {
  QStringList lines;
  bool scans = false;
};

// SQLite chooses its plan without the parameters' values.
inline Plan sqlitePlan(sqlite3* db, const QByteArray& sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).constData(), -1, &statement, nullptr);
  Plan plan;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    plan.lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    plan.scans |= plan.lines.back().startsWith(QLatin1String("SCAN "));
  }
  sqlite3_finalize(statement);
  return plan;
}

// A prepared statement runs with a plan made for its values at first and may move to a generic
// plan after five runs: both must use an index. `literals` are the parameters written as SQL.
inline Plan postgresPlan(PGconn* connection, const QString& sql, const QByteArrayList& literals) {
  Plan plan;
  for (const char* mode : {"custom", "generic"}) {
    postgresCommand(connection, "SET plan_cache_mode = force_" + QByteArray(mode) + "_plan");
    postgresCommand(connection, "PREPARE zv_plan AS " + PostgresExecutor::numberPlaceholders(sql));
    const QByteArray explain = "EXPLAIN (COSTS OFF) EXECUTE zv_plan(" + literals.join(", ") + ")";
    PGresult* result = expectStatus(connection, PQexec(connection, explain.constData()), PGRES_TUPLES_OK);
    for (int row = 0; row < PQntuples(result); ++row) {
      plan.lines << QStringLiteral("(%1) %2").arg(QLatin1String(mode), QString::fromUtf8(PQgetvalue(result, row, 0)));
      plan.scans |= plan.lines.back().contains(QLatin1String("Seq Scan"));
    }
    PQclear(result);
    postgresCommand(connection, "DEALLOCATE zv_plan");
  }
  postgresCommand(connection, "RESET plan_cache_mode");
  return plan;
}

// A parameter of a hand-written query, bound as the program binds it: int8 or text.
using Param = std::variant<qint64, QByteArray>;

// The cells of the current row, read by position.
struct SqliteCells {
  sqlite3_stmt* s;
  int columns() const { return sqlite3_column_count(s); }
  bool isNull(int i) const { return sqlite3_column_type(s, i) == SQLITE_NULL; }
  QString text(int i) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
  }
  qint64 integer(int i) const { return sqlite3_column_int64(s, i); }
  double real(int i) const { return sqlite3_column_double(s, i); }
  bool boolean(int i) const { return sqlite3_column_int64(s, i) != 0; }
};

struct PostgresCells {
  const PGresult* result;
  int row;
  int columns() const { return PQnfields(result); }
  bool isNull(int i) const { return PQgetisnull(result, row, i); }
  QString text(int i) const { return QString::fromUtf8(PQgetvalue(result, row, i), PQgetlength(result, row, i)); }
  qint64 integer(int i) const { return std::strtoll(PQgetvalue(result, row, i), nullptr, 10); }
  double real(int i) const { return std::strtod(PQgetvalue(result, row, i), nullptr); }
  bool boolean(int i) const { return *PQgetvalue(result, row, i) == 't'; }
};

// A connection of its own without sqlite3's locking, as the program's, keeping each statement
// prepared.
class SqliteConnection {
 public:
  explicit SqliteConnection(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  ~SqliteConnection() {
    for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Hands each row of the statement run with these parameters to `take(const SqliteCells&)`.
  template <typename Take>
  void run(const char* sql, const std::vector<Param>& params, Take&& take) {
    sqlite3_stmt*& statement = statements_[sql];
    if (!statement && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
      die("sqlite", QString::fromUtf8(sqlite3_errmsg(db_)));
    int index = 0;
    for (const Param& param : params) {
      ++index;
      if (const auto* number = std::get_if<qint64>(&param)) {
        sqlite3_bind_int64(statement, index, *number);
      } else {
        const QByteArray& text = std::get<QByteArray>(param);
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_STATIC);
      }
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) take(SqliteCells{statement});
    if (code != SQLITE_DONE) die("sqlite", QString::fromUtf8(sqlite3_errmsg(db_)));
    sqlite3_reset(statement);
  }

  Plan plan(const char* sql, const std::vector<Param>&) const { return sqlitePlan(db_, sql); }

 private:
  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

class PostgresConnection {
 public:
  explicit PostgresConnection(const PostgresConnectionParams& params) : connection_(connectRaw(params)) {}
  ~PostgresConnection() { PQfinish(connection_); }
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Hands each row to `take(const PostgresCells&)`. Each text is prepared once, with the parameter
  // types the program gives (int8, text).
  template <typename Take>
  void run(const char* sql, const std::vector<Param>& params, Take&& take) {
    std::vector<QByteArray> texts;
    for (const Param& param : params) {
      const auto* number = std::get_if<qint64>(&param);
      texts.push_back(number ? QByteArray::number(*number) : std::get<QByteArray>(param));
    }
    std::vector<const char*> values;
    for (const QByteArray& text : texts) values.push_back(text.constData());
    PGresult* result = expectStatus(connection_,
                                    PQexecPrepared(connection_, prepared(sql, params).constData(), int(values.size()),
                                                   values.data(), nullptr, nullptr, 0),
                                    PGRES_TUPLES_OK);
    for (int row = 0; row < PQntuples(result); ++row) take(PostgresCells{result, row});
    PQclear(result);
  }

  Plan plan(const char* sql, const std::vector<Param>& params) const {
    QByteArrayList literals;
    for (const Param& param : params) {
      const auto* number = std::get_if<qint64>(&param);
      literals << (number ? QByteArray::number(*number)
                          : "'" + QByteArray(std::get<QByteArray>(param)).replace('\'', "''") + "'");
    }
    return postgresPlan(connection_, QString::fromUtf8(sql), literals);
  }

 private:
  const QByteArray& prepared(const char* sql, const std::vector<Param>& params) {
    QByteArray& name = names_[sql];
    if (name.isEmpty()) {
      name = "hand_" + QByteArray::number(qsizetype(names_.size()));
      std::vector<Oid> types;
      for (const Param& param : params) types.push_back(std::holds_alternative<qint64>(param) ? 20 : 25);
      PQclear(expectStatus(connection_,
                           PQprepare(connection_, name.constData(),
                                     PostgresExecutor::numberPlaceholders(QString::fromUtf8(sql)).constData(),
                                     int(types.size()), types.data()),
                           PGRES_COMMAND_OK));
    }
    return name;
  }

  PGconn* connection_;
  std::map<const char*, QByteArray> names_;
};

// Of each benchmark's repetitions, only the median reaches the console and the ratios.
class MedianRatioReporter final : public RatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> medians;
    std::ranges::copy_if(runs, std::back_inserter(medians), [](const Run& run) { return run.aggregate_name == "median"; });
    if (!medians.empty()) RatioReporter::ReportRuns(medians);
  }
};

// Runs the registered benchmarks and ends with one ratio line per comparison {what, ours,
// baseline}, of medians. The repetitions of all benchmarks run in random order, so that the load
// of a shared machine falls alike on both sides of a comparison; the same flag on the command
// line still wins.
inline int runComparisons(int argc, char** argv, const std::vector<std::array<std::string, 3>>& comparisons) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  MedianRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [what, ours, baseline] : comparisons) reporter.printRatio(what, ours, baseline);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zivora::bench
