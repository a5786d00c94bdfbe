// Products for the catalogue tests: a simple product of the till with a price, changed as a test needs; and the
// shop's list of products as the platform answers it, small or tens of megabytes large.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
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

// A page of about `bytes` of the shop's products, 200 of them with long descriptions, streamed by the fake platform;
// more pages follow up to `lastPage`. Every product is "p-big", a simple product the till stores.
inline FakeAnswer largeShopPage(qint64 bytes, int page, int lastPage) {
  constexpr int products = 200;
  const QByteArray start = R"({"id":"p-big","name":"Coffret gourmand","slug":"coffret-gourmand","sku":"CG-1",)"
                           R"("type":"simple","price":"2500.00","stock":4,"is_active":true,)"
                           R"("images":[{"id":"i1","url":"/storage/coffret.jpg"}],"description":")";
  const QByteArray sentence = "Douceurs de saison, miel et dattes. ";
  const QByteArray product =
      start + sentence.repeated(std::max<qint64>(1, (bytes / products - start.size()) / sentence.size())) + "\"}";
  return FakeAnswer::stream("{\"data\":[", product + ',', products - 1,
                            product + QStringLiteral(R"(],"meta":{"current_page":%1,"last_page":%2}})")
                                          .arg(page)
                                          .arg(lastPage)
                                          .toUtf8());
}

}  // namespace zivora::test
