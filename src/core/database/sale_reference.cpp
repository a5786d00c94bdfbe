#include "core/database/sale_reference.h"

#include <QRandomGenerator>

namespace zivora {

QString SaleReference::generate() {
  QString reference;
  reference.reserve(kLength);
  QRandomGenerator* generator = QRandomGenerator::system();
  for (int i = 0; i < kLength; ++i) reference += QLatin1Char(kAlphabet[generator->bounded(int(sizeof kAlphabet) - 1)]);
  return reference;
}

}  // namespace zivora
