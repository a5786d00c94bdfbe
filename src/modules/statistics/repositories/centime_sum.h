// The SQL of a money sum as the statistics read it, the same on both engines.
#pragma once

#include <QString>

namespace zivora::app {

// A sum of amounts rounded to the centime one by one, as every money sum of the till is, as an integer
// of centimes; 0 over no row.
inline QString centimeSum(const char* amount) {
  return QStringLiteral("CAST(COALESCE(SUM(ROUND((%1) * 100)), 0) AS BIGINT)").arg(QLatin1String(amount));
}

}  // namespace zivora::app
