#pragma once

#include <QString>

namespace zivora {

// Text of a double as the records, logs and JSON payloads write it: the shortest decimal form
// that reads back as the same number, ".0" after a whole number (150.0), exponent form from 1e21
// upward and below 1e-6 in size (1e+21, 1e-7), "NaN", "Infinity" and "-Infinity".
QString formatReal(double value);

// The same text appended to a byte buffer, for writers that build UTF-8 directly.
void appendReal(QByteArray& out, double value);

}  // namespace zivora
