#include "platform_client/models/pos_line.h"

namespace zivora {

QJsonObject PosLine::toJson() const {
  QJsonObject json{{QLatin1String("product_id"), productId},
                   {QLatin1String("variant_id"), variantId ? QJsonValue(*variantId) : QJsonValue(QJsonValue::Null)},
                   {QLatin1String("quantity"), quantity}};
  // The test is for presence, not value: a price of 0 is still sent, and only none leaves the
  // member out.
  if (unitPrice) json.insert(QLatin1String("unit_price"), *unitPrice);
  return json;
}

}  // namespace zivora
