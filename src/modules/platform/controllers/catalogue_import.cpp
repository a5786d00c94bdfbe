/*
 * Turns products read from the platform into local database rows and stores them. write() takes
 * the products in turn, has rowsOf() build the rows of each, and upserts them together in one
 * atomic step. rowsOf() touches no database: its result depends on the product and on endpoint_,
 * which absoluteImage() uses to complete image paths. A variant with an id yields two rows under
 * that same id, one among the products and one among the variants.
 */
#include "modules/platform/controllers/catalogue_import.h"

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"

namespace zivora::app {

std::optional<QString> CatalogueImport::absoluteImage(const std::optional<QString>& image) const {
  if (!image || image->isEmpty()) return std::nullopt;
  // Tested before endpoint_, so a full address is kept even when no platform address is known.
  if (image->startsWith(QLatin1String("http://")) || image->startsWith(QLatin1String("https://"))) return image;
  if (!endpoint_) return std::nullopt;
  // "img/a.png" and "/img/a.png" give the same address, provided endpoint_ has no slash at its
  // end.
  return image->startsWith(QLatin1Char('/')) ? *endpoint_ + *image : *endpoint_ + QLatin1Char('/') + *image;
}

CatalogueImport::Rows CatalogueImport::rowsOf(const LocalProduct& product) const {
  // Both are required: a product flagged variable but without variants keeps its own warehouse
  // stock and gets no child rows.
  const bool withVariants = product.isVariable && !product.variants.empty();
  int warehouseStock = product.warehouseStock;
  if (withVariants) {
    // The variants' sum replaces the product's own figure: variants holding 3, 0 and 4 give 7. The
    // stock column still takes product.stock.
    warehouseStock = 0;
    for (const LocalVariant& variant : product.variants) warehouseStock += variant.warehouseStock;
  }
  Rows rows{.product = ProductsCompanion{.id = product.id,
                                        .parentId = std::optional<QString>(),
                                        .type = QStringLiteral("simple"),
                                        .name = product.name,
                                        .slug = product.slug,
                                        .sku = product.sku,
                                        .price = product.price,
                                        .promoPrice = product.promoPrice,
                                        .image = absoluteImage(product.image),
                                        .category = product.category.isEmpty() ? std::nullopt : std::optional(product.category),
                                        .isVariable = product.isVariable,
                                        .stock = product.stock,
                                        .warehouseStock = warehouseStock,
                                        .isRentable = product.isRentable,
                                        .rentalNote = product.rentalNote,
                                        .subcategoryId = product.subcategory}};
  if (!withVariants) return rows;
  for (const LocalVariant& variant : product.variants) {
    // Rows are keyed by the platform's id: a variant without one has no row to land on.
    if (!variant.id) continue;
    const QString id = *variant.id;
    const std::optional<QString> image = absoluteImage(variant.image);
    // The child row points to its product through parentId and carries no category; the rental
    // fields and the subcategory are left at the companion's defaults.
    rows.children.push_back(ProductsCompanion{.id = id,
                                              .parentId = std::optional<QString>(product.id),
                                              .type = QStringLiteral("variant"),
                                              .name = variant.name,
                                              .slug = variant.name,
                                              .sku = variant.sku,
                                              .price = variant.price,
                                              .promoPrice = std::optional<double>(),
                                              .image = image,
                                              .category = std::optional<QString>(),
                                              .isVariable = false,
                                              .stock = variant.stock,
                                              .warehouseStock = variant.warehouseStock});
    rows.variants.push_back(ProductVariantsCompanion{.id = id,
                                                     .productId = product.id,
                                                     .name = variant.name,
                                                     .sku = variant.sku,
                                                     .price = variant.price,
                                                     .image = image,
                                                     .stock = variant.stock,
                                                     .warehouseStock = variant.warehouseStock});
  }
  return rows;
}

void CatalogueImport::write(DatabaseService& database, const std::vector<LocalProduct>& products) const {
  // Held for the whole loop, so the database object outlives the last transaction.
  const std::shared_ptr<AppDatabase> open = database.db();
  for (const LocalProduct& product : products) {
    const Rows rows = rowsOf(product);
    AtomicWrites::atomically(*open, [&] {
      // The product goes first, so the row its children name in parentId is there before them.
      // These steps only upsert; none removes a variant the platform no longer lists.
      database.upsertProducts({rows.product});
      if (!rows.children.empty()) database.upsertProducts(rows.children);
      if (!rows.variants.empty()) database.upsertVariants(rows.variants);
    });
  }
}

}  // namespace zivora::app
