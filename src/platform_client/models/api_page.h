// The records of the first page of a platform list.
#pragma once

#include <QJsonObject>
#include <vector>

#include "platform_client/json_readers.h"

namespace zivora {

template <typename Record>
struct ApiPage {
  std::vector<Record> items;

  static ApiPage read(const QJsonObject& answer) {
    return {.items = json::list(answer.value(QLatin1String("data")), &Record::fromJson)};
  }
};

}  // namespace zivora
