// One page of a paged platform list, and whether more pages follow.
#pragma once

#include <QJsonObject>
#include <vector>

#include "platform_client/json_readers.h"

namespace zivora {

template <typename Record>
struct SyncBatch {
  std::vector<Record> items;
  bool hasMore = false;
  // The size of the answer's body, where the reader of that list keeps it (0 otherwise).
  qint64 answerBytes = 0;

  // The records of "data"; more pages follow exactly while "current_page" of "meta" is below its
  // "last_page" (each 1 when absent or unreadable).
  static SyncBatch read(const QJsonObject& answer) {
    const QJsonObject meta = json::obj(answer.value(QLatin1String("meta")));
    return {.items = json::list(answer.value(QLatin1String("data")), &Record::fromJson),
            .hasMore = json::intOr(meta.value(QLatin1String("current_page")), 1) <
                       json::intOr(meta.value(QLatin1String("last_page")), 1)};
  }
};

}  // namespace zivora
