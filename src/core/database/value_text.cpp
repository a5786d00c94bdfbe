/*
 * Formats reals through formatReal and date-times to the millisecond.
 */
#include "core/database/value_text.h"

#include "core/utils/real_format.h"

namespace zivora {

QString valueText(double value) { return formatReal(value); }

QString valueText(const QDateTime& value) {
  QString text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  // Other zones get no suffix, so the text omits their offset.
  if (value.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
  return text;
}

}  // namespace zivora
