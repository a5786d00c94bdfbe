// Sending the sync queue's sales, returns and stock changes to the platform.
#include <QJsonObject>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/sync/api_service.h"
#include "platform_client/failed_future.h"
#include "platform_client/zivora_client.h"

namespace zivora {

namespace {

// One checked stock change, ready to send. sendMovements() has the whole list built before the
// first request, so a bad last item keeps the first one from leaving too.
struct Movement {
  // Signed: syncReturns() gives 1 or more, syncStock() any whole number but 0.
  int delta = 0;
  std::optional<QString> key;
  QString productId;
  QString reason;
  std::optional<QString> reference;
  std::optional<QString> variantId;
};

// Being [[noreturn]], it lets the readers below go on after the call as if the value had the right
// kind.
[[noreturn]] void refuse(const QString& key, const char* kind) {
  throw std::invalid_argument(QStringLiteral("Sync item: \"%1\" must be %2").arg(key, QLatin1String(kind)).toStdString());
}

// A missing key reads as undefined, so it is refused like null or a number; an empty text passes.
QString requiredText(const QJsonObject& item, const QString& key) {
  const QJsonValue value = item.value(key);
  if (!value.isString()) refuse(key, "a text");
  return value.toString();
}

// An empty text stays a value, distinct from none.
std::optional<QString> optionalText(const QJsonObject& item, const QString& key) {
  const QJsonValue value = item.value(key);
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  if (!value.isString()) refuse(key, "a text or null");
  return value.toString();
}

// The integer part of a number; none for null or a missing key.
std::optional<int> optionalWhole(const QJsonObject& item, const QString& key) {
  const QJsonValue value = item.value(key);
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  // Cuts towards zero, 2.9 to 2 and -0.5 to 0; a value of another kind becomes NAN for the next
  // line to refuse.
  const double whole = value.isDouble() ? std::trunc(value.toDouble()) : NAN;
  // Negated because a comparison with NAN is false: a plain ">" would let it through to the cast.
  // The bound also keeps the cast within int; -2147483648 is refused too, its absolute value being
  // one above the maximum.
  if (!(std::abs(whole) <= std::numeric_limits<int>::max())) refuse(key, "a number or null");
  return static_cast<int>(whole);
}

// Zero and negative numbers pass; only the kind and the range are checked.
int requiredWhole(const QJsonObject& item, const QString& key) {
  const std::optional<int> whole = optionalWhole(item, key);
  if (!whole) refuse(key, "a number");
  return *whole;
}

// Without the check, toObject() would turn a stray value into an empty object, which syncReturns()
// and syncStock() would skip in silence for want of a quantity or delta.
QJsonObject itemAt(const QJsonArray& items, qsizetype index) {
  if (!items.at(index).isObject()) throw std::invalid_argument("Sync item: not a JSON object");
  return items.at(index).toObject();
}

// One movement after the other; the first failure stops the rest.
QFuture<void> sendInTurn(std::shared_ptr<ZivoraClient> client, std::shared_ptr<const std::vector<Movement>> movements,
                         std::size_t next) {
  // Ends the chain; an empty list is finished at once with nothing sent.
  if (next == movements->size()) return QtFuture::makeReadyFuture();
  const Movement& movement = (*movements)[next];
  // The next request is made only in the continuation, which does not run when this one fails: the
  // failure passes straight to the returned future. The lambda's copies keep the client and the
  // list alive between answers, and unwrap() turns the future of a future into one that ends with
  // the last movement.
  return client
      ->recordStockMovement(movement.delta, movement.key, movement.productId, movement.reason, movement.reference,
                            movement.variantId)
      .then([client, movements, next] { return sendInTurn(client, movements, next + 1); })
      .unwrap();
}

// Runs `build` before returning, so the callers' lambdas may capture their arguments by reference.
// Only std::invalid_argument becomes a failed future; another exception reaches the caller.
template <typename Build>
QFuture<void> sendMovements(std::shared_ptr<ZivoraClient> client, Build build) {
  std::shared_ptr<const std::vector<Movement>> movements;
  try {
    movements = std::make_shared<const std::vector<Movement>>(build());
  } catch (const std::invalid_argument& refused) {
    return failedFuture<void>(refused);
  }
  return sendInTurn(std::move(client), std::move(movements), 0);
}

}  // namespace

// Unlike returns and stock changes, the whole sale leaves as one request, made once every line has
// been read.
QFuture<void> ApiService::syncSales(const QJsonArray& items, const QString& saleId, QObject* scope) {
  std::vector<PosLine> lines;
  try {
    for (qsizetype index = 0; index < items.size(); ++index) {
      const QJsonObject item = itemAt(items, index);
      const QJsonValue price = item.value(QLatin1String("unit_price"));
      // Checked here and not through optionalWhole(), which would cut 12.5 to 12.
      if (!price.isDouble() && !price.isNull() && !price.isUndefined()) refuse(QStringLiteral("unit_price"), "a number or null");
      lines.push_back({.productId = requiredText(item, QStringLiteral("product_id")),
                       .variantId = optionalText(item, QStringLiteral("variant_id")),
                       .quantity = requiredWhole(item, QStringLiteral("quantity")),
                       .unitPrice = price.isDouble() ? std::optional(price.toDouble()) : std::nullopt});
    }
  } catch (const std::invalid_argument& refused) {
    return failedFuture<void>(refused);
  }
  // The platform's record of the sale is not kept.
  return client(scope)->recordPosSale(saleId, lines, QStringLiteral("Zivora Pro ") + saleId).then([](const StoreOrder&) {});
}

QFuture<void> ApiService::syncReturns(const QString& returnId, const QJsonArray& items, QObject* scope) {
  return sendMovements(client(scope), [&] {
    std::vector<Movement> movements;
    for (qsizetype index = 0; index < items.size(); ++index) {
      const QJsonObject item = itemAt(items, index);
      // Null or a missing quantity counts as 0 and skips the item, while a text is refused and
      // fails the whole return.
      const int quantity = optionalWhole(item, QStringLiteral("quantity")).value_or(0);
      // Items below 1 keep their place, so each key names the item's place in the return.
      if (quantity < 1) continue;
      // For return "R7" with quantities 2, 0 and 1, the keys are "R7:1" and "R7:3".
      movements.push_back({.delta = quantity,
                           .key = returnId + QLatin1Char(':') + QString::number(index + 1),
                           .productId = requiredText(item, QStringLiteral("product_id")),
                           .reason = QStringLiteral("return"),
                           .reference = returnId,
                           .variantId = optionalText(item, QStringLiteral("variant_id"))});
    }
    return movements;
  });
}

QFuture<void> ApiService::syncStock(const QJsonArray& items, QObject* scope) {
  return sendMovements(client(scope), [&] {
    std::vector<Movement> movements;
    for (qsizetype index = 0; index < items.size(); ++index) {
      const QJsonObject item = itemAt(items, index);
      const std::optional<int> delta = optionalWhole(item, QStringLiteral("delta"));
      // Tested after the fraction is cut, so a delta of 0.4 is skipped as well; a skipped item's
      // other keys are not checked.
      if (!delta || *delta == 0) continue;
      // A missing or null reason becomes "adjustment"; an empty one is sent as it is.
      movements.push_back({.delta = *delta,
                           .key = optionalText(item, QStringLiteral("movement_id")),
                           .productId = requiredText(item, QStringLiteral("product_id")),
                           .reason = optionalText(item, QStringLiteral("reason")).value_or(QStringLiteral("adjustment")),
                           .reference = optionalText(item, QStringLiteral("reference")),
                           .variantId = optionalText(item, QStringLiteral("variant_id"))});
    }
    return movements;
  });
}

}  // namespace zivora
