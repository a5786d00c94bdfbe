// An order of the online shop, or a till sale recorded on the platform.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform_client/models/order_line.h"

namespace zivora {

struct StoreOrder {
  QString id;
  QString number;
  QString status;
  QStringList allowedNext;  // statuses the platform accepts next
  QString source;
  QString customerName;
  QString customerPhone;
  std::optional<QString> deliveryAddress;
  double total = 0;
  std::vector<OrderLine> items;
  std::optional<QDateTime> updatedAt;

  static StoreOrder fromJson(const QJsonObject& json);
};

}  // namespace zivora
