// The one reading of an amount of money typed by hand: "1 500,50" is 1500.5.
#pragma once

#include <QStringView>
#include <optional>

namespace zivora {

// Every plain space (U+0020) is removed, every "," read as the decimal point, and white space of
// any kind at both ends ignored; what remains must be an optional sign, digits with at most one
// decimal point (at least one digit), and an optional exponent ("e" or "E", optional sign,
// digits). Anything else, an empty text, or a number too large for a double gives no value: the
// result is always finite.
std::optional<double> parseAmount(QStringView text);

}  // namespace zivora
