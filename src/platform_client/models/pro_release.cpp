/*
 * Reads the version answer from its JSON object. Both flags turn false when missing, so an
 * incomplete answer announces no update; the texts stay none when absent or null.
 */
#include "platform_client/models/pro_release.h"

#include "platform_client/json_readers.h"

namespace zivora {

ProRelease ProRelease::fromJson(const QJsonObject& json) {
  return {.latest = json::str(json.value(QLatin1String("latest"))),
          .updateAvailable = json::boolOr(json.value(QLatin1String("update_available"))),
          .updateRequired = json::boolOr(json.value(QLatin1String("update_required"))),
          .downloadUrl = json::str(json.value(QLatin1String("download_url"))),
          .notes = json::str(json.value(QLatin1String("notes")))};
}

}  // namespace zivora
