#include "core/utils/search_fold.h"

#include <array>

namespace zivora {
namespace {

// The Basic Multilingual Plane: every unit a QChar can stand for alone.
constexpr int unitCount = 0x10000;

bool hasCase(QChar letter) {
  const QChar::Category category = letter.category();
  return category == QChar::Letter_Uppercase || category == QChar::Letter_Lowercase ||
         category == QChar::Letter_Titlecase;
}

// What a unit becomes: a letter that has case, stripped of every accent its canonical
// decomposition carries and case-folded, again until nothing changes (a stripped letter may be
// one that folds further); any other unit as it is. Letters without case (Arabic, Hebrew, CJK,
// kana, Hangul, …) keep their marks: theirs are not accents but parts of the letter.
char16_t foldedUnit(char16_t code) {
  QChar letter(code);
  if (code < 0x80 && !(code >= u'A' && code <= u'Z')) return code;
  while (hasCase(letter)) {
    QChar next = letter;
    while (next.decompositionTag() == QChar::Canonical) next = next.decomposition().at(0);
    next = next.toCaseFolded();
    if (next == letter) break;
    letter = next;
  }
  return letter.unicode();
}

// Worked out once from Qt's Unicode tables.
struct Table {
  std::array<char16_t, unitCount> units{};
  QString changed;
  QString folded;

  Table() {
    for (int code = 0; code < unitCount; ++code) {
      units[size_t(code)] = foldedUnit(char16_t(code));
      if (units[size_t(code)] != code) {
        changed += QChar(code);
        folded += QChar(units[size_t(code)]);
      }
    }
  }
};

const Table& table() {
  static const Table built;
  return built;
}

}  // namespace

QString SearchFold::fold(QStringView text) {
  const Table& folding = table();
  QString folded = text.toString();
  for (QChar& unit : folded) unit = QChar(folding.units[unit.unicode()]);
  return folded;
}

const QString& SearchFold::changedLetters() { return table().changed; }

const QString& SearchFold::foldedLetters() { return table().folded; }

}  // namespace zivora
