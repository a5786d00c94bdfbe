#include "core/database/schema/column_descriptor.h"

#include <QHash>

#include "core/utils/real_format.h"

namespace zivora {

QString quoteIdentifier(QStringView name) {
  QString quoted = name.toString();
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString sqlType(ColumnKind kind, SqlDialect dialect) {
  const bool sqlite = dialect == SqlDialect::Sqlite;
  switch (kind) {
    case ColumnKind::Text: return sqlite ? QStringLiteral("TEXT") : QStringLiteral("text");
    case ColumnKind::Int: return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
    case ColumnKind::Real: return sqlite ? QStringLiteral("REAL") : QStringLiteral("float8");
    case ColumnKind::Bool: return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("boolean");
    case ColumnKind::DateTime: return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
  }
  return {};
}

QString defaultLiteral(const ConstantDefault& value, SqlDialect dialect) {
  switch (value.type) {
    case ConstantDefault::Type::None: return {};
    case ConstantDefault::Type::Text: {
      QString text = QString::fromUtf8(value.text);
      text.replace(QLatin1Char('\''), QLatin1String("''"));
      return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case ConstantDefault::Type::Int: return QString::number(value.integer);
    case ConstantDefault::Type::Real: return formatReal(value.real);
    case ConstantDefault::Type::Bool:
      if (dialect == SqlDialect::Sqlite) return value.boolean ? QStringLiteral("1") : QStringLiteral("0");
      return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
  }
  return {};
}

QString ColumnDescriptor::checkConstraint(SqlDialect dialect) const {
  if (kind() != ColumnKind::Bool || dialect != SqlDialect::Sqlite) return {};
  return QStringLiteral("CHECK (%1 IN (0, 1))").arg(quoteIdentifier(sqlName()));
}

QString ColumnDescriptor::definitionSql(SqlDialect dialect) const {
  QString sql = quoteIdentifier(sqlName()) + QLatin1Char(' ') + sqlType(kind(), dialect);
  sql += isNullable() ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
  if (definition_->hasDefault()) sql += QStringLiteral(" DEFAULT ") + defaultLiteral(constantDefault(), dialect);
  const QString check = checkConstraint(dialect);
  if (!check.isEmpty()) sql += QLatin1Char(' ') + check;
  return sql;
}

bool ColumnDescriptor::operator==(const ColumnDescriptor& other) const {
  return kind() == other.kind() && owningTable_ == other.owningTable_ &&
         qstrcmp(definition_->sqlName, other.definition_->sqlName) == 0;
}

size_t ColumnDescriptor::hash() const { return qHashMulti(0, owningTable_, QLatin1StringView(definition_->sqlName)); }

}  // namespace zivora
