// A variant of an online shop product, read from the platform or sent with its product.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace zivora {

struct StoreVariant {
  std::optional<QString> id;  // none for a variant not yet on the platform
  QList<std::pair<QString, QString>> options;  // option name to value, in the answer's order
  std::optional<QString> sku;
  std::optional<double> price;
  std::optional<double> promoPrice;
  int stock = 0;
  bool isActive = true;
  // Set by the catalogue push when it sends the stock of a variant already on the platform.
  bool includeStock = false;

  // Throws FormatError for a price that is not a number, or is negative or not finite, and for a
  // negative stock. The options come sorted by name: keepOrder() gives them the answer's order.
  static StoreVariant fromJson(const QJsonObject& json);
  // Puts the options in the order of those names.
  void keepOrder(const QStringList& names);
  // "id" only when known, "options", "sku", "price", "promo_price", "stock" only for a new variant
  // or when includeStock is set, "is_active".
  QJsonObject toJson() const;
};

}  // namespace zivora
