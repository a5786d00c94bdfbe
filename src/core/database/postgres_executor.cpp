#include "core/database/postgres_executor.h"

#include <libpq-fe.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "core/database/stored_forms.h"
#include "core/utils/real_format.h"

namespace zivora {
namespace {

// Type OIDs of the parameters and results this layer uses.
constexpr Oid kBoolOid = 16;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kTextOid = 25;
constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kNumericOid = 1700;

Oid parameterType(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Text: return kTextOid;
    case ColumnKind::Int: return kInt8Oid;
    case ColumnKind::Real: return kFloat8Oid;
    case ColumnKind::Bool: return kBoolOid;
    case ColumnKind::DateTime: return kInt8Oid;
  }
  return kTextOid;
}

QByteArray parameterText(const SqlValue& value) {
  switch (value.kind()) {
    case ColumnKind::Text: return value.text().toUtf8();
    case ColumnKind::Int: return QByteArray::number(value.integer());
    case ColumnKind::Real: {
      const double real = value.real();
      if (std::isnan(real)) return QByteArrayLiteral("NaN");
      if (std::isinf(real)) return real < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
      QByteArray text;
      appendReal(text, real);
      return text;
    }
    case ColumnKind::Bool: return value.boolean() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case ColumnKind::DateTime: return QByteArray::number(storedSeconds(value.dateTime()));
  }
  return {};
}

bool isIntegerType(Oid type) { return type == kInt8Oid || type == kInt4Oid || type == kInt2Oid; }
bool isRealType(Oid type) { return type == kFloat8Oid || type == kFloat4Oid || type == kNumericOid; }

class PostgresRow final : public ResultRow {
 public:
  explicit PostgresRow(const PGresult* result) : result_(result) {
    const int count = PQnfields(result);
    std::vector<QString> names;
    names.reserve(count);
    types_.reserve(count);
    for (int i = 0; i < count; ++i) {
      names.push_back(QString::fromUtf8(PQfname(result, i)));
      types_.push_back(PQftype(result, i));
    }
    setColumnNames(std::move(names));
  }
  void setRow(int row) { row_ = row; }

  bool isNull(int index) const override { return index < 0 || PQgetisnull(result_, row_, index); }
  QString text(int index) const override {
    return QString::fromUtf8(PQgetvalue(result_, row_, index), PQgetlength(result_, row_, index));
  }
  qint64 integer(int index) const override {
    const char* raw = PQgetvalue(result_, row_, index);
    const Oid type = types_[index];
    bool ok = false;
    if (isRealType(type)) {
      const double value = QByteArrayView(raw).toDouble(&ok);
      if (ok) return static_cast<qint64>(std::trunc(value));
    } else if (type == kBoolOid) {
      return raw[0] == 't' ? 1 : 0;
    } else {
      const qint64 value = QByteArrayView(raw).toLongLong(&ok);
      if (ok) return value;
    }
    throw SqlError(QStringLiteral("Column \"%1\" does not hold an integer").arg(columnName(index)));
  }
  double real(int index) const override {
    const Oid type = types_[index];
    if (isRealType(type) || isIntegerType(type)) {
      bool ok = false;
      const double value = QByteArrayView(PQgetvalue(result_, row_, index)).toDouble(&ok);
      if (ok) return value;
    }
    throw SqlError(QStringLiteral("Column \"%1\" does not hold a number").arg(columnName(index)));
  }
  bool boolean(int index) const override {
    const char* raw = PQgetvalue(result_, row_, index);
    if (types_[index] == kBoolOid) return raw[0] == 't';
    if (isIntegerType(types_[index]) || isRealType(types_[index])) return QByteArrayView(raw).toDouble() != 0;
    return true;
  }

