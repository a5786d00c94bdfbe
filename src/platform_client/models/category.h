// A main category of the platform; one of them is its catch-all.
#pragma once

#include <QJsonObject>
#include <QString>

namespace zivora {

struct Category {
  QString id;
  QString name;
  bool isOther = false;

  static Category fromJson(const QJsonObject& json);
};

}  // namespace zivora
