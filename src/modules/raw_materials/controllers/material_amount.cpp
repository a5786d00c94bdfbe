#include "modules/raw_materials/controllers/material_amount.h"

#include <QLocale>
#include <cmath>

#include "core/utils/amount_parser.h"

namespace zivora::app {

std::optional<double> MaterialAmount::read(const QString& text) {
  QString plain = text;
  plain.remove(QChar(0x00A0)).remove(QChar(0x202F));
  return parseAmount(plain);
}

QString MaterialAmount::text(double quantity) {
  if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::abs(quantity) < 1e15) {
    return QString::number(qint64(quantity));
  }
  // Every decimal it has, so that a quantity or a cost shown in a field and saved unchanged stays
  // exactly what it was (0.125 stays 0.125).
  return QLocale(QLocale::French).toString(quantity, 'f', QLocale::FloatingPointShortest);
}

QString MaterialAmount::grouped(double value) {
  const QLocale french(QLocale::French);
  QString written = french.toString(value, 'f', 2);
  while (written.endsWith(QLatin1Char('0'))) written.chop(1);
  if (written.endsWith(french.decimalPoint())) written.chop(french.decimalPoint().size());
  return written;
}

}  // namespace zivora::app
