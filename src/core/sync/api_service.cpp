/*
 * Holds the till's link to the online platform, an address and a token, and turns the platform's
 * answers into the till's own products, orders and login results. The link lives in memory under
 * mutex_ and in two database settings; useConfig(), configure(), setEndpoint() and disconnect()
 * change it and build a new client. Requests go through that client and answer as futures. A
 * refused token, reported by the client or met in testConnection(), ends in forgetToken(). The
 * catalogue is read page by page under one byte limit.
 */
#include "core/sync/api_service.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "core/database/database_service.h"
#include "core/utils/database_threads.h"
#include "platform_client/zivora_api_exception.h"
#include "platform_client/zivora_client.h"

namespace zivora {

namespace {

const QString endpointKey = QStringLiteral("endpoint");
const QString tokenKey = QStringLiteral("token");

QString withoutTrailingSlashes(QString text) {
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text;
}

// `read` counts the bytes of the answers so far: a page may bring what is left of `limit`, and is
// given up as soon as it brings more. Each page is handed to `take` where it was read, off the UI
// thread; the next one is asked for from `home`'s thread, the network manager's.
QFuture<void> readPages(std::shared_ptr<ZivoraClient> client, QObject* home, int page, qint64 read, qint64 limit,
                        ApiService::TakePage take) {
  // Each page gets the rest of one shared limit: with 16 MiB allowed and 6 MiB read, the next page
  // may bring 10 MiB.
  return client->storeProducts(page, AnswerLimit{.bytes = limit - read, .refusal = ApiService::catalogueTooLarge(limit)})
      // The batch comes as a copy, which shares its texts with the page read: taking the result instead would reset
      // a future whose promise has not yet let go of it.
      .then([take](SyncBatch<StoreProduct> batch) {
        take(batch.items);
        return std::pair(batch.hasMore, batch.answerBytes);
      })
      .then(home,
            [client, home, page, read, limit, take](std::pair<bool, qint64> over) {
              const auto [hasMore, answerBytes] = over;
              if (!hasMore) return QtFuture::makeReadyFuture();
              // Each further page is a future inside a future; unwrap() below makes the first one
              // end only when the last page is done.
              return readPages(client, home, page + 1, read + answerBytes, limit, take);
            })
      .unwrap();
}

}  // namespace

// An empty `language` is replaced, because rebuildClient() calls it without a check.
ApiService::ApiService(DatabaseService& database, Language language, PlatformTimeouts timeouts, qint64 catalogueLimit)
    : database_(database),
      language_(language ? std::move(language) : Language([] { return QStringLiteral("fr"); })),
      timeouts_(timeouts),
      catalogueLimit_(catalogueLimit),
      network_(std::make_unique<QNetworkAccessManager>()) {
  std::lock_guard lock(mutex_);
  rebuildClient();
}

ApiService::~ApiService() {
  // The tasks use this object, so it must outlive them.
  for (QFuture<void>& unlinking : unlinking_) unlinking.waitForFinished();
}

std::optional<QString> ApiService::endpoint() const {
  std::lock_guard lock(mutex_);
  return endpoint_;
}

std::optional<QString> ApiService::token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

std::optional<Profile> ApiService::profile() const {
  std::lock_guard lock(mutex_);
  return profile_;
}

bool ApiService::isConfigured() const {
  std::lock_guard lock(mutex_);
  return endpoint_ && token_;
}

std::shared_ptr<ZivoraClient> ApiService::client(QObject* scope) const {
  std::lock_guard lock(mutex_);
  return scope ? client_->boundTo(scope) : client_;
}

// The caller must hold mutex_. A new client replaces the old one instead of changing it, so a
// request that holds the old pointer carries on with its address. The language is asked for at
// each rebuild.
void ApiService::rebuildClient() {
  client_ = std::make_shared<ZivoraClient>(*network_, endpoint_.value_or(ZivoraClient::defaultPlatformAddress) +
                                                          ZivoraClient::apiPath,
                                           language_(), token_, timeouts_,
                                           [this](const QString& sent) { tokenRefused(sent); });
}

void ApiService::loadConfig() { useConfig(database_.getSettings(configKeys())); }

QStringList ApiService::configKeys() { return {endpointKey, tokenKey}; }

void ApiService::useConfig(const QHash<QString, QString>& link) {
  std::optional<QString> endpoint;
  if (link.contains(endpointKey)) endpoint = link.value(endpointKey);
  std::optional<QString> token;
  // An empty token counts as none; that is what disconnect() and forgetToken() store.
  if (!link.value(tokenKey).isEmpty()) token = link.value(tokenKey);
  if (endpoint) endpoint = normalizeBaseUrl(*endpoint);
  std::lock_guard lock(mutex_);
  endpoint_ = std::move(endpoint);
  token_ = std::move(token);
  rebuildClient();
}

void ApiService::configure(const QString& address, const QString& token) {
  const QString endpoint = normalizeBaseUrl(address);
  // Both writes come before the change in memory: if one throws, the till keeps the link it was
  // using.
  database_.setSetting(endpointKey, endpoint);
  database_.setSetting(tokenKey, token);
  std::lock_guard lock(mutex_);
  endpoint_ = endpoint;
  token_ = token.isEmpty() ? std::nullopt : std::optional(token);
  rebuildClient();
}

// Changes the link in memory only. The token goes with the old address, so isConfigured() is false
// until configure() or useConfig() brings a new one.
void ApiService::setEndpoint(const QString& address) {
  std::lock_guard lock(mutex_);
  endpoint_ = normalizeBaseUrl(address);
  token_.reset();
  rebuildClient();
}

QFuture<LoginResult> ApiService::login(const QString& identifier, const QString& password,
                                       const QString& tillLabel) {
  // The token is read below from this same client, since client_ may have been replaced while the
  // login ran. token_ is not set here; the caller gets the token in the result.
  const std::shared_ptr<ZivoraClient> current = client();
  return current->login(deviceName(tillLabel), identifier.trimmed(), password)
      .then([this, current](const Profile& profile) {
        {
          std::lock_guard lock(mutex_);
          profile_ = profile;
        }
        return LoginResult{.token = current->token().value_or(QString()),
                           .warehouseCode = profile.companyCode,
                           .warehouseName = profile.companyName,
                           .profile = profile};
      });
}

QFuture<bool> ApiService::testConnection(QObject* scope) {
  std::shared_ptr<ZivoraClient> current;
  QString sent;
  {
    // Client and token are taken under one lock so that they belong together; a 401 then forgets
    // the token that was sent and no newer one.
    std::lock_guard lock(mutex_);
    if (!endpoint_ || !token_) return QtFuture::makeReadyFuture(false);
    current = scope ? client_->boundTo(scope) : client_;
    sent = *token_;
  }
  // The answer is handled on the database threads: a 401 writes to the database.
  return current->me().then(&databaseThreads(), [this, sent](QFuture<Profile> answer) {
    // The continuation takes the future, so it runs after a failure too, and result() throws that
    // failure here.
    try {
      const Profile confirmed = answer.result();
      std::lock_guard lock(mutex_);
      profile_ = confirmed;
      return true;
    } catch (const ZivoraApiException& error) {
      // Only a 401 means the token is refused; any other status answers false and keeps the link.
      if (error.status() == 401) forgetToken(sent);
      return false;
    }
  });
}

void ApiService::forgetToken(const QString& sent) {
  bool forgotten = false;
  {
    std::lock_guard lock(mutex_);
    // A late refusal must not cut a newer link: if A was sent and the till now holds B, B stays.
    if (token_ == sent) {
      token_.reset();
      forgotten = true;
    }
  }
  database_.replaceSettingHolding(tokenKey, sent, QString());
  // Emitted after the lock is released, so a slot may call methods that take it, and only by the
  // call that cleared the token.
  if (forgotten) emit unlinked();
}

void ApiService::tokenRefused(const QString& sent) {
  // Finished tasks are dropped here so that the list does not keep growing; the destructor waits
  // for the rest.
  unlinking_.removeIf([](const QFuture<void>& unlinking) { return unlinking.isFinished(); });
  unlinking_.append(QtConcurrent::run(&databaseThreads(), [this, sent] {
    try {
      forgetToken(sent);
    } catch (const std::exception& failure) {
      // The next account check answered 401 unlinks again.
      qWarning().noquote() << QStringLiteral("[SYNC] Token not forgotten: ") + QString::fromUtf8(failure.what());
    }
  }));
}

QFuture<void> ApiService::disconnect() {
  QFuture<void> logout = isConfigured() ? client()->logout() : QtFuture::makeReadyFuture();
  return logout.then(&databaseThreads(), [this](QFuture<void> told) {
    try {
      told.waitForFinished();
    } catch (...) {
      // The link is removed here whatever the platform answered.
    }
    {
      std::lock_guard lock(mutex_);
      token_.reset();
      profile_.reset();
    }
    database_.setSetting(tokenKey, QString());
    std::lock_guard lock(mutex_);
    rebuildClient();
  });
}

QFuture<void> ApiService::readCatalogue(TakePage take, QObject* scope) {
  return readPages(client(scope), this, 1, 0, catalogueLimit_, std::move(take));
}

QFuture<std::vector<LocalProduct>> ApiService::getProducts(QObject* scope) {
  // The next page is asked for only once the previous one has been taken, so the vector needs no
  // lock.
  auto gathered = std::make_shared<std::vector<LocalProduct>>();
  return readCatalogue(
             [gathered](std::vector<StoreProduct>& page) {
               for (const StoreProduct& product : page) {
                 if (!product.deletedAt && product.isActive) gathered->push_back(LocalProduct::fromStore(product));
               }
             },
             scope)
      .then([gathered] { return std::move(*gathered); });
}

QString ApiService::catalogueTooLarge(qint64 limitBytes) {
  // Whole MiB, rounded down: 20971520 bytes give 20.
  return QStringLiteral("Catalogue de la plateforme trop volumineux (plus de %1 Mo) : lecture arrêtée.")
      .arg(limitBytes / (1024 * 1024));
}

QFuture<LocalOrderPage> ApiService::getOrders(int page, const QString& status) {
  return client()
      ->orders(page, status.isEmpty() ? std::nullopt : std::optional(status))
      .then([page](const SyncBatch<StoreOrder>& batch) {
        // The batch tells only whether more follows, so lastPage is at most one ahead: page 3 with
        // more gives 4.
        LocalOrderPage result{.data = {}, .currentPage = page, .lastPage = batch.hasMore ? page + 1 : page};
        for (const StoreOrder& order : batch.items) result.data.push_back(LocalOrder::fromStore(order));
        return result;
      });
}

QFuture<LocalOrder> ApiService::updateOrderStatus(const QString& orderId, const QString& status,
                                                  const QString& text) {
  const std::optional<QString> comment =
      text.isEmpty() ? std::nullopt : std::optional(QStringLiteral("Zivora Pro — ") + text);
  return client()->changeOrderStatus(orderId, status, comment).then([](const StoreOrder& order) {
    return LocalOrder::fromStore(order);
  });
}

QString ApiService::normalizeBaseUrl(const QString& address) {
  static const QRegularExpression apiSuffix(QStringLiteral("/api(/v2)?$"), QRegularExpression::CaseInsensitiveOption);
  QString text = address.trimmed();
  if (text.isEmpty()) return text;
  text = withoutTrailingSlashes(std::move(text));
  text.remove(apiSuffix);
  text = withoutTrailingSlashes(std::move(text));
  if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("https://"));
  return text;
}

QString ApiService::deviceName(const QString& tillLabel) {
  const QString label = tillLabel.trimmed();
  return label.isEmpty() ? QStringLiteral("Zivora Pro") : QStringLiteral("Zivora Pro — ") + label;
}

}  // namespace zivora
