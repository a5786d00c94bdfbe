// The shop's link to its online platform account: address and token in the shop settings, the current client, the
// linked account, and the operations that turn platform records into local forms.
#pragma once

#include <QFuture>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/sync/local_order.h"
#include "core/sync/local_product.h"
#include "core/sync/login_result.h"
#include "platform_client/models/profile.h"
#include "platform_client/platform_timeouts.h"

class QNetworkAccessManager;

namespace zivora {

class DatabaseService;
class ZivoraClient;
struct StoreProduct;

// Its state may be read from any thread. The storage calls (loadConfig, configure, disconnect's
// last step) may wait on the database, so the UI runs them off its thread; the platform
// operations start on the UI thread, where the network manager lives, and complete later.
// Every change of address or token builds a new client; requests under way finish on the old one.
// A 401 answered to any request of its clients unlinks as the account check does.
class ApiService : public QObject {
  Q_OBJECT

 public:
  // What a whole catalogue download may hold by default: far above a real catalogue, far below
  // what would exhaust the till's memory. Each answer is bounded on its own
  // (PlatformTransport::maxAnswerBytes).
  static constexpr qint64 maxCatalogueBytes = 64 * 1024 * 1024;
  // The failure of a download whose answers together pass that many bytes.
  static QString catalogueTooLarge(qint64 limitBytes);

  // The interface's language code ("fr" or "ar"), read at each rebuild of the client.
  using Language = std::function<QString()>;

  // Without a language the client speaks "fr". A catalogue download holds at most
  // `catalogueLimit` bytes of answers. Made on the UI thread.
  explicit ApiService(DatabaseService& database, Language language = {}, PlatformTimeouts timeouts = {},
                      qint64 catalogueLimit = maxCatalogueBytes);
  ~ApiService();
  ApiService(const ApiService&) = delete;
  ApiService& operator=(const ApiService&) = delete;

  // The normalised platform address without "/api/v2"; none until a configuration is loaded or set.
  std::optional<QString> endpoint() const;
  // None when no account is linked (a stored empty token counts as none).
  std::optional<QString> token() const;
  // The account as last confirmed by the platform; none until a login or a successful test, and
  // after unlinking.
  std::optional<Profile> profile() const;
  // Both an address and a token are known.
  bool isConfigured() const;
  // The client for the current address, token and language; used on the UI thread. With a scope,
  // one whose requests end with it.
  std::shared_ptr<ZivoraClient> client(QObject* scope = nullptr) const;

  // Reads the settings `endpoint` then `token`. Throws StateError while no database is open.
  void loadConfig();
  // The keys of those two settings.
  static QStringList configKeys();
  // Takes the address and the token from those settings as already read (getSettings), so that a
  // caller reading them with others makes no trip of its own for them.
  void useConfig(const QHash<QString, QString>& link);
  // Normalises the address and stores both, `endpoint` first. Throws StateError while no database
  // is open.
  void configure(const QString& address, const QString& token);
  // Prepares a login on another address: normalised, without a token; nothing is stored.
  void setEndpoint(const QString& address);

  // Logs in on the current client with the trimmed identifier and the password as typed, naming
  // this device after the till label. Keeps the profile; the token is neither kept nor stored.
  QFuture<LoginResult> login(const QString& identifier, const QString& password, const QString& tillLabel);
  // The operations below that take a `scope` send their requests for it: once it is destroyed,
  // those under way are given up and no more are sent (ZivoraClient::boundTo). Without one they
  // run to their end.

  // True when the platform confirms the account; false without a link or on any platform error.
  // A 401 unlinks (forgetToken) before the answer is given.
  QFuture<bool> testConnection(QObject* scope = nullptr);
  // Tells the platform (its failure is ignored), then forgets the token and the profile and
  // stores an empty `token` for the whole shop; the address stays.
  QFuture<void> disconnect();

  // Every page of the shop's products, one after the other: `take` is handed each page's products
  // as it arrives, so that a reader keeps only what it needs of them. Pages are read, and handed
  // to `take`, off the UI thread (one at a time). Fails with catalogueTooLarge once the answers
  // together pass the catalogue limit: the page that passes it is given up as its bytes arrive,
  // never read nor handed over, and no other one is asked for.
  using TakePage = std::function<void(std::vector<StoreProduct>& page)>;
  QFuture<void> readCatalogue(TakePage take, QObject* scope = nullptr);
  // The whole catalogue (readCatalogue): active products not deleted, in the platform's order.
  QFuture<std::vector<LocalProduct>> getProducts(QObject* scope = nullptr);
  // An empty status asks for every order.
  QFuture<LocalOrderPage> getOrders(int page, const QString& status);
  // The comment is "Zivora Pro — " followed by the text, or none for an empty text.
  QFuture<LocalOrder> updateOrderStatus(const QString& orderId, const QString& status, const QString& text);

  // The sync queue's payload items. A required key missing or of the wrong kind fails with
  // std::invalid_argument before anything is sent; the first platform failure stops the rest.
  QFuture<void> syncSales(const QJsonArray& items, const QString& saleId, QObject* scope = nullptr);
  // One stock movement per item of quantity 1 or more, keyed "<return id>:<place from 1>".
  QFuture<void> syncReturns(const QString& returnId, const QJsonArray& items, QObject* scope = nullptr);
  QFuture<void> syncStock(const QJsonArray& items, QObject* scope = nullptr);

  // Trimmed, without trailing "/" nor a trailing "/api" or "/api/v2" (any case), "https://" in
  // front when it names no scheme; an empty text stays empty.
  static QString normalizeBaseUrl(const QString& address);
  // "Zivora Pro — " followed by the trimmed label, or "Zivora Pro" when it is blank.
  static QString deviceName(const QString& tillLabel);

 signals:
  // A 401 has just unlinked the shop; emitted on a database thread.
  void unlinked();

 private:
  // Called with the mutex held.
  void rebuildClient();
  // Unlinks after a 401 to a request that carried `sent`, but only while the token in memory, and
  // the one stored, are still that one (the database compares as it erases, whatever this till read
  // ahead): a link made meanwhile, here or on another till, is never undone by an old answer.
  // Waits on the database.
  void forgetToken(const QString& sent);
  // A 401 answered to any request carrying `sent`: forgetToken() on the database threads.
  void tokenRefused(const QString& sent);

  DatabaseService& database_;
  Language language_;
  PlatformTimeouts timeouts_;
  qint64 catalogueLimit_;
  std::unique_ptr<QNetworkAccessManager> network_;
  mutable std::mutex mutex_;
  std::optional<QString> endpoint_;
  std::optional<QString> token_;
  std::optional<Profile> profile_;
  std::shared_ptr<ZivoraClient> client_;
  // The unlinkings tokenRefused() started, waited for before the service goes.
  QList<QFuture<void>> unlinking_;
};

}  // namespace zivora
