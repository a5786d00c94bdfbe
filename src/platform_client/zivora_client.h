// The client of the online platform: one base address, one language and one token, and every platform operation.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform_client/member_order.h"
#include "platform_client/models/api_page.h"
#include "platform_client/models/bipper.h"
#include "platform_client/models/bipper_queue.h"
#include "platform_client/models/category.h"
#include "platform_client/models/pos_line.h"
#include "platform_client/models/pro_release.h"
#include "platform_client/models/profile.h"
#include "platform_client/models/promotion.h"
#include "platform_client/models/reservation.h"
#include "platform_client/models/review_stats.h"
#include "platform_client/models/store_image.h"
#include "platform_client/models/store_order.h"
#include "platform_client/models/store_product.h"
#include "platform_client/models/store_subcategory.h"
#include "platform_client/models/store_variant.h"
#include "platform_client/models/sync_batch.h"
#include "platform_client/models/ticket.h"
#include "platform_client/platform_transport.h"

class QNetworkAccessManager;

namespace zivora {

// Every operation is one request started at once on the calling thread, the network manager's
// (the UI thread); several may be under way together. Each fails with ZivoraApiException when the
// request fails, and with FormatError when a real number of the answer is a text that is not a
// number; an answer without the expected keys gives empty records. The client never retries and
// never logs.
class ZivoraClient {
 public:
  // The platform used when the shop names none, and by the version check.
  static inline const QString defaultPlatformAddress = QStringLiteral("https://zivora.example");
  static inline const QString apiPath = QStringLiteral("/api/v2");
  // The version of this program and the platform name that the version check sends.
  static inline const QString programVersion = QStringLiteral("1.0.2");
  // The pages of the shop's products read at most (200 products a page): a platform that says
  // more pages follow after this one fails the reading.
  static constexpr int maxProductPages = 250;

  // The optional fields of an announcement; those left empty are not sent.
  struct AnnouncementDetails {
    std::optional<QString> description;
    std::optional<QString> link;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    std::optional<QString> imagePath;
  };

  // `network` must outlive the requests (a request started after it is gone fails). `tokenRefused`
  // hears every 401 answered to a request that carried the token (PlatformTransport).
  explicit ZivoraClient(QNetworkAccessManager& network, QString baseUrl = defaultPlatformAddress + apiPath,
                        QString locale = QStringLiteral("fr"), std::optional<QString> token = std::nullopt,
                        PlatformTimeouts timeouts = {}, TokenRefused tokenRefused = {});

  // A client of the same address, language and token whose requests end with `scope`: once it
  // is destroyed, those under way are given up and no more are sent (PlatformTransport::boundTo).
  std::shared_ptr<ZivoraClient> boundTo(QObject* scope) const;

  const QString& baseUrl() const { return transport_->baseUrl(); }
  const QString& locale() const { return transport_->locale(); }
  const std::optional<QString>& token() const { return transport_->token(); }

  // A new random version-4 UUID in its usual text form.
  static QString newIdempotencyKey();

  // Account. A login keeps the answer's "token" (empty when absent) as this client's token; a
  // logout clears it once the platform has answered.
  QFuture<Profile> login(const QString& deviceName, const QString& identifier, const QString& password);
  QFuture<void> logout();
  QFuture<Profile> me();
  QFuture<ProRelease> proVersion();

  // Catalogue.
  QFuture<std::vector<Category>> categories();
  // Fails when the page is maxProductPages and more pages follow, and with the limit's refusal
  // once the answer passes `limit`. The answer is read on Qt's global thread pool, where the
  // future finishes. The batch carries the size of the answer it was read from.
  QFuture<SyncBatch<StoreProduct>> storeProducts(int page, const std::optional<AnswerLimit>& limit = std::nullopt);
  QFuture<SyncBatch<StoreSubcategory>> subcategories();
  QFuture<StoreSubcategory> saveSubcategory(const QString& name, const std::optional<QString>& categoryId);
  // Creates the product without an id, else changes it. The opening stock is sent as "stock" only
  // when creating; the variants, when given, replace "variants" of the fields.
  QFuture<StoreProduct> saveProduct(const QJsonObject& fields, const std::optional<QString>& id = std::nullopt,
                                    std::optional<int> openingStock = std::nullopt,
                                    const std::optional<std::vector<StoreVariant>>& variants = std::nullopt);
  QFuture<StoreImage> uploadProductImage(const QString& productId, const QString& filePath);

