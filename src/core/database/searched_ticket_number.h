// The daily ticket number a sales search names, when the searched text reads as a whole number.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

// An optional sign and decimal digits, or "0x" and hexadecimal digits, blanks around ignored,
// within the 64-bit range; none for any other text.
std::optional<qint64> searchedTicketNumber(const QString& text);

}  // namespace zivora
