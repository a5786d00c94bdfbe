/*
 * Works out a cart line's name and amount, decides whether another tap may join it, and builds the
 * lines that take goods back. Prices are doubles, but comparisons and amounts go through whole
 * centimes.
 */
#include "modules/pos/controllers/cart_item.h"

#include <cstdlib>

#include "core/database/centimes.h"

namespace zivora::app {

QString CartItem::displayName() const {
  if (storedName) return *storedName;
  if (variant) return (product ? product->name : QString()) + QStringLiteral(" - ") + variant->name;
  if (product) return product->name;
  return {};
}

// Two units taken back at 7.50 give -2 × 7.50, so -1500; once a refund of 1490 is set, the result
// is -1490 whatever the unit price.
qint64 CartItem::amountInCentimes() const {
  if (isReturn && refund) return -*refund;
  return centimes(unitPrice * double(quantity));
}

bool CartItem::takesMoreOf(const Product& other, const std::optional<Product>& otherVariant, double price) const {
  if (isReturn || sentToKitchen || fromTab || !menuChoices.empty() || (details && !details->isEmpty())) return false;
  // Compared in centimes, so that floating-point noise does not split equal prices over two lines.
  if (centimes(unitPrice) != centimes(price)) return false;
  // A variant is matched by its own id alone. Without one, the line must have no variant either,
  // so a plain product never joins a line of its variant.
  if (otherVariant) return variant && variant->id == otherVariant->id;
  return !variant && product && product->id == other.id;
}

namespace {

Product standIn(const QString& id, const QString& name, const std::optional<QString>& parentId) {
  return Product{.id = id,
                 .parentId = parentId,
                 .type = QStringLiteral("simple"),
                 .name = name,
                 .slug = QString(name).toLower().replace(QLatin1Char(' '), QLatin1Char('-')),
                 .isVariable = false,
                 .isActiveInPos = true,
                 .stock = 0,
                 .isRentable = false,
                 .acceptsExtras = false,
                 .isCombo = false};
}

}  // namespace

CartItem CartItem::takingBack(const SaleItem& line, const Sale& sale, qint64 quantity, std::optional<Product> product,
                              std::optional<Product> variant) {
  // The sign is forced: 3 and -3 both give -3.
  CartItem taken{.quantity = -std::abs(quantity),
                 .unitPrice = line.unitPrice,
                 .isReturn = true,
                 .originSaleId = sale.id,
                 .originTicketNumber = sale.ticketNumber};
  const bool productGone = line.productId && !product;
  const bool variantGone = line.variantId && !variant;
  if (productGone) product = standIn(*line.productId, line.productName, std::nullopt);
  if (variantGone) variant = standIn(*line.variantId, line.productName, line.productId);
  if (productGone || variantGone) taken.storedName = line.productName;
  taken.product = std::move(product);
  taken.variant = std::move(variant);
  return taken;
}

}  // namespace zivora::app
