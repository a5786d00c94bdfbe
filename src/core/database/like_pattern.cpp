#include "core/database/like_pattern.h"

#include "core/utils/search_fold.h"

namespace zivora {

namespace {

// The end of Latin Extended-B: the letters of French, and of most names a shop types, stand before it.
constexpr char16_t lastLatinUnit = 0x024F;

// The letters the fold changes, split where PostgreSQL's translate() is concerned: it looks each
// character of the text up in its list one by one, so the letters beyond Latin (Greek, Cyrillic,
// Armenian, …), three times as many, are only looked up in a text that holds one of them.
struct PostgresLetters {
  QString latinChanged, latinFolded, otherChanged, otherFolded;

  PostgresLetters() {
    const QString& changed = SearchFold::changedLetters();
    const QString& folded = SearchFold::foldedLetters();
    for (qsizetype at = 0; at < changed.size(); ++at) {
      const bool latin = changed.at(at).unicode() <= lastLatinUnit;
      (latin ? latinChanged : otherChanged) += changed.at(at);
      (latin ? latinFolded : otherFolded) += folded.at(at);
    }
  }
};

const PostgresLetters& postgresLetters() {
  static const PostgresLetters letters;
  return letters;
}

}  // namespace

QString LikePattern::escape(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 8);
  for (const QChar c : text) {
    if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

// The fold leaves '\', '%' and '_' as they are.
QString LikePattern::containing(const QString& text) { return u'%' + escape(SearchFold::fold(text)) + u'%'; }

QString LikePattern::endingWith(const QString& text) { return u'%' + escape(SearchFold::fold(text)); }

QString LikePattern::condition(SqlDialect dialect, const QString& column) {
  // Under the "C" collation PostgreSQL compares the folded texts code by code, whatever the
  // server's locale.
  const QString collation = dialect == SqlDialect::Postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
  return QStringLiteral("%1%2 LIKE ?%2 ESCAPE '\\'").arg(folded(dialect, column), collation);
}

QString LikePattern::folded(SqlDialect dialect, const QString& column) {
  if (dialect == SqlDialect::Postgres) {
    // The letters are constants of the program, with no quote and nothing a bracket expression
    // reads as special among them. Each folds to a letter the fold keeps, so the two
    // translations may run in either order.
    const PostgresLetters& letters = postgresLetters();
    return QStringLiteral("translate(CASE WHEN %1 ~ '[%2]' THEN translate(%1, '%2', '%3') ELSE %1 END, '%4', '%5')")
        .arg(column, letters.otherChanged, letters.otherFolded, letters.latinChanged, letters.latinFolded);
  }
  return QStringLiteral("%1(%2)").arg(QLatin1String(sqliteFoldFunction), column);
}

}  // namespace zivora
