#include "modules/pos/controllers/cart_item.h"

#include "core/database/centimes.h"

namespace zivora::app {

QString CartItem::displayName() const {
  if (variant) return (product ? product->name : QString()) + QStringLiteral(" - ") + variant->name;
  if (product) return product->name;
  return storedName.value_or(QString());
}

qint64 CartItem::amountInCentimes() const { return centimes(unitPrice * double(quantity)); }

bool CartItem::takesMoreOf(const Product& other, const std::optional<Product>& otherVariant, double price) const {
  if (isReturn || sentToKitchen || fromTab || !menuChoices.empty() || (details && !details->isEmpty())) return false;
  if (centimes(unitPrice) != centimes(price)) return false;
  if (otherVariant) return variant && variant->id == otherVariant->id;
  return !variant && product && product->id == other.id;
}

}  // namespace zivora::app
