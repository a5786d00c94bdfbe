// A subcategory of the online shop, under one of the platform's main categories.
#pragma once

#include <QJsonObject>
#include <QString>

namespace zivora {

struct StoreSubcategory {
  QString id;
  QString storeCategoryId;
  QString name;
  int sortOrder = 0;
  bool isActive = true;

  static StoreSubcategory fromJson(const QJsonObject& json);
};

}  // namespace zivora
