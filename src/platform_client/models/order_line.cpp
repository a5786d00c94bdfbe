/*
 * Reads an order line from its JSON object. A missing total becomes 0, but a total given as
 * non-numeric text throws FormatError, which also stops the order being read.
 */
#include "platform_client/models/order_line.h"

#include "platform_client/json_readers.h"

namespace zivora {

OrderLine OrderLine::fromJson(const QJsonObject& json) {
  return {.productId = json::str(json.value(QLatin1String("product_id"))),
          .name = json::strOr(json.value(QLatin1String("name"))),
          .variantLabel = json::str(json.value(QLatin1String("variant_label"))),
          .quantity = json::intOr(json.value(QLatin1String("quantity"))),
          .lineTotal = json::dbl(json.value(QLatin1String("line_total"))).value_or(0)};
}

}  // namespace zivora
