// The payloads of the sync queue's "sale", "return" and "stock_update" entries.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/return_item_data.h"
#include "core/database/sale_item_data.h"
#include "core/utils/ordered_json.h"

namespace zivora {

// Keys in the order the online synchronisation reads them; whole numbers written without a
// fractional part and amounts as reals (1500.0).
class SyncPayloads {
 public:
  // {"product_id", "variant_id", "quantity"}; a missing id is null.
  static JsonObject item(const std::optional<QString>& productId, const std::optional<QString>& variantId,
                         qint64 quantity);
  // {"ref", "items", "total", "discount", "customer_id", "points_earned"}: "ref" is the sale's id,
  // "items" the lines above 0 only (goods taken back are left out); no points leave
  // "points_earned" out, as for a sale on credit.
  static JsonObject sale(const QString& saleId, const std::vector<SaleItemData>& lines, double total, double discount,
                         const std::optional<QString>& customerId, std::optional<qint64> pointsEarned);
  // {"return_id", "items", "total"}.
  static JsonObject saleReturn(const QString& returnId, const std::vector<ReturnItemData>& lines, double total);
  // {"product_id", "variant_id" (only for a variant), "delta", "reason": "adjustment",
  // "movement_id"}: the movement id is new for every payload, the platform's idempotency key.
  static JsonObject stockUpdate(const QString& productId, const std::optional<QString>& variantId, qint64 delta);
};

}  // namespace zivora
