/*
 * Builds a subcategory from one JSON object, reading each field on its own; is_active gets true as
 * its fallback, the same value the struct starts with.
 */
#include "platform_client/models/store_subcategory.h"

#include "platform_client/json_readers.h"

namespace zivora {

StoreSubcategory StoreSubcategory::fromJson(const QJsonObject& json) {
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .storeCategoryId = json::strOr(json.value(QLatin1String("store_category_id"))),
          .name = json::strOr(json.value(QLatin1String("name"))),
          .sortOrder = json::intOr(json.value(QLatin1String("sort_order"))),
          .isActive = json::boolOr(json.value(QLatin1String("is_active")), true)};
}

}  // namespace zivora
