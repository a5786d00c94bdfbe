// A table reservation made through the online shop.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

struct Reservation {
  QString id;
  QString name;
  QString phone;
  std::optional<QString> email;
  std::optional<QDateTime> reservedAt;
  std::optional<QString> details;
  QString status;

  static Reservation fromJson(const QJsonObject& json);
};

}  // namespace zivora
