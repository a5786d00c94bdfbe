/*
 * Reads a reservation from its JSON object without throwing. A missing or unparsable time leaves
 * the date none and keeps the rest of the record, so users of the date must test it first.
 */
#include "platform_client/models/reservation.h"

#include "platform_client/json_readers.h"

namespace zivora {

Reservation Reservation::fromJson(const QJsonObject& json) {
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .name = json::strOr(json.value(QLatin1String("name"))),
          .phone = json::strOr(json.value(QLatin1String("phone"))),
          .email = json::str(json.value(QLatin1String("email"))),
          .reservedAt = json::date(json.value(QLatin1String("reserved_at"))),
          .details = json::str(json.value(QLatin1String("details"))),
          .status = json::strOr(json.value(QLatin1String("status")))};
}

}  // namespace zivora
