// A product of the shop's online catalogue.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <vector>

#include "platform_client/member_order.h"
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

  // Throws FormatError when a price is a text that is not a number, or is negative or not finite,
  // and when a stock is negative.
  static StoreProduct fromJson(const QJsonObject& json);
  // Gives the variants' options the order of the answer's text: `json` is the object this product
  // was read from, found at `path` in the answer whose member orders (of "options") are given.
  void keepOptionOrder(const QJsonObject& json, const json::MemberOrders& orders, const QString& path);
  // The same for the products read from the objects of a list found at `path`.
  static void keepOptionOrder(std::vector<StoreProduct>& products, const QJsonValue& list,
                              const json::MemberOrders& orders, const QString& path);
};

}  // namespace zivora
