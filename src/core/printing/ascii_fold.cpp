#include "core/printing/ascii_fold.h"

#include <algorithm>
#include <array>

namespace zivora::printing {

namespace {

struct Fold {
  char16_t from;
  const char* to;
};

// Sorted by code unit for binary search. Every entry lies in the Basic Multilingual Plane, so a
// surrogate pair never has an entry and folding can walk the text unit by unit.
constexpr std::array<Fold, 55> kFolds{{
    {u'\u00A0', " "},  {u'\u00B0', "o"}, {u'À', "A"},      {u'Á', "A"},      {u'Â', "A"},      {u'Ä', "A"},
    {u'Ç', "C"},       {u'È', "E"},      {u'É', "E"},      {u'Ê', "E"},      {u'Ë', "E"},
    {u'Í', "I"},       {u'Î', "I"},      {u'Ï', "I"},      {u'Ñ', "N"},      {u'Ó', "O"},
    {u'Ô', "O"},       {u'Ö', "O"},      {u'Ù', "U"},      {u'Ú', "U"},      {u'Û', "U"},
    {u'Ü', "U"},       {u'à', "a"},      {u'á', "a"},      {u'â', "a"},      {u'ã', "a"},
    {u'ä', "a"},       {u'æ', "ae"},     {u'ç', "c"},      {u'è', "e"},      {u'é', "e"},
    {u'ê', "e"},       {u'ë', "e"},      {u'í', "i"},      {u'î', "i"},      {u'ï', "i"},
    {u'ñ', "n"},       {u'ó', "o"},      {u'ô', "o"},      {u'õ', "o"},      {u'ö', "o"},
    {u'ù', "u"},       {u'ú', "u"},      {u'û', "u"},      {u'ü', "u"},      {u'Œ', "OE"},
    {u'œ', "oe"},      {u'\u2013', "-"}, {u'\u2014', "-"}, {u'\u2018', "'"}, {u'\u2019', "'"},
    {u'\u201C', "\""}, {u'\u201D', "\""}, {u'\u202F', " "}, {u'\u20AC', "EUR"},
}};

static_assert(std::is_sorted(kFolds.begin(), kFolds.end(),
                             [](const Fold& a, const Fold& b) { return a.from < b.from; }));

// The replacement of a unit above U+007F, none when the table has no entry.
const char* foldOf(char16_t unit) {
  const auto entry = std::lower_bound(kFolds.begin(), kFolds.end(), unit,
                                      [](const Fold& fold, char16_t u) { return fold.from < u; });
  return entry != kFolds.end() && entry->from == unit ? entry->to : nullptr;
}

bool isControl(char16_t unit) { return unit < 0x20 || unit == 0x7F; }

}  // namespace

QByteArray AsciiFold::encode(QStringView text) {
  QByteArray out;
  append(out, text, false);
  return out;
}

void AsciiFold::appendPrintable(QByteArray& out, QStringView text) { append(out, text, true); }

bool AsciiFold::foldsEveryLetter(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80 || foldOf(unit)) continue;
    char32_t point = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      point = QChar::surrogateToUcs4(unit, text[++i].unicode());
    }
    if (QChar::isLetterOrNumber(point) || QChar::isMark(point)) return false;
  }
  return true;
}

void AsciiFold::append(QByteArray& out, QStringView text, bool maskControls) {
  // Written in place: at most three bytes ("EUR") per UTF-16 unit, trimmed afterwards.
  const qsizetype start = out.size();
  out.resize(start + text.size() * 3);
  char* next = out.data() + start;
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit >= 0x80) {
      const char* fold = foldOf(unit);
      for (fold = fold ? fold : "?"; *fold; ++fold) *next++ = *fold;
    } else {
      *next++ = maskControls && isControl(unit) ? '?' : static_cast<char>(unit);
    }
  }
  out.resize(next - out.constData());
}

}  // namespace zivora::printing
