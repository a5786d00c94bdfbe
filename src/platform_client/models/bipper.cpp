/*
 * Builds a pager record from one JSON object, field by field and without throwing. Missing texts,
 * numbers and flags get defaults, while the optional fields stay none.
 */
#include "platform_client/models/bipper.h"

#include "platform_client/json_readers.h"

namespace zivora {

Bipper Bipper::fromJson(const QJsonObject& json) {
  // The two fallback words repeat the struct's own defaults, so a record read without them equals
  // a default-constructed one there; change both places together.
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .number = json::intOr(json.value(QLatin1String("number"))),
          .label = json::strOr(json.value(QLatin1String("label"))),
          .orderNumber = json::str(json.value(QLatin1String("order_number"))),
          .serviceType = json::strOr(json.value(QLatin1String("service_type")), QStringLiteral("takeaway")),
          .status = json::strOr(json.value(QLatin1String("status")), QStringLiteral("waiting")),
          .scanned = json::boolOr(json.value(QLatin1String("scanned"))),
          .awaitingPickup = json::boolOr(json.value(QLatin1String("awaiting_pickup"))),
          .qrPng = json::str(json.value(QLatin1String("qr_png"))),
          .createdAt = json::date(json.value(QLatin1String("created_at"))),
          .closedAt = json::date(json.value(QLatin1String("closed_at")))};
}

}  // namespace zivora
