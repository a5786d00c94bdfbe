/*
 * Reads an announcement from its JSON object; dates that do not parse become none.
 */
#include "platform_client/models/promotion.h"

#include "platform_client/json_readers.h"

namespace zivora {

Promotion Promotion::fromJson(const QJsonObject& json) {
  // Read apart because null and absent must mean active. A fallback of true in boolOr would also
  // make a list or an object active; here those give false.
  const QJsonValue active = json.value(QLatin1String("is_active"));
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .title = json::strOr(json.value(QLatin1String("title"))),
          .description = json::str(json.value(QLatin1String("description"))),
          .image = json::str(json.value(QLatin1String("image"))),
          .link = json::str(json.value(QLatin1String("link"))),
          .startsAt = json::date(json.value(QLatin1String("starts_at"))),
          .endsAt = json::date(json.value(QLatin1String("ends_at"))),
          .isActive = active.isNull() || active.isUndefined() || json::boolOr(active)};
}

}  // namespace zivora
