// One line of a till cart: a product (or one of its variants) with its quantity and unit price, possibly customised, taken back or sent to the kitchen.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/menu_choice.h"
#include "core/database/schema/tables/products_table.h"
#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"

namespace zivora::app {

// Only `quantity` changes once the line is made.
struct CartItem {
  // Absent only on a line of an open bill whose product no longer exists.
  std::optional<Product> product{};
  std::optional<Product> variant{};
  // Negative on a line that takes goods back.
  qint64 quantity = 1;
  // Customisation supplements included. On a line taking goods back, what a unit gave back, to the
  // centime, once the cart priced it.
  double unitPrice = 0;
  bool isReturn = false;
  // What the units taken back give back, in centimes, as the cart priced them from their sale
  // (PosSession::priceReturns); none: quantity × unit price.
  std::optional<qint64> refund{};
  // The loyalty points those units earned their sale, priced with them; none: none.
  std::optional<qint64> pointsBack{};
  std::optional<QString> originSaleId{};
  std::optional<qint64> originTicketNumber{};
  // Combo steps, extras, removed ingredients, kitchen note; lines joined by "\n".
  std::optional<QString> details{};
  std::vector<MenuChoice> menuChoices{};
  bool sentToKitchen = false;
  // The name kept for goods the catalogue no longer has: an open bill's line whose product is
  // gone, or a line taken back whose product or variant is gone.
  std::optional<QString> storedName{};
  // A line of the open bill as it was loaded; the others were added at this till since.
  bool fromTab = false;

  // The stored name, else "<product> - <variant>", else the product's name, else "".
  QString displayName() const;
  // quantity × unit price, in centimes; on a priced line taking goods back, minus its refund.
  qint64 amountInCentimes() const;
  // A line that one more tap on the same product (or variant) at that price adds to: neither
  // taken back nor customised nor already in the kitchen nor loaded from the open bill.
  bool takesMoreOf(const Product& product, const std::optional<Product>& variant, double price) const;

  // A line taking `quantity` units of sale line `line` of `sale` back, at the price they were
  // sold until the cart prices it from what they were paid. `product` and `variant` are the catalogue's rows of the line's ids, none where they are
  // gone: a stand-in then carries the line's id and its name, so that the return still counts
  // against what the line sold.
  static CartItem takingBack(const SaleItem& line, const Sale& sale, qint64 quantity, std::optional<Product> product,
                             std::optional<Product> variant);
};

}  // namespace zivora::app
