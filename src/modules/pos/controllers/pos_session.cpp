#include "modules/pos/controllers/pos_session.h"

#include <algorithm>

#include "core/database/centimes.h"

namespace zivora::app {

double PosSession::total() const {
  qint64 sum = 0;
  for (const CartItem& item : items) sum += item.amountInCentimes();
  return dinars(sum);
}

double PosSession::soldTotal() const {
  qint64 sum = 0;
  for (const CartItem& item : items) {
    if (!item.isReturn) sum += item.amountInCentimes();
  }
  return dinars(sum);
}

double PosSession::netTotal() const { return dinars(std::max<qint64>(0, centimes(total()) - centimes(discount()))); }

void PosSession::recalculateDiscounts() {
  if (customer && customer->customerType == QLatin1String("revendeur") && customer->discountPct > 0) {
    const double percentage = std::min(customer->discountPct, 100.0);
    resellerDiscount = dinars(centimes(soldTotal() * percentage / 100.0));
  } else {
    resellerDiscount = 0;
  }
}

}  // namespace zivora::app
