#include "core/database/id_list.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zivora {

QString IdList::condition(SqlDialect dialect, const QString& column) {
  if (dialect == SqlDialect::Postgres) return column + QStringLiteral(" = ANY(CAST(? AS text[]))");
  return column + QStringLiteral(" IN (SELECT value FROM json_each(?))");
}

SqlValue IdList::parameter(SqlDialect dialect, const QStringList& ids) {
  if (dialect == SqlDialect::Sqlite) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
  }
  // An array literal with every element quoted, so that no id is read as NULL or split.
  QString literal = QStringLiteral("{");
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (i > 0) literal += QLatin1Char(',');
    QString element = ids[i];
    element.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    literal += QLatin1Char('"') + element + QLatin1Char('"');
  }
  return literal + QLatin1Char('}');
}

}  // namespace zivora
