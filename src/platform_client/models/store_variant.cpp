#include "platform_client/models/store_variant.h"

#include "platform_client/json_readers.h"

namespace zivora {

namespace {

QJsonValue orNull(const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null); }
QJsonValue orNull(const std::optional<double>& number) {
  return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

}  // namespace

StoreVariant StoreVariant::fromJson(const QJsonObject& json) {
  StoreVariant variant;
  variant.id = json::str(json.value(QLatin1String("id")));
  // The JSON object keeps its keys sorted, so options come in the order of their names.
  const QJsonObject options = json::obj(json.value(QLatin1String("options")));
  for (auto entry = options.begin(); entry != options.end(); ++entry) {
    variant.options.append({entry.key(), json::textForm(entry.value())});
  }
  variant.sku = json::str(json.value(QLatin1String("sku")));
  variant.price = json::dbl(json.value(QLatin1String("price")));
  variant.promoPrice = json::dbl(json.value(QLatin1String("promo_price")));
  variant.stock = json::intOr(json.value(QLatin1String("stock")));
  variant.isActive = json::boolOr(json.value(QLatin1String("is_active")), true);
  return variant;
}

QJsonObject StoreVariant::toJson() const {
  QJsonObject json;
  if (id) json.insert(QLatin1String("id"), *id);
  QJsonObject optionValues;
  for (const auto& [name, value] : options) optionValues.insert(name, value);
  json.insert(QLatin1String("options"), optionValues);
  json.insert(QLatin1String("sku"), orNull(sku));
  json.insert(QLatin1String("price"), orNull(price));
  json.insert(QLatin1String("promo_price"), orNull(promoPrice));
  if (!id || includeStock) json.insert(QLatin1String("stock"), stock);
  json.insert(QLatin1String("is_active"), isActive);
  return json;
}

}  // namespace zivora
