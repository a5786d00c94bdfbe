#include "platform_client/models/store_product.h"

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
          .price = json::dbl(json.value(QLatin1String("price"))),
          .promoPrice = json::dbl(json.value(QLatin1String("promo_price"))),
          .stock = json::intOr(json.value(QLatin1String("stock"))),
          .isActive = json::boolOr(json.value(QLatin1String("is_active")), true),
          .images = json::list(json.value(QLatin1String("images")), &StoreImage::fromJson),
          .variants = json::list(json.value(QLatin1String("variants")), &StoreVariant::fromJson),
          .deletedAt = json::date(json.value(QLatin1String("deleted_at")))};
}

}  // namespace zivora
