#include "core/database/like_pattern.h"

#include "core/utils/search_fold.h"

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
  // Under the "C" collation PostgreSQL compares the folded texts code by code, whatever the
  // server's locale.
  const QString collation = dialect == SqlDialect::Postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
  return QStringLiteral("%1%3 LIKE %2%3 ESCAPE '\\'")
      .arg(folded(dialect, column), folded(dialect, QStringLiteral("?")), collation);
}

QString LikePattern::folded(SqlDialect dialect, const QString& expression) {
  if (dialect == SqlDialect::Postgres) {
    // The letters are constants of the program, with no quote among them.
    return QStringLiteral("translate(%1, '%2', '%3')")
        .arg(expression, SearchFold::changedLetters(), SearchFold::foldedLetters());
  }
  return QStringLiteral("%1(%2)").arg(QLatin1String(sqliteFoldFunction), expression);
}

}  // namespace zivora
