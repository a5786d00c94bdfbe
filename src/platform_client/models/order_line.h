// A line of an online order.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

struct OrderLine {
  std::optional<QString> productId;
  QString name;
  std::optional<QString> variantLabel;
  int quantity = 0;
  double lineTotal = 0;

  static OrderLine fromJson(const QJsonObject& json);
};

}  // namespace zivora
