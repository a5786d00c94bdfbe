#include "core/database/returnable_goods.h"

#include <map>
#include <optional>
#include <utility>

#include "core/database/app_database.h"
#include "core/database/new_return.h"
#include "core/database/sale_refused.h"

namespace zivora {

namespace {

// A product and its variant, either absent.
using Goods = std::pair<std::optional<QString>, std::optional<QString>>;

std::optional<QString> optionalText(const ResultRow& row, int index) {
  return row.isNull(index) ? std::nullopt : std::optional(row.text(index));
}

// Adds each row's quantity (its third column) to its product and variant, times `sign`.
void tally(const AppDatabase& database, const QString& sql, const QString& saleId, qint64 sign,
           std::map<Goods, qint64>& left) {
  const SqlValue id(saleId);
  database.executor().run(sql, std::span(&id, 1), [&](const ResultRow& row) {
    left[{optionalText(row, 0), optionalText(row, 1)}] += sign * row.integer(2);
  });
}

}  // namespace

void ReturnableGoods::check(const AppDatabase& database, const NewReturn& saleReturn) {
  std::map<Goods, qint64> left;
  tally(database,
        QStringLiteral("SELECT product_id, variant_id, quantity FROM sale_items WHERE sale_id = ? AND quantity > 0"),
        saleReturn.saleId, 1, left);
  tally(database,
        QStringLiteral("SELECT i.product_id, i.variant_id, i.quantity FROM return_items i "
                       "JOIN returns r ON r.id = i.return_id WHERE r.sale_id = ?"),
        saleReturn.saleId, -1, left);
  for (const ReturnItemData& line : saleReturn.items) {
    qint64& remaining = left[{line.productId, line.variantId}];
    remaining -= line.quantity;
    if (remaining < 0) throw SaleRefused(SaleRefused::Reason::AlreadyReturned, line.productName);
  }
}

}  // namespace zivora
