/*
 * Reads a category from its JSON object; a missing id or name becomes empty text, a missing flag
 * false.
 */
#include "platform_client/models/category.h"

#include "platform_client/json_readers.h"

namespace zivora {

Category Category::fromJson(const QJsonObject& json) {
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .name = json::strOr(json.value(QLatin1String("name"))),
          .isOther = json::boolOr(json.value(QLatin1String("is_other")))};
}

}  // namespace zivora
