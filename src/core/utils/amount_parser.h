// The one reading of an amount of money or a number typed by hand: "1 500,50" is 1500.5.
#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace zivora {

// Amounts from this size up are refused: their centimes could no longer be counted exactly, and
// their sums would overflow.
inline constexpr double kAmountLimit = 1e13;

// Arabic-Indic digits (U+0660 to U+0669, and their extended forms U+06F0 to U+06F9) read as the
// digits 0 to 9 and the Arabic decimal separator (U+066B) as the decimal point; every plain space
// (U+0020) is removed, every "," read as the decimal point, and white space of any kind at both
// ends ignored. What remains must be an optional sign, digits with at most one decimal point (at
// least one digit), and an optional exponent ("e" or "E", optional sign, digits). Anything else,
// an empty text, or a number of kAmountLimit or more in size gives no value.
std::optional<double> parseAmount(QStringView text);

// Whether a field holds text that parseAmount() cannot read; an empty or blank field holds none.
bool isUnreadableAmount(QStringView text);

// A whole number (a count, a threshold) typed by hand, read as parseAmount() reads the digits and
// the sign: "1 500" and "١٥٠٠" are 1500. A decimal point, an exponent, or a size of kAmountLimit
// or more gives no value.
std::optional<qint64> parseWholeNumber(QStringView text);

}  // namespace zivora
