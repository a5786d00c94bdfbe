// An opened database of either engine with the products the catalogue stores classify and compose.
#pragma once

#include "core/database/table_statements.h"
#include "support/sale_writes_support.h"

namespace zivora::test {

// Puts products, categories and subcategories into the test database and reads a product's
// subcategory back, for the catalogue tests that derive from it. Products go through the service,
// while categories and subcategories are inserted straight into their tables, so a test picks
// their ids and sort orders itself.
class CatalogueTest : public WritesTest {
 protected:
  // A top-level product (active at the till unless said) in that category, or a variant under a parent.
  void addClassified(const QString& id, const std::optional<QString>& category, bool activeInPos = true,
                     const std::optional<QString>& parentId = std::nullopt) {
    // The id doubles as name and slug, so one short word identifies a product in a test; a parent
    // id alone turns the row into a variant.
    ProductsCompanion product = ProductsCompanion::insert({.id = id,
                                                           .parentId = parentId,
                                                           .type = parentId ? QStringLiteral("variant") : QStringLiteral("simple"),
                                                           .name = id,
                                                           .slug = id,
                                                           .category = category,
                                                           .isVariable = false,
                                                           .isActiveInPos = activeInPos,
                                                           .stock = 1,
                                                           .warehouseStock = 1});
    service().createProduct(product);
  }
  void addCategory(const QString& id, const QString& name, qint64 sortOrder) {
    sql::insert(database(), database().shopCategories(),
                ShopCategoriesCompanion::insert({.id = id, .name = name, .sortOrder = sortOrder}));
  }
  void addSubcategory(const QString& id, const QString& categoryId, const QString& name, qint64 sortOrder,
                      bool active = true) {
    sql::insert(database(), database().shopSubcategories(),
                ShopSubcategoriesCompanion::insert(
                    {.id = id, .categoryId = categoryId, .name = name, .sortOrder = sortOrder, .isActive = active}));
  }
  std::optional<QString> subcategoryOf(const QString& productId) {
    // The lookup's result is dereferenced at once, so the product must already exist; nullopt
    // means that it has no subcategory.
    return service().getProduct(productId)->subcategoryId;
  }
};

}  // namespace zivora::test
