#include "core/database/postgres_executor.h"

#include <libpq-fe.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>

#include <QHash>
#include <QRegularExpression>

#include "core/database/lost_session_of_earlier_user.h"
#include "core/database/opening_refused.h"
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
const QString kGuardRefused = QStringLiteral("ZV001");
const QString kInsufficientPrivilege = QStringLiteral("42501");
constexpr const char* kRollback = "ROLLBACK";

// A guarded write fails on the server when it changed no row (and its excuse does not hold), so
// that the statements sent after it in the same trip, its COMMIT included, never run.
constexpr const char* kGuardFunction =
    "CREATE OR REPLACE FUNCTION pg_temp.zv_guard(holds boolean) RETURNS void LANGUAGE plpgsql AS "
    "$$BEGIN IF NOT holds THEN RAISE EXCEPTION 'refused by its guard' USING ERRCODE = 'ZV001'; END IF; END$$";

// The SQLSTATE with which the server refused a login, which libpq gives only in its verbose words
// ("FATAL:  28P01: password authentication failed …"): a user or password refused (class 28), a
// database that does not exist (3D000), a role without CONNECT on it (42501), no connection left
// for the server, the role or the database (53300). Empty for any other failure; of several
// attempts (addresses, TLS), the last one's.
QString loginRefusal(const QString& words) {
  static const QRegularExpression refusal(QStringLiteral(":  (28[0-9A-Z]{3}|3D000|42501|53300): "));
  QString code;
  for (const QRegularExpressionMatch& match : refusal.globalMatch(words)) code = match.captured(1);
  return code;
}

// The words of a refused login without the line that libpq's verbose words add to name where in the
// server's source the refusal arose ("LOCATION:  auth_failed, auth.c:334"). The line is known by its
// shape, a source file and its line number at its end: libpq translates its label and, in some
// languages, spaces its colon ("EMPLACEMENT : auth_failed, auth.c : 334").
QString withoutSourceLine(QString words) {
  static const QRegularExpression sourceLine(QStringLiteral("\\n[^\\n]*[\\w-]\\.c ?: ?\\d+[ \\t]*(?=\\n|$)"));
  return words.remove(sourceLine);
}

// A server process of a connection this till dropped, ended (waiting up to ?1 ms until it has
// gone) unless it has gone already; the session's guard fails the set-up when it has not. Only the
// process that started at that moment is touched, never another given the same id since. A process
// of that id whose start the server hides (one of another role, after the till's settings named a
// new one) cannot be told apart from the dropped one: it is neither touched nor taken as gone.
const QString kEndDropped = QStringLiteral(
    "SELECT pg_temp.zv_guard(COALESCE((SELECT CASE WHEN backend_start IS NULL THEN false "
    "WHEN (extract(epoch FROM backend_start) * 1000000)::int8 <> ?3 THEN true "
    "ELSE pg_terminate_backend(pid, ?1) END FROM pg_stat_activity WHERE pid = ?2), true))");
// The set-up fails, before kEndDropped looks at it, when the server hides the start of a process of
// that id from the till's present role: the till cannot tell it apart from the dropped one.
const QString kHiddenDropped = QStringLiteral(
    "SELECT pg_temp.zv_guard(NOT EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = ?1 AND backend_start IS NULL))");
// When this connection's server process started, in microseconds since the epoch.
const QString kStarted = QStringLiteral(
    "SELECT (extract(epoch FROM backend_start) * 1000000)::int8 FROM pg_stat_activity WHERE pid = pg_backend_pid()");

QByteArray serverOf(const PostgresConnectionParams& params) {
  QByteArray server;
  for (const auto& [keyword, value] : params) {
    if (keyword == "host" || keyword == "hostaddr" || keyword == "port" || keyword == "dbname") {
      server += keyword + '=' + value + ' ';
    }
  }
  return server;
}

}  // namespace

PostgresExecutor::PostgresExecutor(PostgresConnectionParams params, PostgresTimeouts timeouts)
    : params_(std::move(params)), server_(serverOf(params_)), timeouts_(timeouts) {}

PostgresExecutor::~PostgresExecutor() { closeConnection(); }

void PostgresExecutor::closeConnection() {
  closed_ = true;
  // Nothing runs on it any more (close() waited for what did): no block is on its way.
  process_.reset();
  dropConnection();
}

