// Text folded for searching, so that a typed word finds a name whatever its case and accents.
#pragma once

#include <QString>
#include <QStringView>

namespace zivora {

// One UTF-16 unit becomes one unit, so that a folded text keeps the length and positions of the
// text it came from, and a database can fold with a character-for-character translation.
class SearchFold {
 public:
  // Every letter that has case (Latin, Greek, Cyrillic, Armenian, Georgian, …) case-folded and
  // without its accents ("Éclair" → "eclair", "Ç" → "c", "Œ" → "œ", "ΣΟΦΊΑ" → "σοφια",
  // "ς" → "σ", "Ёж" → "еж"); every other character unchanged, letters without case (Arabic,
  // Hebrew, CJK, …) with their marks. A unit outside the Basic Multilingual Plane, one half of
  // a pair, stays as it is.
  static QString fold(QStringView text);
  // The letters the fold changes, in code order, and what each becomes at the same position.
  static const QString& changedLetters();
  static const QString& foldedLetters();
};

}  // namespace zivora
