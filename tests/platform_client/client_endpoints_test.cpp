// Every platform operation against a fake platform: method, path, query, body and idempotency key, then paging,
// multipart forms and the login's token.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <functional>

#include "platform_client/zivora_client.h"
#include "platform_waits.h"
#include "support/fake_platform.h"

namespace zivora::test {
namespace {

// Checks the client at the level of HTTP: what each call puts on the wire and how answers are
// turned into values or failures. There is no till database here, so these are plain tests that do
// not run once per engine. The large table starts each call, waits for its request to be recorded
// and compares that request without looking at the answer. The other tests await the call and
// check its result, its failure or the recorded forms. The token is part of a client's state, so
// each test keeps one client for all its calls.
class ClientEndpointsTest : public ::testing::Test {
 protected:
  // Each call returns a new client that starts with the token "T", whatever an earlier client did.
  ZivoraClient client() { return ZivoraClient(network, platform.address() + ZivoraClient::apiPath, QStringLiteral("fr"), QStringLiteral("T")); }

  QNetworkAccessManager network;
  FakePlatform platform;
};

TEST_F(ClientEndpointsTest, EachOperationSendsItsRequest) {
  // None expects no idempotency header at all, Fresh any valid UUID, and Given exactly the key in
  // givenKey.
  enum class Key { None, Fresh, Given };
  // The body stays an empty object for requests that send none, and givenKey counts only together
  // with Key::Given.
  struct Case {
    const char* name;
    std::function<void(ZivoraClient&)> start;
    std::string method;
    std::string target;
    QJsonObject body;
    Key key = Key::None;
    std::string givenKey = {};
  };
  // This is a local time without a named zone. The reservation row expects it unconverted as
  // "2024-03-05 09:05", so the result is the same wherever the test runs.
  const QDateTime localMorning(QDate(2024, 3, 5), QTime(9, 5));
  // The SKU and both prices stay unset and are expected as explicit nulls in the body; the variant
  // is active by default.
  StoreVariant newVariant;
  newVariant.options = {{QStringLiteral("Taille"), QStringLiteral("M")}};
  newVariant.stock = 3;
  // The first line has no variant, the second no price. They are not treated alike: the missing
  // variant is sent as null, the missing price is left out.
  const std::vector<PosLine> lines{{.productId = QStringLiteral("p1"), .variantId = std::nullopt, .quantity = 2, .unitPrice = 150.5},
                                   {.productId = QStringLiteral("p2"), .variantId = QStringLiteral("v2"), .quantity = 1, .unitPrice = std::nullopt}};
  const QString m = QStringLiteral("/manage");
  // Some rows pin down conversions. The orders filter turns 00:30 on 5 March, one hour ahead of
  // UTC, into 23:30 on 4 March, with its colons percent-encoded. An opening stock of 5 is sent for
  // a new product but dropped when an existing one is changed. A pager number of only spaces is
  // left out, and " 12 " becomes "12". Null fields given by the caller stay in the body, while
  // absent options add no field.
  const Case cases[] = {
      {"login", [](ZivoraClient& c) { c.login(QStringLiteral("Zivora Pro — Caisse 1"), QStringLiteral("shop@x"), QStringLiteral(" pw ")); },
       "POST", "/api/v2/auth/login",
       QJsonObject({{"identifier", "shop@x"}, {"password", " pw "}, {"device_name", "Zivora Pro — Caisse 1"}})},
      {"logout", [](ZivoraClient& c) { c.logout(); }, "POST", "/api/v2/auth/logout", {}},
      {"me", [](ZivoraClient& c) { c.me(); }, "GET", "/api/v2/me", {}},
      {"version", [](ZivoraClient& c) { c.proVersion(); }, "GET", "/api/v2/pro/version?version=1.0.2&platform=windows", {}},
      {"categories", [](ZivoraClient& c) { c.categories(); }, "GET", "/api/v2/categories", {}},
      {"products", [](ZivoraClient& c) { c.storeProducts(2); }, "GET", "/api/v2/manage/store/products?page=2&per_page=200", {}},
      {"subcategories", [](ZivoraClient& c) { c.subcategories(); }, "GET", "/api/v2/manage/store/subcategories", {}},
      {"new subcategory without category", [](ZivoraClient& c) { c.saveSubcategory(QStringLiteral("Tartes"), std::nullopt); },
       "POST", "/api/v2/manage/store/subcategories", QJsonObject({{"name", "Tartes"}})},
      {"new product with opening stock and variant",
       [&](ZivoraClient& c) { c.saveProduct(QJsonObject({{"name", "Pain"}, {"sku", QJsonValue::Null}}), std::nullopt, 5, std::vector{newVariant}); },
       "POST", "/api/v2/manage/store/products",
       QJsonObject({{"name", "Pain"}, {"sku", QJsonValue::Null}, {"stock", 5},
               {"variants", QJsonArray{QJsonObject({{"options", QJsonObject({{"Taille", "M"}})}, {"sku", QJsonValue::Null}, {"price", QJsonValue::Null},
                                               {"promo_price", QJsonValue::Null}, {"stock", 3}, {"is_active", true}})}}})},
      {"changed product ignores the opening stock",
       [](ZivoraClient& c) { c.saveProduct(QJsonObject({{"is_rentable", false}, {"rental_note", QJsonValue::Null}}), QStringLiteral("p1"), 5); },
       "PATCH", "/api/v2/manage/store/products/p1", QJsonObject({{"is_rentable", false}, {"rental_note", QJsonValue::Null}})},
      {"movement without reference nor variant",
       [](ZivoraClient& c) { c.recordStockMovement(-2, std::nullopt, QStringLiteral("p1"), QStringLiteral("adjustment"), std::nullopt, std::nullopt); },
       "POST", "/api/v2/manage/store/stock-movements",
       QJsonObject({{"product_id", "p1"}, {"delta", -2}, {"reason", "adjustment"}, {"source", "pos"}}), Key::Fresh},
      {"movement with its key",
       [](ZivoraClient& c) { c.recordStockMovement(3, QStringLiteral("r1:1"), QStringLiteral("p1"), QStringLiteral("return"), QStringLiteral("r1"), QStringLiteral("v1")); },
       "POST", "/api/v2/manage/store/stock-movements",
       QJsonObject({{"product_id", "p1"}, {"variant_id", "v1"}, {"delta", 3}, {"reason", "return"}, {"source", "pos"}, {"reference", "r1"}}),
       Key::Given, "r1:1"},
      {"till sale", [&](ZivoraClient& c) { c.recordPosSale(QStringLiteral("S1"), lines, QStringLiteral("Zivora Pro S1")); },
       "POST", "/api/v2/manage/pos/sales",
       QJsonObject({{"lines", QJsonArray{QJsonObject({{"product_id", "p1"}, {"variant_id", QJsonValue::Null}, {"quantity", 2}, {"unit_price", 150.5}}),
                                    QJsonObject({{"product_id", "p2"}, {"variant_id", "v2"}, {"quantity", 1}})}},
               {"payment_method", "cash"}, {"notes", "Zivora Pro S1"}}),
       Key::Given, "S1"},
      {"orders since, from a shop an hour ahead of UTC",
       [](ZivoraClient& c) { c.orders(1, QStringLiteral("pending"), QDateTime(QDate(2024, 3, 5), QTime(0, 30), QTimeZone(3600))); },
       "GET", "/api/v2/manage/orders?status=pending&since=2024-03-04T23%3A30%3A00.000Z&page=1", {}},
      {"order status", [](ZivoraClient& c) { c.changeOrderStatus(QStringLiteral("o1"), QStringLiteral("ready"), std::nullopt); },
       "POST", "/api/v2/manage/orders/o1/status", QJsonObject({{"status", "ready"}})},
      {"reservations, any", [](ZivoraClient& c) { c.reservations(std::nullopt, false); }, "GET", "/api/v2/manage/reservations?page=1", {}},
      {"reservations, upcoming", [](ZivoraClient& c) { c.reservations(QStringLiteral("confirmed"), true); },
       "GET", "/api/v2/manage/reservations?status=confirmed&upcoming=1&page=1", {}},
      {"reservation moved", [&](ZivoraClient& c) { c.updateReservation(QStringLiteral("r1"), localMorning, QStringLiteral("confirmed")); },
       "PATCH", "/api/v2/manage/reservations/r1", QJsonObject({{"status", "confirmed"}, {"reserved_at", "2024-03-05 09:05"}})},
      {"reservation status only", [](ZivoraClient& c) { c.updateReservation(QStringLiteral("r1"), std::nullopt, QStringLiteral("cancelled")); },
       "PATCH", "/api/v2/manage/reservations/r1", QJsonObject({{"status", "cancelled"}})},
      {"tickets", [](ZivoraClient& c) { c.tickets(); }, "GET", "/api/v2/manage/tickets?page=1", {}},
      {"ticket without answers", [](ZivoraClient& c) { c.createTicket({}); }, "POST", "/api/v2/manage/tickets",
       QJsonObject({{"usage_type", "single"}, {"is_unlimited", false}})},
      {"ticket with a name", [](ZivoraClient& c) { c.createTicket(QJsonObject({{"customer_name", "Ali"}})); }, "POST", "/api/v2/manage/tickets",
       QJsonObject({{"usage_type", "single"}, {"is_unlimited", false}, {"answers", QJsonObject({{"customer_name", "Ali"}})}})},
      {"reviews", [](ZivoraClient& c) { c.manageReviews(2, std::nullopt); }, "GET", "/api/v2/manage/reviews?page=2", {}},
      {"review stats", [](ZivoraClient& c) { c.reviewStats(); }, "GET", "/api/v2/manage/reviews/stats", {}},
      {"review rejected", [](ZivoraClient& c) { c.moderateReview(QStringLiteral("v1"), false); }, "PATCH", "/api/v2/manage/reviews/v1",
       QJsonObject({{"status", "rejected"}})},
      {"review deleted", [](ZivoraClient& c) { c.deleteReview(QStringLiteral("v1")); }, "DELETE", "/api/v2/manage/reviews/v1", {}},
      {"announcements", [](ZivoraClient& c) { c.manageAnnouncements(); }, "GET", "/api/v2/manage/announcements", {}},
      {"announcement deleted", [](ZivoraClient& c) { c.deleteAnnouncement(QStringLiteral("a1")); }, "DELETE", "/api/v2/manage/announcements/a1", {}},
      {"pagers", [](ZivoraClient& c) { c.bippers(); }, "GET", "/api/v2/manage/bippers", {}},
      {"pager without number", [](ZivoraClient& c) { c.startBipper(QStringLiteral("   "), QStringLiteral("takeaway")); }, "POST",
       "/api/v2/manage/bippers", QJsonObject({{"service_type", "takeaway"}})},
      {"pager with number", [](ZivoraClient& c) { c.startBipper(QStringLiteral(" 12 "), QStringLiteral("dine_in")); }, "POST",
       "/api/v2/manage/bippers", QJsonObject({{"service_type", "dine_in"}, {"order_number", "12"}})},
      {"pager shown", [](ZivoraClient& c) { c.displayBipper(QStringLiteral("b1")); }, "POST", "/api/v2/manage/bippers/b1/display", {}},
      {"pager ready", [](ZivoraClient& c) { c.bipperReady(QStringLiteral("b1")); }, "POST", "/api/v2/manage/bippers/b1/ready", {}},
      {"pager collected", [](ZivoraClient& c) { c.bipperCollected(QStringLiteral("b1")); }, "POST", "/api/v2/manage/bippers/b1/collect", {}},
      {"pager cancelled", [](ZivoraClient& c) { c.cancelBipper(QStringLiteral("b1")); }, "POST", "/api/v2/manage/bippers/b1/cancel", {}},
      {"pager rings again", [](ZivoraClient& c) { c.bipperRingAgain(QStringLiteral("b1")); }, "POST", "/api/v2/manage/bippers/b1/ring-again", {}},
      {"pager screen", [](ZivoraClient& c) { c.bipperScreenUrl(); }, "GET", "/api/v2/manage/bippers/screen", {}},
  };
  ZivoraClient sender = client();
  for (const Case& current : cases) {
    // Requests of earlier rows stay recorded, so each row waits for one more than before.
    const qsizetype before = platform.requests().size();
    // The returned future is dropped, since only the request matters here.
    current.start(sender);
    // Stopping is necessary: without a new request, last() would still be that of the previous row
    // and the comparisons would mislead.
    ASSERT_TRUE(platform.waitForRequests(before + 1)) << current.name;
    const RecordedRequest& request = platform.requests().last();
    EXPECT_EQ(request.method, current.method) << current.name;
    // The target holds the raw path and query, so the order of the parameters and their encoding
    // are compared as well.
    EXPECT_EQ(request.target, current.target) << current.name;
    // The body is compared as an object, so the order of its fields plays no part, but a null
    // field and a missing one differ.
    EXPECT_EQ(request.json(), current.body) << current.name << ": " << request.body.toStdString();
    switch (current.key) {
      case Key::None:
        EXPECT_FALSE(request.hasHeader("Idempotency-Key")) << current.name;
        break;
      case Key::Given:
        EXPECT_EQ(request.header("Idempotency-Key"), current.givenKey) << current.name;
        break;
      case Key::Fresh:
        // The value cannot be known ahead, so it only has to parse as a UUID; fromString() gives a
        // null one otherwise.
        EXPECT_FALSE(QUuid::fromString(QString::fromStdString(request.header("Idempotency-Key"))).isNull()) << current.name;
        break;
    }
  }
  EXPECT_NE(ZivoraClient::newIdempotencyKey(), ZivoraClient::newIdempotencyKey());
}

TEST_F(ClientEndpointsTest, MorePagesFollowExactlyWhileTheCurrentPageIsBelowTheLast) {
  // Each pair holds the paging data and whether more pages follow. Numbers may come as text, so
  // "2" below "3" means more. A last page of "x" cannot be read and ends the paging. A missing
  // current page still counts as below 2, and an answer without paging data is a single page.
  const std::pair<QJsonValue, bool> metas[] = {
      {QJsonObject({{"current_page", 1}, {"last_page", 3}, {"total", 500}}), true},
      {QJsonObject({{"current_page", 3}, {"last_page", 3}}), false},
      {QJsonObject({{"current_page", "2"}, {"last_page", "3"}}), true},
      {QJsonObject({{"current_page", 2}, {"last_page", "x"}}), false},
      {QJsonObject({{"last_page", 2}}), true},
      {QJsonValue(), false},
  };
  ZivoraClient sender = client();
  for (const auto& [meta, more] : metas) {
    // The text between the two products is not an object and must be skipped: three entries give
    // two items, the second being p2.
    QJsonObject answer{{QStringLiteral("data"), QJsonArray{QJsonObject({{"id", "p1"}}), QStringLiteral("texte"), QJsonObject({{"id", "p2"}})}}};
    // The null row stands for an answer without the "meta" field, not for one that holds null.
    if (!meta.isUndefined() && !meta.isNull()) answer.insert(QStringLiteral("meta"), meta);
    platform.enqueue(FakeAnswer::json(200, answer));
    const SyncBatch<StoreProduct> batch = await(sender.storeProducts(1));
    EXPECT_EQ(batch.hasMore, more) << QJsonDocument(answer).toJson().toStdString();
    ASSERT_EQ(batch.items.size(), 2u);
    EXPECT_EQ(batch.items[1].id, QStringLiteral("p2"));
  }
  // Subcategories are read as one list: page 1 of 4 would mean more for products, but not here.
  platform.enqueue(FakeAnswer::json(200, QJsonObject({{"data", QJsonArray{}}, {"meta", QJsonObject({{"current_page", 1}, {"last_page", 4}})}})));
  EXPECT_FALSE(await(sender.subcategories()).hasMore);
}

TEST_F(ClientEndpointsTest, FormsCarryTheirFieldNames) {
  QTemporaryDir folder;
  const QString picture = folder.filePath(QStringLiteral("photo.png"));
  QFile file(picture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The bytes are no real picture. They only have to arrive unchanged, which is checked further
  // down.
  file.write("\x89PNG fake");
  // Closing writes out the buffered bytes; before that, the upload could read an empty file.
  file.close();

  ZivoraClient sender = client();
  await(sender.uploadProductImage(QStringLiteral("p1"), picture));
  // Without an id this creates an announcement. The unset link and end date must leave no field in
  // the form, while the inactive state is sent as "0".
  await(sender.saveAnnouncement(std::nullopt, false, QStringLiteral("Promo"),
                                {.description = QStringLiteral("D"), .link = std::nullopt,
                                 .startsAt = QDateTime(QDate(2024, 3, 5), QTime(9, 5)), .endsAt = std::nullopt,
                                 .imagePath = picture}));
  // With an id the same call changes that announcement, and the optional details it omits add no
  // fields.
  await(sender.saveAnnouncement(QStringLiteral("a1"), true, QStringLiteral("Titre")));

  // An empty "active" means the form has no such field to check, as with the product picture.
  struct Expected {
    std::string target;
    QStringList fields;
    QByteArray active;
  };
  // The rows stand in the order of the three calls above, since they are matched by index.
  const Expected expected[] = {
      {"/api/v2/manage/store/products/p1/images", {QStringLiteral("image=photo.png")}, {}},
      {"/api/v2/manage/announcements",
       {QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("is_active"), QStringLiteral("starts_at"),
        QStringLiteral("image=photo.png")},
       "0"},
      {"/api/v2/manage/announcements/a1", {QStringLiteral("title"), QStringLiteral("is_active")}, "1"},
  };
  ASSERT_EQ(platform.requests().size(), std::size(expected));
  for (std::size_t index = 0; index < std::size(expected); ++index) {
    const RecordedRequest& request = platform.requests()[qsizetype(index)];
    // The changed announcement is also sent by POST, unlike the JSON changes in the table above,
    // which use PATCH.
    EXPECT_EQ(request.method, "POST") << index;
    EXPECT_EQ(request.target, expected[index].target) << index;
    // Only the start is compared because the boundary between the parts follows in the same
    // header.
    EXPECT_TRUE(request.header("Content-Type").starts_with("multipart/form-data")) << index;
    // The whole list is compared, so an extra field, a missing one or another order fails.
    EXPECT_EQ(request.formFields(), expected[index].fields) << index;
    if (!expected[index].active.isEmpty()) {
      EXPECT_EQ(request.formValue(QStringLiteral("is_active")), expected[index].active) << index;
    }
  }
  // The start is sent as local time without a zone: 09:05 stays 09:05, unlike the orders filter,
  // which converts to UTC.
  EXPECT_EQ(platform.requests()[1].formValue(QStringLiteral("starts_at")), "2024-03-05T09:05:00.000");
  EXPECT_EQ(platform.requests()[0].formValue(QStringLiteral("image")), "\x89PNG fake");

  // A file that does not exist ends the awaited call with an exception.
  EXPECT_THROW(await(sender.uploadProductImage(QStringLiteral("p1"), folder.filePath(QStringLiteral("absent.png")))),
               std::runtime_error);
}

TEST_F(ClientEndpointsTest, LogoutKeepsTheTokenWhenThePlatformRefuses) {
  // The first answer refuses the logout; the second accepts the login but carries no token, only
  // the company.
  platform.enqueue(FakeAnswer::json(500, QJsonObject{}));
  platform.enqueue(FakeAnswer::json(200, QJsonObject({{"data", QJsonObject({{"company", QJsonObject({{"code", "C7"}})}})}})));
  ZivoraClient sender = client();
  // The refusal must reach the caller, and the token stays so that the logout can be tried again.
  EXPECT_TRUE(platformFailure(sender.logout()));
  EXPECT_EQ(sender.token(), QStringLiteral("T"));
  // A login whose answer has no token leaves an empty one.
  EXPECT_EQ(await(sender.login(QStringLiteral("d"), QStringLiteral("i"), QStringLiteral("p"))).companyCode, QStringLiteral("C7"));
  // The old "T" is replaced even so, and by an empty text rather than by no value. Code that only
  // asks whether a token is present would take this client for a logged-in one.
  EXPECT_EQ(sender.token(), QString());
}

}  // namespace
}  // namespace zivora::test