 private:
  const PGresult* result_;
  int row_ = 0;
  std::vector<Oid> types_;
};

struct ResultGuard {
  PGresult* result;
  ~ResultGuard() { PQclear(result); }
};

SqlError resultError(pg_conn* connection, const PGresult* result) {
  QString message;
  QString code;
  if (result) {
    message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    code = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
  }
  if (message.isEmpty()) message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
  // libpq gives no SQLSTATE for a connection it found broken.
  if (code.isEmpty() && PQstatus(connection) != CONNECTION_OK) code = SqlError::connectionLost;
  return SqlError(message, code);
}

bool succeeded(const PGresult* result) {
  const ExecStatusType status = PQresultStatus(result);
  return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

// Waits until the socket can be read (or written), at most until the deadline; false on expiry.
bool waitForSocket(pg_conn* connection, bool forWriting, std::chrono::steady_clock::time_point deadline) {
  const int socket = PQsocket(connection);
  if (socket < 0) return true;  // let libpq report the broken connection
  for (;;) {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (remaining <= 0) return false;
    pollfd descriptor{socket, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
    const int ready = ::poll(&descriptor, 1, static_cast<int>(std::min<long long>(remaining, 1000 * 60)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;
  }
}

void ignoreNotice(void*, const char*) {}

const QString kQueryCancelled = QStringLiteral("57014");

}  // namespace

PostgresExecutor::PostgresExecutor(PostgresConnectionParams params, PostgresTimeouts timeouts)
    : params_(std::move(params)), timeouts_(timeouts) {}

PostgresExecutor::~PostgresExecutor() { closeConnection(); }

void PostgresExecutor::closeConnection() {
  closed_ = true;
  dropConnection();
}

void PostgresExecutor::dropConnection() {
  if (connection_) PQfinish(connection_);
  connection_ = nullptr;
  prepared_.clear();
  stale_.clear();
}

bool PostgresExecutor::stillOpen() {
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) return false;
  // A server that ended the session has already said so on the socket: read it now rather than
  // learn it from the next statement.
  // Its last message and the end of the stream may arrive apart, so read until nothing is left.
  pollfd descriptor{PQsocket(connection_), POLLIN, 0};
  for (int reads = 0; reads < 16 && ::poll(&descriptor, 1, 0) > 0; ++reads) {
    if (!PQconsumeInput(connection_)) return false;
  }
  return PQstatus(connection_) == CONNECTION_OK;
}

pg_conn* PostgresExecutor::liveConnection() {
  if (closed_) throw SqlError(QStringLiteral("The connection to the database is closed."), SqlError::connectionClosed);
  if (stillOpen()) return connection_;
  dropConnection();
  if (inTransaction_) {
    throw SqlError(QStringLiteral("The connection to the database was lost during a transaction."),
                   SqlError::connectionLost);
  }
  connection_ = connect();
  return connection_;
}

pg_conn* PostgresExecutor::connect() {
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (const auto& [keyword, value] : params_) {
    keywords.push_back(keyword.constData());
    values.push_back(value.constData());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);

  pg_conn* connection = PQconnectStartParams(keywords.data(), values.data(), 0);
  if (!connection) throw SqlError(QStringLiteral("Out of memory while connecting to the database."));
  const auto fail = [&](const QString& message) {
    PQfinish(connection);  // also closes an attempt that would still succeed later
    throw SqlError(message, QStringLiteral("08001"));
  };
  if (PQstatus(connection) == CONNECTION_BAD) fail(QString::fromUtf8(PQerrorMessage(connection)).trimmed());

  const auto deadline = Clock::now() + timeouts_.connectBound();
  PostgresPollingStatusType state = PGRES_POLLING_WRITING;
  while (state != PGRES_POLLING_OK) {
    if (state == PGRES_POLLING_FAILED) fail(QString::fromUtf8(PQerrorMessage(connection)).trimmed());
    if (!waitForSocket(connection, state == PGRES_POLLING_WRITING, deadline)) {
      fail(QStringLiteral("Timed out connecting to the database server after %1 s.")
               .arg(timeouts_.connectBound().count() / 1000.0));
    }
    state = PQconnectPoll(connection);
  }
  PQsetNoticeProcessor(connection, ignoreNotice, nullptr);
  try {
    runSessionSetting(connection, QByteArray("SET statement_timeout = " + QByteArray::number(qint64(timeouts_.statement.count()))));
    runSessionSetting(connection, QByteArray("SET idle_in_transaction_session_timeout = " +
                                             QByteArray::number(qint64(timeouts_.idleInTransaction.count()))));
  } catch (...) {
    PQfinish(connection);
    throw;
  }
  return connection;
}

void PostgresExecutor::runSessionSetting(pg_conn* connection, const QByteArray& sql) {
  if (!PQsendQuery(connection, sql.constData())) throw resultError(connection, nullptr);
  ResultGuard result{awaitResult(connection)};
  if (!succeeded(result.result)) throw resultError(connection, result.result);
}

void PostgresExecutor::deallocateStale(pg_conn* connection) {
  if (stale_.empty() || PQtransactionStatus(connection) != PQTRANS_IDLE) return;
  for (const QByteArray& name : std::exchange(stale_, {})) {
    // A statement that is already gone is as good as deallocated.
    if (!PQsendQuery(connection, QByteArray("DEALLOCATE " + name).constData())) failRoundTrip(connection, nullptr);
    PQclear(awaitResult(connection));
  }
}

PGresult* PostgresExecutor::awaitResult(pg_conn* connection) {
  const auto deadline = Clock::now() + timeouts_.roundTripBound();
  PGresult* kept = nullptr;
  for (;;) {
    while (PQisBusy(connection)) {
      if (!waitForSocket(connection, false, deadline)) {
        PQclear(kept);
        if (connection == connection_) dropConnection();
        throw SqlError(QStringLiteral("The database server did not answer within %1 s.")
                           .arg(timeouts_.roundTripBound().count() / 1000.0),
                       kQueryCancelled);
      }
      if (!PQconsumeInput(connection)) break;  // PQgetResult now reports the broken connection
    }
    PGresult* result = PQgetResult(connection);
    if (!result) break;
    if (!kept || succeeded(kept)) {
      PQclear(kept);
      kept = result;  // the first failure wins over later results
    } else {
      PQclear(result);
    }
    if (PQstatus(connection) != CONNECTION_OK) break;
  }
  return kept;
}

void PostgresExecutor::failRoundTrip(pg_conn* connection, PGresult* result) {
  const SqlError error = resultError(connection, result);
  PQclear(result);
  // A statement the server cancelled (its time-out) or a dead connection: the next statement
  // starts on a new connection, or fails if a transaction was running on this one.
  if (error.engineCode() == kQueryCancelled || PQstatus(connection) != CONNECTION_OK) {
    if (connection == connection_) dropConnection();
  }
  throw error;
}

QByteArray PostgresExecutor::numberPlaceholders(const QString& sql) {
  const QByteArray in = sql.toUtf8();
  QByteArray out;
  out.reserve(in.size() + 16);
  int next = 1;
  char quote = 0;
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '-' && i + 1 < in.size() && in[i + 1] == '-') {
      const qsizetype end = in.indexOf('\n', i);
      const qsizetype stop = end < 0 ? in.size() : end;
      out += in.mid(i, stop - i);
      i = stop - 1;
    } else if (c == '?') {
      // "?7" names parameter 7 explicitly; a bare "?" takes the next number.
      qsizetype digits = i + 1;
      while (digits < in.size() && in[digits] >= '0' && in[digits] <= '9') ++digits;
      out += '$';
      if (digits > i + 1) {
        out += in.mid(i + 1, digits - i - 1);
        i = digits - 1;
      } else {
        out += QByteArray::number(next++);
      }
    } else {
      out += c;
    }
  }
  return out;
}

qint64 PostgresExecutor::runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  pg_conn* connection = liveConnection();

