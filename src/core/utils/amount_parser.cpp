#include "core/utils/amount_parser.h"

#include <QByteArray>
#include <charconv>
#include <cmath>

namespace zivora {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
  QString cleaned;
  cleaned.reserve(text.size());
  for (const QChar c : text) {
    if (c == u' ') continue;
    cleaned += c == u',' ? QChar(u'.') : c;
  }
  const QString trimmed = cleaned.trimmed();
  // Anything beyond ASCII (a narrow space between groups, Arabic digits) is not an amount here.
  for (const QChar c : trimmed) {
    if (c.unicode() >= 0x80) return std::nullopt;
  }
  QByteArray ascii = trimmed.toLatin1();
  if (!wellFormed(ascii)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (ascii.startsWith('+')) ascii.remove(0, 1);
  double value = 0;
  const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
  if (error != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace zivora
