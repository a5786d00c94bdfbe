// An id in UUID form written as the 40 decimal digits of its 128 bits, short enough for the
// barcode of the smallest labels, and read back when scanned.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

class UuidDigits {
 public:
  static constexpr qsizetype kLength = 40;

  // The id's 128 bits as a number of exactly 40 digits, zeros in front; none for an id not in
  // UUID form (hyphens, no braces, any case) or for the nil id.
  static std::optional<QString> encode(const QString& id);
  // The id in UUID form, in small letters, of 40 ASCII digits encode() can give; none for any
  // other text.
  static std::optional<QString> decode(const QString& digits);
};

}  // namespace zivora
