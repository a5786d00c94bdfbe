/*
 * Reads an order with its lines, lifting the customer's and the delivery's nested members into
 * flat fields. Missing nested objects give an empty name and phone and no delivery address. A
 * total or line total that is non-numeric text throws FormatError and no order is returned,
 * whereas a missing one counts as 0.
 */
#include "platform_client/models/store_order.h"

#include "platform_client/json_readers.h"

namespace zivora {

StoreOrder StoreOrder::fromJson(const QJsonObject& json) {
  const QJsonObject customer = json::obj(json.value(QLatin1String("customer")));
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .number = json::strOr(json.value(QLatin1String("number"))),
          .status = json::strOr(json.value(QLatin1String("status"))),
          .allowedNext = json::strings(json.value(QLatin1String("allowed_next"))),
          .source = json::strOr(json.value(QLatin1String("source"))),
          .customerName = json::strOr(customer.value(QLatin1String("name"))),
          .customerPhone = json::strOr(customer.value(QLatin1String("phone"))),
          .deliveryAddress = json::str(json::obj(json.value(QLatin1String("delivery"))).value(QLatin1String("address"))),
          .total = json::dbl(json.value(QLatin1String("total"))).value_or(0),
          .items = json::list(json.value(QLatin1String("items")), &OrderLine::fromJson),
          .updatedAt = json::date(json.value(QLatin1String("updated_at")))};
}

}  // namespace zivora
