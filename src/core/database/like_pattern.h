// LIKE patterns built from text a user typed, matched literally and without regard to case.
#pragma once

#include <QString>

#include "core/database/column_kind.h"

namespace zivora {

// The typed text only ever travels as a bound parameter; inside it '%', '_' and the escape
// character '\' stand for themselves. Letters compare without regard to case, folding the
// ASCII letters only on both engines: SQLite's LOWER folds nothing else, and PostgreSQL's
// LOWER under the "C" collation does the same whatever the server's locale.
class LikePattern {
 public:
  // The text with '\', '%' and '_' each preceded by '\'.
  static QString escape(const QString& text);
  // Patterns for a column containing, or ending with, the text.
  static QString containing(const QString& text);
  static QString endingWith(const QString& text);
  // "<column> matches the pattern bound to the next '?'", for a WHERE clause.
  static QString condition(SqlDialect dialect, const QString& column);
};

}  // namespace zivora
