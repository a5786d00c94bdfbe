/*
 * Turns each account and catalogue operation into one request on the shared PlatformTransport and
 * maps the JSON answer to a model in a continuation. Most pass through send(), or get() for a
 * read, and take the record under "data". storeProducts() and saveProduct() ask the transport
 * directly, because they also need the raw text of the answer to restore the order of the variant
 * options. The token lives in the transport, so login() and logout() change it there; their
 * continuations hold the transport weakly and do not keep it alive.
 */
#include "platform_client/zivora_client.h"

#include <QJsonArray>
#include <QUuid>

#include "platform_client/json_readers.h"
#include "platform_client/member_order.h"
#include "platform_client/zivora_api_exception.h"

namespace zivora {

ZivoraClient::ZivoraClient(QNetworkAccessManager& network, QString baseUrl, QString locale,
                           std::optional<QString> token, PlatformTimeouts timeouts, TokenRefused tokenRefused)
    : transport_(std::make_shared<PlatformTransport>(network, std::move(baseUrl), std::move(locale), std::move(token),
                                                     timeouts, std::move(tokenRefused))) {}

ZivoraClient::ZivoraClient(std::shared_ptr<PlatformTransport> transport) : transport_(std::move(transport)) {}

// Uses plain new because std::make_shared cannot reach the private constructor.
std::shared_ptr<ZivoraClient> ZivoraClient::boundTo(QObject* scope) const {
  return std::shared_ptr<ZivoraClient>(new ZivoraClient(std::make_shared<PlatformTransport>(transport_->boundTo(scope))));
}

QString ZivoraClient::newIdempotencyKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QFuture<QJsonObject> ZivoraClient::send(const QByteArray& method, const QString& path, PlatformBody body,
                                        const std::optional<QString>& idempotencyKey,
                                        const PlatformQuery& query) const {
  return transport_->send(method, path, std::move(body), idempotencyKey, query);
}

QFuture<QJsonObject> ZivoraClient::get(const QString& path, const PlatformQuery& query) const {
  return send("GET", path, {}, std::nullopt, query);
}

QJsonObject ZivoraClient::dataOf(const QJsonObject& answer) { return json::obj(answer.value(QLatin1String("data"))); }

// A QJsonObject keeps its keys sorted, so the order written by the platform is lost on parsing:
// {"size":…,"color":…} is walked as color, then size. The order is therefore read from the bytes
// of the answer.
json::MemberOrders ZivoraClient::optionOrders(const PlatformAnswer& answer) {
  return json::memberOrders(answer.body(), QStringLiteral("options"));
}

QFuture<Profile> ZivoraClient::login(const QString& deviceName, const QString& identifier, const QString& password) {
  const QJsonObject body{{QLatin1String("identifier"), identifier},
                         {QLatin1String("password"), password},
                         {QLatin1String("device_name"), deviceName}};
  return send("POST", QStringLiteral("/auth/login"), body)
      .then([transport = std::weak_ptr(transport_)](const QJsonObject& answer) {
        // lock() gives null when no client holds the transport any more; the token is then dropped
        // but the profile still comes back. An absent "token" sets an empty text, not the nullopt
        // that logout() sets.
        if (const auto held = transport.lock()) held->setToken(json::strOr(answer.value(QLatin1String("token"))));
        return Profile::fromJson(dataOf(answer));
      });
}

QFuture<void> ZivoraClient::logout() {
  // The continuation is skipped when the request fails, so a failed logout leaves the token in
  // place.
  return send("POST", QStringLiteral("/auth/logout")).then([transport = std::weak_ptr(transport_)](const QJsonObject&) {
    if (const auto held = transport.lock()) held->setToken(std::nullopt);
  });
}

QFuture<Profile> ZivoraClient::me() {
  return get(QStringLiteral("/me")).then([](const QJsonObject& answer) { return Profile::fromJson(dataOf(answer)); });
}

QFuture<ProRelease> ZivoraClient::proVersion() {
  return get(QStringLiteral("/pro/version"),
             {{QStringLiteral("version"), programVersion}, {QStringLiteral("platform"), QStringLiteral("windows")}})
      .then([](const QJsonObject& answer) { return ProRelease::fromJson(dataOf(answer)); });
}

QFuture<std::vector<Category>> ZivoraClient::categories() {
  return get(QStringLiteral("/categories")).then([](const QJsonObject& answer) {
    // Here "data" is the list itself, so dataOf(), which reads one record, does not fit.
    return json::list(answer.value(QLatin1String("data")), &Category::fromJson);
  });
}

QFuture<SyncBatch<StoreProduct>> ZivoraClient::storeProducts(int page, const std::optional<AnswerLimit>& limit) {
  const PlatformQuery query{{QStringLiteral("page"), page}, {QStringLiteral("per_page"), 200}};
  // get() would not do: it takes no limit and hands back only the parsed object, without the raw
  // text that optionOrders() needs.
  return transport_->request("GET", managePrefix + QStringLiteral("/store/products"), {}, std::nullopt, query, limit)
      // A page of tens of megabytes takes seconds to read: never on the thread of the window.
      .then(QtFuture::Launch::Async, [page](PlatformAnswer raw) {
        // Joined once, here, for both readings below.
        raw.pieces = {raw.body()};
        const QJsonObject answer = PlatformTransport::objectOf(raw);
        SyncBatch<StoreProduct> batch = SyncBatch<StoreProduct>::read(answer);
        // A platform that always says "more" would be asked for ever.
        if (batch.hasMore && page >= maxProductPages) {
          // At 200 products a page this stops at 250 × 200 = 50,000. Page 250 passes if it is the
          // last one, and page 249 passes even with more to follow. Thrown inside the
          // continuation, the exception reaches the caller through the future.
          throw ZivoraApiException(0, QStringLiteral("Catalogue de la plateforme trop long (plus de %1 pages) : "
                                                     "lecture arrêtée.")
                                          .arg(maxProductPages));
        }
        StoreProduct::keepOptionOrder(batch.items, answer.value(QLatin1String("data")), optionOrders(raw),
                                      QStringLiteral("data"));
        // `pieces` holds just the joined body since the start of this step, so the size of its
        // first element is that of the whole answer.
        batch.answerBytes = raw.pieces.constFirst().size();
        return batch;
      });
}

QFuture<SyncBatch<StoreSubcategory>> ZivoraClient::subcategories() {
  return get(managePrefix + QStringLiteral("/store/subcategories")).then([](const QJsonObject& answer) {
    // The platform gives every subcategory at once.
    SyncBatch<StoreSubcategory> batch = SyncBatch<StoreSubcategory>::read(answer);
    // A caller that pages until `hasMore` is false stops after this one answer.
    batch.hasMore = false;
    return batch;
  });
}

QFuture<StoreSubcategory> ZivoraClient::saveSubcategory(const QString& name,
                                                         const std::optional<QString>& categoryId) {
  QJsonObject body{{QLatin1String("name"), name}};
  if (categoryId) body.insert(QLatin1String("store_category_id"), *categoryId);
  return send("POST", managePrefix + QStringLiteral("/store/subcategories"), body)
      .then([](const QJsonObject& answer) { return StoreSubcategory::fromJson(dataOf(answer)); });
}

QFuture<StoreProduct> ZivoraClient::saveProduct(const QJsonObject& fields, const std::optional<QString>& id,
                                                std::optional<int> openingStock,
                                                const std::optional<std::vector<StoreVariant>>& variants) {
  QJsonObject body = fields;
  // An opening stock given together with an id is ignored, so changing a product does not send it.
  if (!id && openingStock) body.insert(QLatin1String("stock"), *openingStock);
  // Unset variants leave whatever `fields` holds under "variants"; a list that is set but empty
  // sends an empty array in its place.
  if (variants) {
    QJsonArray forms;
    for (const StoreVariant& variant : *variants) forms.append(variant.toJson());
    body.insert(QLatin1String("variants"), forms);
  }
  const QString products = managePrefix + QStringLiteral("/store/products");
  // A change goes as PATCH to the product's own path, a creation as POST to the collection. Both
  // keep the raw answer for the option order.
  return (id ? transport_->request("PATCH", products + QLatin1Char('/') + PlatformTransport::pathSegment(*id), body)
             : transport_->request("POST", products, body))
      .then([](const PlatformAnswer& raw) {
        const QJsonObject data = dataOf(PlatformTransport::objectOf(raw));
        StoreProduct product = StoreProduct::fromJson(data);
        product.keepOptionOrder(data, optionOrders(raw), QStringLiteral("data"));
        return product;
      });
}

QFuture<StoreImage> ZivoraClient::uploadProductImage(const QString& productId, const QString& filePath) {
  MultipartForm form;
  // The form carries the path of the file, not its bytes; nothing is opened here.
  form.files.append({QStringLiteral("image"), filePath});
  return send("POST",
              managePrefix + QStringLiteral("/store/products/") + PlatformTransport::pathSegment(productId) +
                  QStringLiteral("/images"),
              form)
      .then([](const QJsonObject& answer) { return StoreImage::fromJson(dataOf(answer)); });
}

}  // namespace zivora
