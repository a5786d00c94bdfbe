// An opened DatabaseService on either engine with the products, customers and carts writes start from.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/new_return.h"
#include "core/database/new_sale.h"
#include "support/opened_service_fixture.h"

namespace zivora::test {

class WritesTest : public OpenedServiceTest {
 protected:
  // The first column of the first row the query gives (none when it gives no row).
  std::optional<qint64> integer(const QString& sql, std::vector<SqlValue> params = {});
  std::optional<double> real(const QString& sql, std::vector<SqlValue> params = {});
  std::optional<QString> text(const QString& sql, std::vector<SqlValue> params = {});
  qint64 count(const QString& table) { return *integer(QStringLiteral("SELECT COUNT(*) FROM ") + table); }

  // A product (or, with a parent, a variant's own `products` row) whose warehouse stock is its
  // stock + 50, so that the two counts tell apart.
  void addProduct(const QString& id, qint64 stock, double purchasePrice = 0, bool isVariable = false,
                  const std::optional<QString>& parentId = std::nullopt);
  // A variant: its `products` row under the product and its `product_variants` row.
  void addVariant(const QString& productId, const QString& variantId, qint64 stock, double purchasePrice = 0);
  void addCustomer(const QString& id, qint64 points, double totalSpent = 0);
  // An unpaid debt of the customer "c1" (Karim) for that amount, due in 2030.
  void addCustomerDebt(const QString& id, double amount);
  qint64 stockOf(const QString& productId) {
    return *integer(QStringLiteral("SELECT stock FROM products WHERE id = ?"), {productId});
  }
  qint64 warehouseStockOf(const QString& productId) {
    return *integer(QStringLiteral("SELECT warehouse_stock FROM products WHERE id = ?"), {productId});
  }
  qint64 variantStockOf(const QString& variantId) {
    return *integer(QStringLiteral("SELECT stock FROM product_variants WHERE id = ?"), {variantId});
  }
};

// One line at 100.0 a unit.
SaleItemData line(const std::optional<QString>& productId, qint64 quantity,
                  const std::optional<QString>& variantId = std::nullopt);
// A cash sale of the lines, its total the sum of their subtotals, with its "sale" payload.
NewSale cashSale(const QString& saleId, std::vector<SaleItemData> items,
                 const std::optional<QString>& customerId = std::nullopt);
// The lines' quantities taken back from that sale (return number 1) with a "return" stock movement each.
NewReturn takingBack(const QString& returnId, const QString& saleId, std::vector<SaleItemData> lines);

}  // namespace zivora::test
