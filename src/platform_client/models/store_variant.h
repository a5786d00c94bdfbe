// A variant of an online shop product, read from the platform or sent with its product.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace zivora {

struct StoreVariant {
  std::optional<QString> id;  // none for a variant not yet on the platform
  QList<std::pair<QString, QString>> options;  // option name to value, by option name
  std::optional<QString> sku;
  std::optional<double> price;
  std::optional<double> promoPrice;
  int stock = 0;
  bool isActive = true;
  // Set by the catalogue push when it sends the stock of a variant already on the platform.
  bool includeStock = false;

  static StoreVariant fromJson(const QJsonObject& json);
  // "id" only when known, "options", "sku", "price", "promo_price", "stock" only for a new variant
  // or when includeStock is set, "is_active".
  QJsonObject toJson() const;
};

}  // namespace zivora
