// Text folded for searching, so that a typed word finds a name whatever its case and accents.
#pragma once

#include <QString>
#include <QStringView>

namespace zivora {

// One UTF-16 unit becomes one unit, so that a folded text keeps the length and positions of the
// text it came from, and a database can fold with a character-for-character translation.
class SearchFold {
 public:
  // Every letter A–Z and every Latin letter from U+00C0 to U+024F in lower case and without its
  // accents ("Éclair" → "eclair", "Ç" → "c", "Œ" → "œ"); every other character unchanged.
  static QString fold(QStringView text);
  // The letters the fold changes, and what each becomes at the same position.
  static const QString& changedLetters();
  static const QString& foldedLetters();
};

}  // namespace zivora