  const int count = static_cast<int>(params.size());
  std::vector<Oid> types(count);
  std::vector<QByteArray> texts(count);
  std::vector<const char*> values(count);
  QByteArray key = sql.toUtf8();
  key += '\x1f';
  for (int i = 0; i < count; ++i) {
    types[i] = parameterType(params[i].kind());
    key += QByteArray::number(types[i]) + ',';
    if (!params[i].isNull()) {
      texts[i] = parameterText(params[i]);
      values[i] = texts[i].constData();
    }
  }

  deallocateStale(connection);
  QByteArray name;
  const std::optional<decltype(prepared_)::Handle> cached = prepared_.find(key);
  if (cached) {
    name = (*cached)->second;
  } else {
    name = "zv_" + QByteArray::number(++preparedCount_);
    if (!PQsendPrepare(connection, name.constData(), numberPlaceholders(sql).constData(), count, types.data())) {
      failRoundTrip(connection, nullptr);
    }
    PGresult* prepared = awaitResult(connection);
    if (!prepared || !succeeded(prepared)) failRoundTrip(connection, prepared);
    PQclear(prepared);
    if (std::optional<decltype(prepared_)::Entry> evicted = prepared_.insert(key, name)) {
      stale_.push_back(evicted->second);
    }
  }

  if (!PQsendQueryPrepared(connection, name.constData(), count, values.data(), nullptr, nullptr, 0)) {
    failRoundTrip(connection, nullptr);
  }
  PGresult* raw = awaitResult(connection);
  if (cached && raw && !succeeded(raw) && QByteArrayView(PQresultErrorField(raw, PG_DIAG_SQLSTATE)) == "0A000") {
    // The table changed under a statement prepared earlier (another till's migration): the server
    // refuses the old plan before running anything, so it is prepared anew. Once only: the fresh
    // statement does not come from the cache, and a refusal of it is the statement's own failure.
    // Inside a transaction the refusal has already aborted it, and only the next statement can
    // use the fresh plan.
    prepared_.take(key);
    stale_.push_back(name);
    if (!inTransaction_) {
      PQclear(raw);
      return runStatement(sql, params, onRow);
    }
  }
  if (!raw || !succeeded(raw)) failRoundTrip(connection, raw);
  ResultGuard result{raw};
  if (PQresultStatus(raw) == PGRES_TUPLES_OK && onRow) {
    PostgresRow row(raw);
    const int rows = PQntuples(raw);
    for (int r = 0; r < rows; ++r) {
      row.setRow(r);
      onRow(row);
    }
  }
  const char* changed = PQcmdTuples(raw);
  return (changed && *changed) ? QByteArray(changed).toLongLong() : 0;
}

}  // namespace zivora
