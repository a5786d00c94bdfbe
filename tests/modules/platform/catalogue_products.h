// Products for the catalogue push tests: a simple product of the till with a price, changed as a test needs; and the
// shop's list of products as the platform answers it.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/database/database_service.h"
#include "core/database/schema/tables/products_table.h"
#include "support/fake_platform.h"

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

// One page of the shop's products, the last one.
inline FakeAnswer shopProducts(const QStringList& ids) {
  QJsonArray data;
  for (const QString& id : ids) data.append(QJsonObject{{"id", id}});
  return FakeAnswer::json(200, QJsonObject{{"data", data}});
}

}  // namespace zivora::test
