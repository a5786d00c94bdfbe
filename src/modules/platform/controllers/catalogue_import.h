// Writes the platform's catalogue into the local products and variants, one product at a time.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/product_variants_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/sync/local_product.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class CatalogueImport {
 public:
  // The rows of one platform product: its own, then one child product and one variant per variant
  // (only for a product with variants).
  struct Rows {
    ProductsCompanion product{};
    std::vector<ProductsCompanion> children{};
    std::vector<ProductVariantsCompanion> variants{};
  };

  // Images are made absolute against that platform address.
  explicit CatalogueImport(std::optional<QString> endpoint) : endpoint_(std::move(endpoint)) {}

  Rows rowsOf(const LocalProduct& product) const;
  // Each product with its children and variants in one transaction, in order; the first failure
  // stops the import and the products written before it stay. Blocks: runs off the UI thread.
  void write(DatabaseService& database, const std::vector<LocalProduct>& products) const;

  // An address stays; a path is put after the platform address; none without one or for nothing.
  std::optional<QString> absoluteImage(const std::optional<QString>& image) const;

 private:
  std::optional<QString> endpoint_;
};

}  // namespace zivora::app
