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

// What the sale's lines sold (positive) and what its stored returns took back (negative), by
// product and variant, read in one statement.
const QString kSoldLessReturned = QStringLiteral(
    "SELECT product_id, variant_id, quantity FROM sale_items WHERE sale_id = ?1 AND quantity > 0 UNION ALL "
    "SELECT i.product_id, i.variant_id, -i.quantity FROM return_items i JOIN returns r ON r.id = i.return_id "
    "WHERE r.sale_id = ?1");

}  // namespace

void ReturnableGoods::check(const AppDatabase& database, const NewReturn& saleReturn) {
  std::map<Goods, qint64> left;
  const SqlValue id(saleReturn.saleId);
  database.executor().run(kSoldLessReturned, std::span(&id, 1), [&](const ResultRow& row) {
    left[{optionalText(row, 0), optionalText(row, 1)}] += row.integer(2);
  });
  for (const ReturnItemData& line : saleReturn.items) {
    qint64& remaining = left[{line.productId, line.variantId}];
    remaining -= line.quantity;
    if (remaining < 0) throw SaleRefused(SaleRefused::Reason::AlreadyReturned, line.productName);
  }
}

}  // namespace zivora
