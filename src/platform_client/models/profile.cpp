/*
 * Flattens the nested user and company objects of an answer into one record.
 */
#include "platform_client/models/profile.h"

#include "platform_client/json_readers.h"

namespace zivora {

Profile Profile::fromJson(const QJsonObject& json) {
  // A missing or mistyped nested object is replaced by an empty one, so its fields become empty
  // texts and the other parts are still read.
  const QJsonObject user = json::obj(json.value(QLatin1String("user")));
  const QJsonObject company = json::obj(json.value(QLatin1String("company")));
  return {.userName = json::strOr(user.value(QLatin1String("name"))),
          .userRole = json::strOr(user.value(QLatin1String("role"))),
          .companyCode = json::strOr(company.value(QLatin1String("code"))),
          .companyName = json::strOr(company.value(QLatin1String("name"))),
          .abilities = json::strings(json.value(QLatin1String("abilities")))};
}

}  // namespace zivora
