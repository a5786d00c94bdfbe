/*
 * Splits one answer into two pager lists; a missing or mistyped list comes out empty, without
 * affecting the other.
 */
#include "platform_client/models/bipper_queue.h"

#include "platform_client/json_readers.h"

namespace zivora {

BipperQueue BipperQueue::fromJson(const QJsonObject& answer) {
  return {.current = json::list(answer.value(QLatin1String("data")), &Bipper::fromJson),
          .recent = json::list(answer.value(QLatin1String("recent")), &Bipper::fromJson)};
}

}  // namespace zivora
