// An image of an online shop product.
#pragma once

#include <QJsonObject>
#include <QString>

namespace zivora {

struct StoreImage {
  QString url;

  static StoreImage fromJson(const QJsonObject& json);
};

}  // namespace zivora
