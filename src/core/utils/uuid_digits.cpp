#include "core/utils/uuid_digits.h"

#include <QByteArray>
#include <QUuid>

namespace zivora {

std::optional<QString> UuidDigits::encode(const QString& id) {
  const QUuid uuid = QUuid::fromString(id);
  if (uuid.isNull() || uuid.toString(QUuid::WithoutBraces) != id.toLower()) return std::nullopt;
  QByteArray number = uuid.toRfc4122();
  QString digits;
  // Long division by ten of the big-endian number, one digit at a time from the last.
  while (digits.size() < kLength) {
    int carry = 0;
    for (char& byte : number) {
      const int value = carry * 256 + static_cast<unsigned char>(byte);
      byte = char(value / 10);
      carry = value % 10;
    }
    digits.prepend(QChar(u'0' + carry));
  }
  return digits;
}

std::optional<QString> UuidDigits::decode(const QString& digits) {
  if (digits.size() != kLength) return std::nullopt;
  QByteArray number(16, '\0');
  for (const QChar digit : digits) {
    if (digit < u'0' || digit > u'9') return std::nullopt;
    // number = number * 10 + digit, big-endian; a carry out of the top byte is a number above
    // 128 bits.
    int carry = digit.unicode() - u'0';
    for (qsizetype at = number.size() - 1; at >= 0; --at) {
      const int value = static_cast<unsigned char>(number[at]) * 10 + carry;
      number[at] = char(value & 0xFF);
      carry = value >> 8;
    }
    if (carry != 0) return std::nullopt;
  }
  const QUuid uuid = QUuid::fromRfc4122(number);
  if (uuid.isNull()) return std::nullopt;
  return uuid.toString(QUuid::WithoutBraces);
}

}  // namespace zivora
