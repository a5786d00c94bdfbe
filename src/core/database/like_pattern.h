// LIKE patterns built from text a user typed, matched literally and without regard to case or accents.
#pragma once

#include <QString>

#include "core/database/column_kind.h"

namespace zivora {

// The typed text only ever travels as a bound parameter; inside it '%', '_' and the escape
// character '\' stand for themselves. Both the column and the pattern are folded by the
// program's own search fold (core/utils/search_fold.h), never by the engine's LOWER, whose
// reach depends on the engine and the server's locale: the pattern is folded here, the column
// by SQLite as a function registered on each connection and by PostgreSQL as a translation of
// the same letters. The fold sits on the filter only, so a list still walks its (name, id)
// order as before.
class LikePattern {
 public:
  // The text with '\', '%' and '_' each preceded by '\'.
  static QString escape(const QString& text);
  // Folded patterns for a column containing, or ending with, the text.
  static QString containing(const QString& text);
  static QString endingWith(const QString& text);
  // "<column> matches the pattern bound to the next '?'", for a WHERE clause.
  static QString condition(SqlDialect dialect, const QString& column);
  // The SQL expression folding `column` as the search fold does. PostgreSQL's expression names
  // the column more than once, so it is a column, never a placeholder.
  static QString folded(SqlDialect dialect, const QString& column);
  // The name of the SQLite function that folds its argument.
  static constexpr const char* sqliteFoldFunction = "search_fold";
};

}  // namespace zivora
