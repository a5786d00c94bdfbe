// Products of a till for the catalogue push tests: a simple product with a price, changed as a test needs.
#pragma once

#include <functional>
#include <optional>

#include "core/database/database_service.h"
#include "core/database/schema/tables/products_table.h"

namespace zivora::test {

inline void addCatalogueProduct(DatabaseService& database, const QString& id, const QString& name,
                                std::optional<QString> category, const std::function<void(ProductsCompanion&)>& more = {}) {
  ProductsCompanion row = ProductsCompanion::insert(
      {.id = id, .type = "simple", .name = name, .slug = id, .isVariable = false, .stock = 3, .warehouseStock = 7});
  row.category = std::move(category);
  row.price = std::optional(100.0);
  if (more) more(row);
  database.createProduct(row);
}

}  // namespace zivora::test
