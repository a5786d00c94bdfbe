// Till sales, stock movements, orders and reservations.
#include <QJsonArray>

#include "platform_client/json_readers.h"
#include "platform_client/zivora_client.h"

namespace zivora {

namespace {

// Leaves the key out of the body when there is no value, rather than sending null. A text that is
// set but empty is still sent.
void insertWhenSet(QJsonObject& body, const QString& key, const std::optional<QString>& value) {
  if (value) body.insert(key, *value);
}

}  // namespace

// A caller that may repeat a movement must pass its own key and reuse it: without one, each call
// makes a new key that is not handed back, so the two requests would carry different keys. The
// future finishes without a value once the platform has answered, or carries the failure of the
// request.
QFuture<void> ZivoraClient::recordStockMovement(int delta, const std::optional<QString>& key,
                                                const QString& productId, const QString& reason,
                                                const std::optional<QString>& reference,
                                                const std::optional<QString>& variantId) {
  QJsonObject body{{QLatin1String("product_id"), productId}};
  insertWhenSet(body, QStringLiteral("variant_id"), variantId);
  body.insert(QLatin1String("delta"), delta);
  body.insert(QLatin1String("reason"), reason);
  body.insert(QLatin1String("source"), QStringLiteral("pos"));
  insertWhenSet(body, QStringLiteral("reference"), reference);
  // The platform's record of the movement is not kept.
  return send("POST", managePrefix + QStringLiteral("/store/stock-movements"), body,
              key.value_or(newIdempotencyKey()))
      .then([](const QJsonObject&) {});
}

// The key is required here, unlike for a stock movement, so the caller decides which requests
// count as the same sale. The lines keep the order of the vector.
QFuture<StoreOrder> ZivoraClient::recordPosSale(const QString& key, const std::vector<PosLine>& lines,
                                                const std::optional<QString>& notes) {
  QJsonArray forms;
  for (const PosLine& line : lines) forms.append(line.toJson());
  // Every till sale is recorded as paid in cash; the customer is never sent.
  QJsonObject body{{QLatin1String("lines"), forms}, {QLatin1String("payment_method"), QStringLiteral("cash")}};
  insertWhenSet(body, QStringLiteral("notes"), notes);
  return send("POST", managePrefix + QStringLiteral("/pos/sales"), body, key).then([](const QJsonObject& answer) {
    return StoreOrder::fromJson(dataOf(answer));
  });
}

QFuture<SyncBatch<StoreOrder>> ZivoraClient::orders(int page, const std::optional<QString>& status,
                                                    const std::optional<QDateTime>& since) {
  // An unset filter is passed as an invalid QVariant, which stays distinct from an empty text.
  // `since` is converted to UTC with milliseconds, so the instant does not depend on this
  // machine's time zone: 14:30 at UTC+1 goes out as 13:30:00.000Z.
  return get(managePrefix + QStringLiteral("/orders"),
             {{QStringLiteral("status"), status ? QVariant(*status) : QVariant()},
              {QStringLiteral("since"), since ? QVariant(since->toUTC().toString(Qt::ISODateWithMs)) : QVariant()},
              {QStringLiteral("page"), page}})
      .then([](const QJsonObject& answer) { return SyncBatch<StoreOrder>::read(answer); });
}

QFuture<StoreOrder> ZivoraClient::changeOrderStatus(const QString& orderId, const QString& status,
                                                    const std::optional<QString>& comment) {
  QJsonObject body{{QLatin1String("status"), status}};
  // Without a comment the body holds the status alone.
  insertWhenSet(body, QStringLiteral("comment"), comment);
  return send("POST",
              managePrefix + QStringLiteral("/orders/") + PlatformTransport::pathSegment(orderId) +
                  QStringLiteral("/status"),
              body)
      .then([](const QJsonObject& answer) { return StoreOrder::fromJson(dataOf(answer)); });
}

// Asks for page 1 only. `upcoming` is sent as 1 when true and as an invalid QVariant when false,
// not as 0.
QFuture<ApiPage<Reservation>> ZivoraClient::reservations(const std::optional<QString>& status, bool upcoming) {
  return get(managePrefix + QStringLiteral("/reservations"),
             {{QStringLiteral("status"), status ? QVariant(*status) : QVariant()},
              {QStringLiteral("upcoming"), upcoming ? QVariant(1) : QVariant()},
              {QStringLiteral("page"), 1}})
      .then([](const QJsonObject& answer) { return ApiPage<Reservation>::read(answer); });
}

QFuture<Reservation> ZivoraClient::updateReservation(const QString& id, const std::optional<QDateTime>& reservedAt,
                                                     const QString& status) {
  QJsonObject body{{QLatin1String("status"), status}};
  // Without a new time the key is left out, and the request carries only the status.
  if (reservedAt) {
    // Written as the wall clock of this machine, with neither seconds nor offset: 13:30:45 UTC on
    // a machine at UTC+1 is sent as "14:30" after the date.
    body.insert(QLatin1String("reserved_at"), reservedAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  }
  return send("PATCH", managePrefix + QStringLiteral("/reservations/") + PlatformTransport::pathSegment(id), body)
      .then([](const QJsonObject& answer) { return Reservation::fromJson(dataOf(answer)); });
}

}  // namespace zivora
