/*
 * Reads a trimmed search text as a whole number, choosing the base by pattern before converting
 * it.
 */
#include "core/database/searched_ticket_number.h"

#include <QRegularExpression>

namespace zivora {

std::optional<qint64> searchedTicketNumber(const QString& text) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression hexadecimal(QStringLiteral("^0x[0-9A-Fa-f]+$"));
  const QString trimmed = text.trimmed();
  bool ok = false;
  qint64 number = 0;
  if (decimal.match(trimmed).hasMatch())
    number = trimmed.toLongLong(&ok, 10);
  else if (hexadecimal.match(trimmed).hasMatch())
    number = trimmed.mid(2).toLongLong(&ok, 16);
  // ok stays false when neither pattern matched or the value overflowed: "0x1F" gives 31, while
  // "-0x1F" and "9223372036854775808" give none.
  return ok ? std::optional(number) : std::nullopt;
}

}  // namespace zivora
