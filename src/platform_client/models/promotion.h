// An announcement of the online shop.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

struct Promotion {
  QString id;
  QString title;
  std::optional<QString> description;
  std::optional<QString> image;
  std::optional<QString> link;
  std::optional<QDateTime> startsAt;
  std::optional<QDateTime> endsAt;
  bool isActive = true;  // an absent or null flag counts as active

  static Promotion fromJson(const QJsonObject& json);
};

}  // namespace zivora
