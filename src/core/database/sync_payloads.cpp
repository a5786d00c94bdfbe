/*
 * Builds the JSON objects that describe sales, returns and stock adjustments for the sync queue.
 * Sales and returns share item() for their lines, while an adjustment names its product directly.
 * Totals and discounts are taken as given and not worked out again from the lines. Keys come out
 * in the order they are appended, so moving an append changes the payload.
 */
#include "core/database/sync_payloads.h"

#include <QUuid>

namespace zivora {

namespace {

JsonValue textOrNull(const std::optional<QString>& text) { return text ? JsonValue(*text) : JsonValue(); }

}  // namespace

JsonObject SyncPayloads::item(const std::optional<QString>& productId, const std::optional<QString>& variantId,
                              qint64 quantity) {
  JsonObject item;
  item.append(QStringLiteral("product_id"), textOrNull(productId))
      .append(QStringLiteral("variant_id"), textOrNull(variantId))
      .append(QStringLiteral("quantity"), quantity);
  return item;
}

JsonObject SyncPayloads::sale(const QString& saleId, const std::vector<SaleItemData>& lines, double total,
                              double discount, const std::optional<QString>& customerId,
                              std::optional<qint64> pointsEarned) {
  JsonArray items;
  for (const SaleItemData& line : lines) {
    // Lines of 2 and -1 give one item, of 2, while `total` stays the amount the caller passed.
    if (line.quantity > 0) items.append(item(line.productId, line.variantId, line.quantity));
  }
  JsonObject payload;
  payload.append(QStringLiteral("ref"), saleId)
      .append(QStringLiteral("items"), std::move(items))
      .append(QStringLiteral("total"), total)
      .append(QStringLiteral("discount"), discount)
      .append(QStringLiteral("customer_id"), textOrNull(customerId));
  if (pointsEarned) payload.append(QStringLiteral("points_earned"), *pointsEarned);
  return payload;
}

JsonObject SyncPayloads::saleReturn(const QString& returnId, const std::vector<ReturnItemData>& lines, double total) {
  JsonArray items;
  // No filter on the quantity here: each line of the return becomes an item.
  for (const ReturnItemData& line : lines) items.append(item(line.productId, line.variantId, line.quantity));
  JsonObject payload;
  payload.append(QStringLiteral("return_id"), returnId)
      .append(QStringLiteral("items"), std::move(items))
      .append(QStringLiteral("total"), total);
  return payload;
}

// Two calls for the same adjustment give two movement ids, so a payload to be sent again must be
// kept, not rebuilt.
JsonObject SyncPayloads::stockUpdate(const QString& productId, const std::optional<QString>& variantId, qint64 delta) {
  JsonObject payload;
  payload.append(QStringLiteral("product_id"), productId);
  // Without a variant the key is left out, where item() would write null.
  if (variantId) payload.append(QStringLiteral("variant_id"), *variantId);
  payload.append(QStringLiteral("delta"), delta)
      .append(QStringLiteral("reason"), QStringLiteral("adjustment"))
      .append(QStringLiteral("movement_id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
  return payload;
}

}  // namespace zivora
