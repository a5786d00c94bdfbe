#include "core/database/postgres_executor.h"

#include <libpq-fe.h>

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
      const double value = QByteArray(raw).toDouble(&ok);
      if (ok) return static_cast<qint64>(std::trunc(value));
    } else if (type == kBoolOid) {
      return raw[0] == 't' ? 1 : 0;
    } else {
      const qint64 value = QByteArray(raw).toLongLong(&ok);
      if (ok) return value;
    }
    throw SqlError(QStringLiteral("Column \"%1\" does not hold an integer").arg(columnName(index)));
  }
  double real(int index) const override {
    const Oid type = types_[index];
    if (isRealType(type) || isIntegerType(type)) {
      bool ok = false;
      const double value = QByteArray(PQgetvalue(result_, row_, index)).toDouble(&ok);
      if (ok) return value;
    }
    throw SqlError(QStringLiteral("Column \"%1\" does not hold a number").arg(columnName(index)));
  }
  bool boolean(int index) const override {
    const char* raw = PQgetvalue(result_, row_, index);
    if (types_[index] == kBoolOid) return raw[0] == 't';
    if (isIntegerType(types_[index]) || isRealType(types_[index])) return QByteArray(raw).toDouble() != 0;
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
  return SqlError(message, code);
}

void ignoreNotice(void*, const char*) {}

}  // namespace

PostgresExecutor::PostgresExecutor(PostgresConnectionParams params) : params_(std::move(params)) {}

PostgresExecutor::~PostgresExecutor() { close(); }

void PostgresExecutor::close() {
  closed_ = true;
  dropConnection();
}

void PostgresExecutor::dropConnection() {
  if (connection_) PQfinish(connection_);
  connection_ = nullptr;
  preparedNames_.clear();
}

pg_conn* PostgresExecutor::liveConnection() {
  if (closed_) throw SqlError(QStringLiteral("The connection to the database is closed."));
  if (connection_ && PQstatus(connection_) == CONNECTION_OK) return connection_;
  if (inTransaction_) throw SqlError(QStringLiteral("The connection to the database was lost during a transaction."));
  dropConnection();

  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (const auto& [keyword, value] : params_) {
    keywords.push_back(keyword.constData());
    values.push_back(value.constData());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  pg_conn* connection = PQconnectdbParams(keywords.data(), values.data(), 0);
  if (PQstatus(connection) != CONNECTION_OK) {
    const QString message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    PQfinish(connection);
    throw SqlError(message, QStringLiteral("08001"));
  }
  PQsetNoticeProcessor(connection, ignoreNotice, nullptr);
  connection_ = connection;
  return connection_;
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
      out += '$';
      out += QByteArray::number(next++);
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

  QByteArray name = preparedNames_.value(key);
  if (name.isEmpty()) {
    name = "zv_" + QByteArray::number(preparedNames_.size() + 1);
    ResultGuard prepared{PQprepare(connection, name.constData(), numberPlaceholders(sql).constData(), count, types.data())};
    if (PQresultStatus(prepared.result) != PGRES_COMMAND_OK) {
      const SqlError error = resultError(connection, prepared.result);
      if (PQstatus(connection) != CONNECTION_OK) dropConnection();
      throw error;
    }
    preparedNames_.insert(key, name);
  }

  ResultGuard result{PQexecPrepared(connection, name.constData(), count, values.data(), nullptr, nullptr, 0)};
  const ExecStatusType status = PQresultStatus(result.result);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    const SqlError error = resultError(connection, result.result);
    if (PQstatus(connection) != CONNECTION_OK && !inTransaction_) dropConnection();
    throw error;
  }
  if (status == PGRES_TUPLES_OK && onRow) {
    PostgresRow row(result.result);
    const int rows = PQntuples(result.result);
    for (int r = 0; r < rows; ++r) {
      row.setRow(r);
      onRow(row);
    }
  }
  const char* changed = PQcmdTuples(result.result);
  return (changed && *changed) ? QByteArray(changed).toLongLong() : 0;
}

}  // namespace zivora
