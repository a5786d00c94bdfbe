#include "core/database/like_pattern.h"

namespace zivora {

QString LikePattern::escape(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 8);
  for (const QChar c : text) {
    if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

QString LikePattern::containing(const QString& text) { return u'%' + escape(text) + u'%'; }

QString LikePattern::endingWith(const QString& text) { return u'%' + escape(text); }

QString LikePattern::condition(SqlDialect dialect, const QString& column) {
  if (dialect == SqlDialect::Postgres) {
    return QStringLiteral("LOWER(%1 COLLATE \"C\") LIKE LOWER(? COLLATE \"C\") ESCAPE '\\'").arg(column);
  }
  return QStringLiteral("LOWER(%1) LIKE LOWER(?) ESCAPE '\\'").arg(column);
}

}  // namespace zivora
