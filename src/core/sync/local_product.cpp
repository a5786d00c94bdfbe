/*
 * Turns a platform product into its local form in one pass: the product's own fields first, then
 * its active variants, which borrow the image and, where needed, the price from the product.
 */
#include "core/sync/local_product.h"

#include <QStringList>

#include "platform_client/models/store_product.h"

namespace zivora {

LocalProduct LocalProduct::fromStore(const StoreProduct& product) {
  const std::optional<QString> image =
      product.images.empty() ? std::nullopt : std::optional<QString>(product.images.front().url);
  // `isVariable` looks at the platform's full variant list, before the loop drops inactive ones,
  // so a variable product may end with no local variants.
  LocalProduct local{.id = product.id,
                     .name = product.name,
                     .slug = product.slug,
                     .sku = product.sku,
                     .price = product.price,
                     .promoPrice = product.promoPrice,
                     .image = image,
                     .category = product.storeCategoryId,
                     .subcategory = product.storeSubcategoryId,
                     .isVariable = product.type == QLatin1String("variable") && !product.variants.empty(),
                     .isRentable = product.isRentable,
                     .rentalNote = product.rentalNote,
                     .stock = product.stock,
                     .warehouseStock = product.stock,
                     .variants = {}};
  for (const StoreVariant& variant : product.variants) {
    if (!variant.isActive) continue;
    QStringList values;
    // Only the second half of each option pair is kept: values "Rouge" and "M" give "Rouge / M",
    // and a variant without options gets an empty name.
    for (const auto& option : variant.options) values.append(option.second);
    local.variants.push_back({.id = variant.id,
                              .name = values.join(QStringLiteral(" / ")),
                              .sku = variant.sku,
                              .price = variant.price ? variant.price : product.price,
                              .image = image,
                              .stock = variant.stock,
                              .warehouseStock = variant.stock});
  }
  return local;
}

}  // namespace zivora
