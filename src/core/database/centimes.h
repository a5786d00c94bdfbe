// Amounts of money compared and added as whole centimes, never as raw doubles.
#pragma once

#include <QtGlobal>
#include <cmath>

namespace zivora {

// Dinars stored as doubles carry binary noise (0.1 ten times is not 1.0); rounded to the centime
// they compare and add exactly, so that a debt paid in full is paid.
inline qint64 centimes(double dinars) { return std::llround(dinars * 100.0); }
inline double dinars(qint64 centimes) { return double(centimes) / 100.0; }

}  // namespace zivora
