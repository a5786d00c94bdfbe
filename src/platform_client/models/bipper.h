// A virtual pager handed to a customer waiting for an order.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

struct Bipper {
  QString id;
  int number = 0;
  QString label;
  std::optional<QString> orderNumber;
  QString serviceType = QStringLiteral("takeaway");
  QString status = QStringLiteral("waiting");
  bool scanned = false;
  bool awaitingPickup = false;
  std::optional<QString> qrPng;  // Base64 text of a PNG picture
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> closedAt;

  static Bipper fromJson(const QJsonObject& json);
  bool isTakeaway() const { return serviceType == QLatin1String("takeaway"); }
};

}  // namespace zivora
