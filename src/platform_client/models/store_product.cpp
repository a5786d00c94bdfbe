/*
 * Reads products in two passes. The first builds the record with its images and variants from the
 * parsed object, where an invalid price or stock throws. The second, run afterwards on the same
 * JSON, hands each variant the key order found in the raw text, looked up by path. Both passes
 * must agree on which list elements became records.
 */
#include "platform_client/models/store_product.h"

#include <QJsonArray>

#include "platform_client/json_readers.h"

namespace zivora {

StoreProduct StoreProduct::fromJson(const QJsonObject& json) {
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .storeCategoryId = json::strOr(json.value(QLatin1String("store_category_id"))),
          .storeSubcategoryId = json::str(json.value(QLatin1String("store_subcategory_id"))),
          .name = json::strOr(json.value(QLatin1String("name"))),
          .slug = json::strOr(json.value(QLatin1String("slug"))),
          .sku = json::str(json.value(QLatin1String("sku"))),
          .type = json::strOr(json.value(QLatin1String("type")), QStringLiteral("simple")),
          .isRentable = json::boolOr(json.value(QLatin1String("is_rentable"))),
          .rentalNote = json::str(json.value(QLatin1String("rental_note"))),
          .price = json::amount(json.value(QLatin1String("price"))),
          .promoPrice = json::amount(json.value(QLatin1String("promo_price"))),
          .stock = json::count(json.value(QLatin1String("stock"))),
          .isActive = json::boolOr(json.value(QLatin1String("is_active")), true),
          .images = json::list(json.value(QLatin1String("images")), &StoreImage::fromJson),
          .variants = json::list(json.value(QLatin1String("variants")), &StoreVariant::fromJson),
          .deletedAt = json::date(json.value(QLatin1String("deleted_at")))};
}

void StoreProduct::keepOptionOrder(const QJsonObject& json, const json::MemberOrders& orders, const QString& path) {
  // The variants read are the list's objects, in order; other elements were skipped.
  const QJsonArray list = json.value(QLatin1String("variants")).toArray();
  // Two counters, since skipped elements shift the records. With [null, A, B], A is variants[0]
  // but its path says variants/1.
  std::size_t read = 0;
  // The second bound keeps the index valid if the JSON holds more objects than were read.
  for (qsizetype place = 0; place < list.size() && read < variants.size(); ++place) {
    if (!list.at(place).isObject()) continue;
    // A path without a recorded order yields an empty list.
    variants[read++].keepOrder(orders.value(path + QStringLiteral("/variants/%1/options").arg(place)));
  }
}

void StoreProduct::keepOptionOrder(std::vector<StoreProduct>& products, const QJsonValue& list,
                                   const json::MemberOrders& orders, const QString& path) {
  const QJsonArray elements = list.toArray();
  std::size_t read = 0;
  for (qsizetype place = 0; place < elements.size() && read < products.size(); ++place) {
    if (!elements.at(place).isObject()) continue;
    // Extends the path by the element's place: with path "data", the first element's second
    // variant is looked up at "data/0/variants/1/options".
    products[read++].keepOptionOrder(elements.at(place).toObject(), orders, path + QStringLiteral("/%1").arg(place));
  }
}

}  // namespace zivora
