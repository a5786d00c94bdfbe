#include "core/utils/amount_parser.h"

#include <QByteArray>
#include <QString>
#include <charconv>
#include <cmath>

namespace zivora {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The typed text in ASCII: Arabic-Indic digits as 0 to 9, the Arabic decimal separator and ","
// as ".", plain spaces taken out, white space at both ends dropped. None when anything else
// beyond ASCII is left.
std::optional<QByteArray> plainText(QStringView text) {
  QString cleaned;
  cleaned.reserve(text.size());
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (code == u' ') continue;
    if (code >= u'\u0660' && code <= u'\u0669') {
      cleaned += QChar(u'0' + (code - u'\u0660'));
    } else if (code >= u'\u06F0' && code <= u'\u06F9') {
      cleaned += QChar(u'0' + (code - u'\u06F0'));
    } else if (code == u',' || code == u'\u066B') {
      cleaned += QChar(u'.');
    } else {
      cleaned += c;
    }
  }
  const QString trimmed = cleaned.trimmed();
  for (const QChar c : trimmed) {
    if (c.unicode() >= 0x80) return std::nullopt;
  }
  return trimmed.toLatin1();
}

// Whether `text` (ASCII) is: sign? digits with at most one '.', at least one digit,
// then (e|E) sign? digits?, digits required after the exponent mark.
bool wellFormed(const QByteArray& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < n; ++i) {
    if (isDigit(text[i])) {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return false;
  if (i == n) return true;
  if (text[i] != 'e' && text[i] != 'E') return false;
  ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == n) return false;
  for (; i < n; ++i) {
    if (!isDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<double> parseAmount(QStringView text) {
  std::optional<QByteArray> ascii = plainText(text);
  if (!ascii || !wellFormed(*ascii)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (ascii->startsWith('+')) ascii->remove(0, 1);
  double value = 0;
  const char* end = ascii->constData() + ascii->size();
  const auto [stop, error] = std::from_chars(ascii->constData(), end, value);
  if (error != std::errc() || stop != end || !(std::fabs(value) < kAmountLimit)) return std::nullopt;
  return value;
}

bool isUnreadableAmount(QStringView text) { return !text.trimmed().isEmpty() && !parseAmount(text); }

std::optional<qint64> parseWholeNumber(QStringView text) {
  const std::optional<QByteArray> ascii = plainText(text);
  if (!ascii || ascii->contains('.') || ascii->contains('e') || ascii->contains('E')) return std::nullopt;
  const std::optional<double> value = parseAmount(QString::fromLatin1(*ascii));
  if (!value) return std::nullopt;
  return qint64(*value);
}

}  // namespace zivora
