// A QR review ticket: the review address its code holds and the reviews left through it.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

struct Ticket {
  QString id;
  QString url;
  QString status;
  int feedbacksCount = 0;
  std::optional<QString> customerName;
  std::optional<QDateTime> createdAt;

  static Ticket fromJson(const QJsonObject& json);
};

}  // namespace zivora
