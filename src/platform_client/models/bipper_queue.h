// The shop's pagers: the current ones and the recently closed ones.
#pragma once

#include <QJsonObject>
#include <vector>

#include "platform_client/models/bipper.h"

namespace zivora {

struct BipperQueue {
  std::vector<Bipper> current;
  std::vector<Bipper> recent;

  // From the whole answer: "data" and "recent".
  static BipperQueue fromJson(const QJsonObject& answer);
};

}  // namespace zivora