  // Till sales and stock, sent with an idempotency key: the sale's key as given, a movement's
  // key as given or a new one.
  QFuture<void> recordStockMovement(int delta, const std::optional<QString>& key, const QString& productId,
                                    const QString& reason, const std::optional<QString>& reference,
                                    const std::optional<QString>& variantId);
  QFuture<StoreOrder> recordPosSale(const QString& key, const std::vector<PosLine>& lines,
                                    const std::optional<QString>& notes);

  // Orders and reservations.
  QFuture<SyncBatch<StoreOrder>> orders(int page, const std::optional<QString>& status,
                                        const std::optional<QDateTime>& since = std::nullopt);
  QFuture<StoreOrder> changeOrderStatus(const QString& orderId, const QString& status,
                                        const std::optional<QString>& comment);
  QFuture<ApiPage<Reservation>> reservations(const std::optional<QString>& status, bool upcoming);
  QFuture<Reservation> updateReservation(const QString& id, const std::optional<QDateTime>& reservedAt,
                                         const QString& status);

  // QR review tickets, reviews and announcements.
  QFuture<ApiPage<Ticket>> tickets();
  QFuture<Ticket> createTicket(const QJsonObject& answers);
  // The PDF's bytes; empty when the answer has no body.
  QFuture<QByteArray> ticketPdf(const QString& ticketId, const QString& format);
  QFuture<QJsonObject> manageReviews(int page, const std::optional<QString>& status);
  QFuture<ReviewStats> reviewStats();
  QFuture<QJsonObject> moderateReview(const QString& reviewId, bool approve);
  QFuture<QJsonObject> deleteReview(const QString& reviewId);
  QFuture<std::vector<Promotion>> manageAnnouncements();
  // Always a multipart form, also for a change, so the fields left out keep their value.
  QFuture<Promotion> saveAnnouncement(const std::optional<QString>& id, bool active, const QString& title,
                                      const AnnouncementDetails& details = {});
  QFuture<QJsonObject> deleteAnnouncement(const QString& id);

  // Pagers.
  QFuture<BipperQueue> bippers();
  QFuture<Bipper> startBipper(const QString& orderNumber, const QString& serviceType);
  QFuture<Bipper> displayBipper(const QString& id);
  QFuture<Bipper> bipperReady(const QString& id);
  QFuture<Bipper> bipperCollected(const QString& id);
  QFuture<Bipper> cancelBipper(const QString& id);
  QFuture<Bipper> bipperRingAgain(const QString& id);
  QFuture<QString> bipperScreenUrl();

 private:
  explicit ZivoraClient(std::shared_ptr<PlatformTransport> transport);

  // The first segment of the paths of the shop's own data.
  static inline const QString managePrefix = QStringLiteral("/manage");

  QFuture<QJsonObject> send(const QByteArray& method, const QString& path, PlatformBody body = {},
                            const std::optional<QString>& idempotencyKey = std::nullopt,
                            const PlatformQuery& query = {}) const;
  QFuture<QJsonObject> get(const QString& path, const PlatformQuery& query = {}) const;
  QFuture<Bipper> bipperAction(const QString& id, const QString& action);
  // The record under "data" of an answer.
  static QJsonObject dataOf(const QJsonObject& answer);
  // The order of the variant options in the answer's text.
  static json::MemberOrders optionOrders(const PlatformAnswer& answer);

  // Shared with the login and logout under way, which set the token of a client still in use.
  std::shared_ptr<PlatformTransport> transport_;
};

}  // namespace zivora
