// A product of the shop's online catalogue.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

#include "platform_client/models/store_image.h"
#include "platform_client/models/store_variant.h"

namespace zivora {

struct StoreProduct {
  QString id;
  QString storeCategoryId;
  std::optional<QString> storeSubcategoryId;
  QString name;
  QString slug;
  std::optional<QString> sku;
  QString type = QStringLiteral("simple");  // "simple" or "variable"
  bool isRentable = false;
  std::optional<QString> rentalNote;
  std::optional<double> price;
  std::optional<double> promoPrice;
  int stock = 0;
  bool isActive = true;
  std::vector<StoreImage> images;
  std::vector<StoreVariant> variants;
  std::optional<QDateTime> deletedAt;

  // Throws FormatError when a price is a text that is not a number.
  static StoreProduct fromJson(const QJsonObject& json);
};

}  // namespace zivora
