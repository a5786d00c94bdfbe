#include "core/utils/search_fold.h"

#include <array>

namespace zivora {
namespace {

constexpr char16_t lastFolded = 0x024F;

// What each unit up to U+024F becomes, worked out once from Qt's Unicode tables: the letter
// stripped of every accent its canonical decomposition carries, then in lower case.
struct Table {
  std::array<char16_t, lastFolded + 1> units{};
  QString changed;
  QString folded;

  Table() {
    for (char16_t code = 0; code <= lastFolded; ++code) {
      QChar letter(code);
      if (code > 0x7F || (code >= u'A' && code <= u'Z')) {
        while (letter.decompositionTag() == QChar::Canonical) letter = letter.decomposition().at(0);
        letter = letter.toLower();
      }
      units[code] = letter.unicode();
      if (units[code] != code) {
        changed += QChar(code);
        folded += QChar(units[code]);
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
  for (QChar& unit : folded) {
    if (unit.unicode() <= lastFolded) unit = QChar(folding.units[unit.unicode()]);
  }
  return folded;
}

const QString& SearchFold::changedLetters() { return table().changed; }

const QString& SearchFold::foldedLetters() { return table().folded; }

}  // namespace zivora
