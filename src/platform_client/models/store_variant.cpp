/*
 * Turns a variant's JSON into the struct and back. Reading yields the options in key order, so a
 * caller that needs another order passes the names to keepOrder() afterwards; in writing, the
 * presence of an id decides whether the stock goes along.
 */
#include "platform_client/models/store_variant.h"

#include <algorithm>

#include "platform_client/json_readers.h"

namespace zivora {

namespace {

// An empty optional becomes an explicit JSON null, so its key still appears in the object sent.
QJsonValue orNull(const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null); }
QJsonValue orNull(const std::optional<double>& number) {
  return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

}  // namespace

StoreVariant StoreVariant::fromJson(const QJsonObject& json) {
  StoreVariant variant;
  variant.id = json::str(json.value(QLatin1String("id")));
  // A QJsonObject keeps its keys sorted: keepOrder() puts them back in the answer's order.
  const QJsonObject options = json::obj(json.value(QLatin1String("options")));
  for (auto entry = options.begin(); entry != options.end(); ++entry) {
    variant.options.append({entry.key(), json::textForm(entry.value())});
  }
  variant.sku = json::str(json.value(QLatin1String("sku")));
  variant.price = json::amount(json.value(QLatin1String("price")));
  variant.promoPrice = json::amount(json.value(QLatin1String("promo_price")));
  variant.stock = json::count(json.value(QLatin1String("stock")));
  variant.isActive = json::boolOr(json.value(QLatin1String("is_active")), true);
  return variant;
}

void StoreVariant::keepOrder(const QStringList& names) {
  // A name the list does not hold goes last.
  const auto place = [&names](const QString& name) {
    const qsizetype at = names.indexOf(name);
    // With names Size, Color, an option Size gets 0, Color 1 and an unlisted Material 2, the
    // list's size; the stable sort leaves several unlisted options in the order they had.
    return at < 0 ? names.size() : at;
  };
  std::stable_sort(options.begin(), options.end(),
                   [&place](const auto& first, const auto& second) { return place(first.first) < place(second.first); });
}

QJsonObject StoreVariant::toJson() const {
  QJsonObject json;
  if (id) json.insert(QLatin1String("id"), *id);
  QJsonObject optionValues;
  // insert() replaces the value of a key already present, so of two options with the same name the
  // last one is sent.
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
