/*
 * Writes a double by taking its shortest round-trip digits and exponent from std::to_chars and
 * placing the decimal point itself. NaN, infinities and zeros are answered first, so the digit
 * code sees only finite, nonzero values.
 */
#include "core/utils/real_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zivora {

void appendReal(QByteArray& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  if (value == 0) {
    // -0.0 equals 0 in a comparison, so only signbit can keep its sign.
    out += std::signbit(value) ? "-0.0" : "0.0";
    return;
  }
  // Shortest round-trip digits in scientific form: d[.ddd]e±XX.
  char sci[40];
  auto [end, ec] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  (void)ec;
  *end = '\0';
  const char* p = sci;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  char digits[32];
  int digitCount = 0;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') digits[digitCount++] = *p;
  }
  const int exponent = std::atoi(p + 1);  // value = 0.d1d2... × 10^(exponent + 1)
  if (negative) out += '-';

  // 1234.5 arrives as 1.2345e+03: digits 12345, exponent 3, so four digits stand before the point.
  const int pointPos = exponent + 1;  // digits before the decimal point
  if (exponent >= 21 || exponent < -6) {
    out += digits[0];
    if (digitCount > 1) {
      out += '.';
      out.append(digits + 1, digitCount - 1);
    }
    out += 'e';
    out += exponent >= 0 ? '+' : '-';
    out += QByteArray::number(std::abs(exponent));
    return;
  }
  if (pointPos <= 0) {
    out += "0.";
    // 0.00012 has digits 12 and pointPos -3, hence three zeros after the point.
    out.append(QByteArray(-pointPos, '0'));
    out.append(digits, digitCount);
    return;
  }
  if (pointPos >= digitCount) {
    out.append(digits, digitCount);
    // 1500 has digits 15 and pointPos 4: two zeros fill it up, then ".0" marks it as a real.
    out.append(QByteArray(pointPos - digitCount, '0'));
    out += ".0";
    return;
  }
  out.append(digits, pointPos);
  out += '.';
  out.append(digits + pointPos, digitCount - pointPos);
}

QString formatReal(double value) {
  QByteArray out;
  appendReal(out, value);
  return QString::fromLatin1(out);
}

}  // namespace zivora
