// The catalogue screens' writes on one product and its variants.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/product_variants_table.h"
#include "core/database/schema/tables/products_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless. A stock change is a delta added to the stored counts inside the database-wide
// locked block, so that a sale another till makes meanwhile stays counted; it records no stock
// movement. The other columns are written only when given.
class ProductRepository {
 public:
  explicit ProductRepository(DatabaseService& database);

  std::optional<Product> product(const QString& id) const;
  std::vector<Product> variants(const QString& productId) const;

  void create(const ProductsCompanion& product);
  // The set columns of the product's row, and both its counts moved by the delta.
  void save(const QString& id, const ProductsCompanion& changes, qint64 stockDelta);
  // One column each, nothing else.
  void setActiveInPos(const QString& id, bool active);
  void setAcceptsExtras(const QString& id, bool accepts);
  void setIngredients(const QString& id, const std::optional<QString>& ingredients);
  // `is_rentable` and `rental_note` of the product's row only, not of its variants.
  void setRental(const QString& id, bool rentable, const std::optional<QString>& note);

  // A variant's `products` row and its `product_variants` mirror, in one transaction.
  void createVariant(const ProductsCompanion& product, const ProductVariantsCompanion& variant);
  // The set columns of both rows, and the `stock` of both moved by the delta.
  void saveVariant(const QString& variantId, const ProductsCompanion& product, const ProductVariantsCompanion& variant,
                   qint64 stockDelta);
  // Both rows, in one transaction.
  void deleteVariant(const QString& variantId);

 private:
  void setColumns(const QString& id, const ProductsCompanion& change);

  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