void PostgresExecutor::dropConnection() {
  if (connection_) PQfinish(connection_);
  if (process_) dropped_->add(*process_);
  process_.reset();
  connection_ = nullptr;
  guardLost_ = false;  // a new session makes its own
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
  if (serverTransaction_) {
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
  // Only the verbose words of a refused login carry the server's code.
  PQsetErrorVerbosity(connection, PQERRORS_VERBOSE);
  const auto fail = [&](QString message) {
    const QString refusal = loginRefusal(message);
    message = withoutSourceLine(std::move(message));
    const QString role = QString::fromUtf8(PQuser(connection));
    const QString database = QString::fromUtf8(PQdb(connection));
    PQfinish(connection);  // also closes an attempt that would still succeed later
    if (refusal == kInsufficientPrivilege) throw OpeningRefused::missingPrivilege(QStringLiteral("CONNECT"), role, database);
    throw SqlError(message, refusal.isEmpty() ? QStringLiteral("08001") : refusal);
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
  PQsetErrorVerbosity(connection, PQERRORS_DEFAULT);
  // The session's guard function, the ending of the dropped connections' server processes (before
  // the session's own statement time-out, so that only the round trip's bound limits their wait),
  // the session's time-outs and what tells its server process apart, in one trip.
  std::vector<Statement> settings;
  // `refused`: what the set-up throws when the statement's own call to the guard refuses it.
  const auto add = [&](const QString& sql, std::span<const SqlValue> params, std::function<void()> refused = {}) {
    Statement setting = statementOf(sql, params, std::nullopt);
    if (refused) setting.guard = Guard{std::move(refused), {}};
    setting.once = true;
    settings.push_back(std::move(setting));
  };
  add(QString::fromLatin1(kGuardFunction), {});
  const std::vector<DroppedSessions::Process> toEnd = dropped_->on(server_);
  for (const DroppedSessions::Process& dropped : toEnd) {
    const SqlValue hidden[] = {qint64(dropped.pid)};
    add(kHiddenDropped, hidden, [pid = dropped.pid] { throw LostSessionOfEarlierUser(pid); });
    const SqlValue params[] = {qint64(timeouts_.statement.count()), qint64(dropped.pid), dropped.startedMicros};
    add(kEndDropped, params);
  }
  add(QStringLiteral("SET statement_timeout = %1").arg(qint64(timeouts_.statement.count())), {});
  add(QStringLiteral("SET idle_in_transaction_session_timeout = %1").arg(qint64(timeouts_.idleInTransaction.count())), {});
  add(kStarted, {});
  qint64 startedMicros = 0;
  try {
    pipeline(connection, settings, [&](const ResultRow& row) { startedMicros = row.integer(0); });
  } catch (const LostSessionOfEarlierUser&) {
    PQfinish(connection);
    throw;
  } catch (const SqlError& failure) {
    if (failure.engineCode() != kGuardRefused) {
      const std::exception_ptr told = guardRefusal(connection, failure);
      PQfinish(connection);
      std::rethrow_exception(told);
    }
    PQfinish(connection);
    throw SqlError(QStringLiteral("A connection that this till lost is still open on the server, which did not end "
                                  "it within %1 s or could not tell it apart: what it was sending may still be stored.")
                       .arg(timeouts_.statement.count() / 1000.0),
                   SqlError::connectionLost);
  } catch (...) {
    PQfinish(connection);
    throw;
  }
  dropped_->ended(toEnd);
  process_ = DroppedSessions::Process{server_, PQbackendPID(connection), startedMicros};
  return connection;
}

void PostgresExecutor::restoreGuard(pg_conn* connection, bool endingTransaction) {
  std::vector<Statement> statements;
  if (endingTransaction) statements.push_back(sessionStatement(kRollback));
  statements.push_back(sessionStatement(kGuardFunction));
  try {
    pipeline(connection, statements, {});
  } catch (const SqlError& failure) {
    std::rethrow_exception(guardRefusal(connection, failure));
  }
  guardLost_ = false;
}

std::exception_ptr PostgresExecutor::guardRefusal(pg_conn* connection, const SqlError& failure) {
  if (failure.engineCode() != kInsufficientPrivilege) return std::make_exception_ptr(failure);
  // The function needs the right to create temporary objects (a revoked plpgsql would fail alike).
  bool mayCreate = true;
  try {
    std::vector<Statement> asked{sessionStatement("SELECT has_database_privilege(current_database(), 'TEMPORARY')")};
    pipeline(connection, asked, [&](const ResultRow& row) { mayCreate = row.boolean(0); });
  } catch (const SqlError&) {
    return std::make_exception_ptr(failure);
  }
  if (mayCreate) return std::make_exception_ptr(failure);
  return std::make_exception_ptr(OpeningRefused::missingPrivilege(
      QStringLiteral("TEMPORARY"), QString::fromUtf8(PQuser(connection)), QString::fromUtf8(PQdb(connection))));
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
        // Unlike the server's own cancelling, giving up leaves unknown what the trip did.
        throw SqlError(QStringLiteral("The database server did not answer within %1 s.")
                           .arg(timeouts_.roundTripBound().count() / 1000.0),
                       SqlError::connectionLost);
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

PostgresExecutor::Statement PostgresExecutor::statementOf(const QString& sql, std::span<const SqlValue> params,
                                                          const std::optional<Guard>& guard) {
  Statement statement;
  QString text = sql;
  if (guard) {
    text = QStringLiteral("WITH zv_written AS (") + sql +
           QStringLiteral(" RETURNING 1) SELECT pg_temp.zv_guard(EXISTS (SELECT 1 FROM zv_written)") +
           (guard->unless.isEmpty() ? QString() : QStringLiteral(" OR (") + guard->unless + QLatin1Char(')')) +
           QLatin1Char(')');
    statement.guard = guard;
  }
  const int count = static_cast<int>(params.size());
  statement.types.resize(count);
  statement.texts.resize(count);
  statement.nulls.resize(count);
  statement.key = text.toUtf8();
  statement.key += '\x1f';
  for (int i = 0; i < count; ++i) {
    statement.types[i] = parameterType(params[i].kind());
    statement.key += QByteArray::number(statement.types[i]) + ',';
    statement.nulls[i] = params[i].isNull();
    if (!params[i].isNull()) statement.texts[i] = parameterText(params[i]);
  }
  statement.text = text;
  return statement;
}

PostgresExecutor::Statement PostgresExecutor::sessionStatement(const char* sql) {
  Statement statement;
  statement.text = QString::fromLatin1(sql);
  statement.once = true;
  return statement;
}

void PostgresExecutor::startTransaction() {
  if (closed_) throw SqlError(QStringLiteral("The connection to the database is closed."), SqlError::connectionClosed);
  inTransaction_ = true;
  serverTransaction_ = false;
  pending_.push_back(statementOf(QStringLiteral("BEGIN"), {}, std::nullopt));
}

void PostgresExecutor::sendStatement(const QString& sql, std::span<const SqlValue> params,
                                     const std::optional<Guard>& guard, const RowCallback& onRow) {
  Statement statement = statementOf(sql, params, guard);
  // Inside a savepoint a failure must surface within it, where its caller undoes only its part.
  if (inTransaction_ && transactionDepth() == 1) {
    statement.onRow = onRow;
    pending_.push_back(std::move(statement));
    return;
  }
  exchange(std::move(statement), onRow);
}

qint64 PostgresExecutor::runStatement(const QString& sql, std::span<const SqlValue> params, const RowCallback& onRow) {
  Statement statement = statementOf(sql, params, std::nullopt);
  if (inTransaction_ && sql == QLatin1String(kRollback)) {
    // What was held back is dropped; a transaction that never reached the server ends here.
    pending_.clear();
    if (!serverTransaction_) return 0;
  }
  return exchange(std::move(statement), onRow);
}

qint64 PostgresExecutor::exchange(Statement last, const RowCallback& onRow) {
  std::vector<Statement> statements = std::exchange(pending_, {});
  statements.push_back(std::move(last));
  // A transaction whose BEGIN is in this trip may still start on a new connection.
  pg_conn* connection = liveConnection();
  deallocateStale(connection);
  // The trip holds all its transaction's work when it carries the BEGIN, or when none is open.
  const bool whole = !serverTransaction_;
  if (guardLost_ && whole) restoreGuard(connection, false);
  if (inTransaction_) serverTransaction_ = true;
  try {
    return pipeline(connection, statements, onRow);
  } catch (const SqlError&) {
    if (!guardLost_ || !whole) throw;
  }
  // The guard function was gone: nothing the trip sent lasts, so it is sent once more.
  restoreGuard(connection, inTransaction_);
  return pipeline(connection, statements, onRow);
}

qint64 PostgresExecutor::pipeline(pg_conn* connection, std::vector<Statement>& statements, const RowCallback& onRow) {
  // Counted before anything of it is sent: once the server runs it (or waits in it), it is counted already.
  ++roundTrips_;
  if (!PQenterPipelineMode(connection)) failRoundTrip(connection, nullptr);
  // What was sent, in order: a statement's preparation or its execution.
  struct Sent {
    size_t statement;
    bool preparation;
    QByteArray name;
    bool cached;
  };
  std::vector<Sent> sent;
  QHash<QByteArray, QByteArray> preparedNow;
  for (size_t i = 0; i < statements.size(); ++i) {
    const Statement& statement = statements[i];
    const int count = static_cast<int>(statement.types.size());
    std::vector<const char*> values(count);
    for (int p = 0; p < count; ++p) values[p] = statement.nulls[p] ? nullptr : statement.texts[p].constData();
    if (statement.once) {
      if (!PQsendQueryParams(connection, numberPlaceholders(statement.text).constData(), count, statement.types.data(), values.data(),
                             nullptr, nullptr, 0)) {
        failRoundTrip(connection, nullptr);
      }
      sent.push_back({i, false, {}, false});
      continue;
    }
    QByteArray name;
    bool cached = false;
    if (const auto found = prepared_.find(statement.key)) {
      name = (*found)->second;
      cached = true;
    } else if (const auto now = preparedNow.constFind(statement.key); now != preparedNow.cend()) {
      name = *now;
    } else {
      name = "zv_" + QByteArray::number(++preparedCount_);
      // Only a statement new to the connection needs its text, numbered.
      if (!PQsendPrepare(connection, name.constData(), numberPlaceholders(statement.text).constData(), count,
                         statement.types.data())) {
        failRoundTrip(connection, nullptr);
      }
      preparedNow.insert(statement.key, name);
      sent.push_back({i, true, name, false});
    }
    if (!PQsendQueryPrepared(connection, name.constData(), count, values.data(), nullptr, nullptr, 0)) {
      failRoundTrip(connection, nullptr);
    }
    sent.push_back({i, false, name, cached});
  }
  if (!PQpipelineSync(connection)) failRoundTrip(connection, nullptr);

  PGresult* failure = nullptr;
  const Sent* failed = nullptr;
  std::exception_ptr readFailure;
  qint64 changed = 0;
  for (const Sent& one : sent) {
    PGresult* raw = awaitResult(connection);
    if (!raw || (!succeeded(raw) && PQresultStatus(raw) != PGRES_PIPELINE_ABORTED)) {
      if (!failure && !failed) {
        failure = raw;
        failed = &one;
        if (!raw) break;  // the connection broke: nothing more comes
        continue;
      }
    } else if (succeeded(raw)) {
      if (one.preparation) {
        if (std::optional<decltype(prepared_)::Entry> evicted = prepared_.insert(statements[one.statement].key, one.name)) {
          stale_.push_back(evicted->second);
        }
      } else {
        const bool last = one.statement + 1 == statements.size();
        const RowCallback& take = last ? onRow : statements[one.statement].onRow;
        if (PQresultStatus(raw) == PGRES_TUPLES_OK && take && !readFailure) {
          // A failure of the caller's reading waits until the connection has read the block's end.
          try {
            PostgresRow row(raw);
            const int rows = PQntuples(raw);
            for (int r = 0; r < rows; ++r) {
              row.setRow(r);
              take(row);
            }
          } catch (...) {
            readFailure = std::current_exception();
          }
        }
        if (last) {
          const char* count = PQcmdTuples(raw);
          changed = (count && *count) ? QByteArray(count).toLongLong() : 0;
        }
      }
    }
    PQclear(raw);
  }
  if (PQstatus(connection) == CONNECTION_OK) {
    // The end of the block: its sync answer, then back to one statement at a time.
    for (int reads = 0; reads < 4; ++reads) {
      PGresult* end = awaitResult(connection);
      if (!end) break;
      const bool synced = PQresultStatus(end) == PGRES_PIPELINE_SYNC;
      PQclear(end);
      if (synced) break;
    }
    PQexitPipelineMode(connection);
  }
  if (readFailure) std::rethrow_exception(readFailure);
  if (!failed) return changed;

  const Statement& statement = statements[failed->statement];
  const QByteArray code = failure ? QByteArray(PQresultErrorField(failure, PG_DIAG_SQLSTATE)) : QByteArray();
  if (statement.guard && code == kGuardRefused.toLatin1()) {
    PQclear(std::exchange(failure, nullptr));
    statement.guard->refuse();
  }
  // An administrator dropped the session's temporary schema, and the guard function with it.
  if (statement.guard && code == "42883" &&
      QByteArrayView(PQresultErrorField(failure, PG_DIAG_MESSAGE_PRIMARY)).contains("zv_guard")) {
    guardLost_ = true;
  }
  if (failed->cached && code == "0A000") {
    // The table changed under a statement prepared earlier (another till's migration): the server
    // refuses the old plan before running anything, so it is prepared anew. Once only: the fresh
    // statement does not come from the cache, and a refusal of it is the statement's own failure.
    // Inside a transaction the refusal has already aborted it, and only the next statement can
    // use the fresh plan.
    prepared_.take(statement.key);
    stale_.push_back(failed->name);
    if (!inTransaction_ && statements.size() == 1) {
      PQclear(failure);
      return pipeline(connection, statements, onRow);
    }
  }
  failRoundTrip(connection, failure);
}

}  // namespace zivora
