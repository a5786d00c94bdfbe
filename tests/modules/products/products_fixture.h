// The catalogue screens' state over a real database of either engine, with a signed-in user whose rights the test sets.
#pragma once

#include <QSet>
#include <memory>
#include <optional>

#include "core/database/table_statements.h"
#include "modules/products/controllers/product_editor.h"
#include "modules/products/controllers/product_form.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora::test {

class ProductsTest : public OpenedServiceTest {
 protected:
  // One top-level product, written as a row.
  void product(const QString& id, const QString& name, std::optional<QString> sku = std::nullopt,
               std::optional<double> price = std::nullopt, qint64 stock = 0, std::optional<QString> image = std::nullopt,
               std::optional<double> promo = std::nullopt, double purchase = 0, bool variable = false) {
    sql::insert(database(), database().products(),
                ProductsCompanion::insert({.id = id,
                                           .type = "simple",
                                           .name = name,
                                           .slug = app::ProductForm::slugOf(name),
                                           .sku = sku,
                                           .price = price,
                                           .promoPrice = promo,
                                           .image = image,
                                           .isVariable = variable,
                                           .stock = stock,
                                           .warehouseStock = stock}));
    if (purchase > 0) {
      ProductsCompanion cost;
      cost.purchasePrice = purchase;
      sql::update(database(), database().products(), cost, "id = ?", {id});
    }
  }

  Product stored(const QString& id) { return *service().getProduct(id); }

  // The rights of the signed-in user, asked at each action.
  app::ProductEditor::Permission permission() {
    return [this](const QString& key) { return rights.contains(key); };
  }

  QSet<QString> rights = {QStringLiteral("products"), QStringLiteral("products.edit")};
};

}  // namespace zivora::test
