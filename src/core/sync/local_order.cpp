/*
 * Copies a platform order field by field into the form the screen reads, folding each line's
 * variant into its product name.
 */
#include "core/sync/local_order.h"

#include "platform_client/models/store_order.h"

namespace zivora {

LocalOrder LocalOrder::fromStore(const StoreOrder& order) {
  LocalOrder local{.id = order.id,
                   .orderNumber = order.number,
                   .status = order.status,
                   .allowedNext = order.allowedNext,
                   .customerName = order.customerName,
                   .customerPhone = order.customerPhone,
                   .address = order.deliveryAddress,
                   .total = order.total,
                   .processedBy = std::nullopt,
                   .items = {}};
  for (const OrderLine& line : order.items) {
    // A line named "Chemise" with the label "M" becomes "Chemise (M)"; the label has no field of
    // its own, so it survives only in this text.
    local.items.push_back(
        {.productId = line.productId,
         .productName = line.variantLabel ? line.name + QStringLiteral(" (") + *line.variantLabel + QLatin1Char(')')
                                          : line.name,
         .quantity = line.quantity,
         .subtotal = line.lineTotal});
  }
  return local;
}

}  // namespace zivora
