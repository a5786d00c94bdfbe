/*
 * Reads an image record from its JSON object; a missing address becomes empty text.
 */
#include "platform_client/models/store_image.h"

#include "platform_client/json_readers.h"

namespace zivora {

StoreImage StoreImage::fromJson(const QJsonObject& json) { return {.url = json::strOr(json.value(QLatin1String("url")))}; }

}  // namespace zivora
