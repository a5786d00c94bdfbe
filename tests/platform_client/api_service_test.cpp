// The platform link service on both engines against a fake platform: the stored link, the account check and its
// late answers, login, unlinking, the catalogue and order forms, and sending the sync queue's entries.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QTcpServer>
#include <QUuid>

#include "platform_client/zivora_client.h"
#include "platform_till.h"
#include "platform_waits.h"

namespace zivora::test {
namespace {

// Calls the link service directly, without widgets, and checks three places against each other:
// the service's own state, the settings in the database and the requests the fake platform
// recorded. Tests usually link first, queue the answers, then await the returned future. An
// unlinked till has no token in memory but an empty text in the database, which is why many
// expectations turn a missing token into QString(). The recorded requests pile up during a test,
// so their indexes follow the order of the calls.
class ApiServiceTest : public PlatformTill {};

TEST_P(ApiServiceTest, TheLinkIsStoredNormalisedAndReadBack) {
  // Surrounding spaces, the trailing slash and the API path in any of its parts are removed before
  // storing: "  <address>/API/v2/ " is kept as the bare address, and the client adds "/api/v2"
  // again below.
  api->configure(QStringLiteral("  ") + platform.address() + QStringLiteral("/API/v2/ "), QStringLiteral("T1"));
  EXPECT_EQ(stored(QStringLiteral("endpoint")), platform.address());
  EXPECT_EQ(stored(QStringLiteral("token")), QStringLiteral("T1"));

  // A second service on the same database shows that the link comes from the settings, not from
  // the memory of the first.
  ApiService reader(*database);
  reader.loadConfig();
  EXPECT_EQ(reader.endpoint(), platform.address());
  EXPECT_EQ(reader.token(), QStringLiteral("T1"));
  EXPECT_TRUE(reader.isConfigured());
  EXPECT_EQ(reader.client()->baseUrl(), platform.address() + QStringLiteral("/api/v2"));
  EXPECT_EQ(reader.client()->token(), QStringLiteral("T1"));

  // The address is still stored, but an empty token reads back as none, and that alone makes the
  // link unconfigured.
  database->setSetting(QStringLiteral("token"), QString());
  reader.loadConfig();
  EXPECT_EQ(reader.token(), std::nullopt);
  EXPECT_FALSE(reader.isConfigured());
  // Without a token the check answers false by itself; the next line shows that no request went
  // out.
  EXPECT_FALSE(await(reader.testConnection()));
  EXPECT_TRUE(platform.requests().isEmpty());
}

TEST_P(ApiServiceTest, OnlyA401UnlinksAndTheAccountStaysKnown) {
  link(QStringLiteral("T1"));
  struct Step {
    QList<FakeAnswer> answers;
    bool confirmed;
    std::optional<QString> token;
  };
  // The rows share one link, so the 401 that ends it has to come last. The first row loads the
  // profile that the later ones expect to find again. Both closed connections belong to a single
  // check, which sends its request a second time; an unused one would be left for the 401 row and
  // upset it.
  const Step steps[] = {
      {{accountAnswer()}, true, QStringLiteral("T1")},
      {{FakeAnswer::json(500, QJsonObject{})}, false, QStringLiteral("T1")},
      {{FakeAnswer::close(), FakeAnswer::close()}, false, QStringLiteral("T1")},
      {{FakeAnswer::json(401, QJsonObject({{"message", "Unauthenticated."}}))}, false, std::nullopt},
  };
  for (const Step& step : steps) {
    for (const FakeAnswer& answer : step.answers) platform.enqueue(answer);
    EXPECT_EQ(await(api->testConnection()), step.confirmed);
    EXPECT_EQ(api->token(), step.token);
    // Memory holds no token after the 401 while the database holds an empty text, hence the
    // conversion.
    EXPECT_EQ(stored(QStringLiteral("token")), step.token.value_or(QString()));
    EXPECT_EQ(stored(QStringLiteral("endpoint")), platform.address());
    ASSERT_TRUE(api->profile());
    EXPECT_EQ(api->profile()->companyName, QStringLiteral("Pâtisserie Lina"));
  }
  EXPECT_EQ(platform.requests().first().header("Authorization"), "Bearer T1");
}

TEST_P(ApiServiceTest, ALate401LeavesALinkMadeMeanwhile) {
  // The same late 401 is played twice: with a new link it belongs to a token no longer in use and
  // must change nothing; without one it must unlink.
  for (const bool relinked : {true, false}) {
    link(QStringLiteral("OLD"));
    // The platform takes the request and holds it until answerHeld(), which leaves time to change
    // the link in between.
    platform.enqueue(FakeAnswer::silent());
    // Requests of the first pass are still recorded in the second, so the wait counts from here.
    const qsizetype before = platform.requests().size();
    const QFuture<bool> check = api->testConnection();
    // The link may change only once the request with the old token has arrived, otherwise the
    // answer would not be a late one.
    ASSERT_TRUE(platform.waitForRequests(before + 1));
    if (relinked) link(QStringLiteral("NEW"));
    platform.answerHeld(FakeAnswer::json(401, QJsonObject{}));
    EXPECT_FALSE(await(check));
    const std::optional<QString> expected = relinked ? std::optional(QStringLiteral("NEW")) : std::nullopt;
    EXPECT_EQ(api->token(), expected) << relinked;
    EXPECT_EQ(stored(QStringLiteral("token")), expected.value_or(QString())) << relinked;
  }
}

// A start reads the link ahead with the shop's other settings; a 401 answered to its old token then
// empties the stored token only while the database still holds that one, not another till's new link.
TEST_P(ApiServiceTest, A401AfterAStartsReadAheadLeavesALinkAnotherTillMade) {
  QTemporaryDir otherFolder;
  LocalStore otherStore(otherFolder.path());
  // The other till has its own folder and store but works on the same shop database, through a
  // second connection handed over ready-made.
  DatabaseService otherTill(otherStore,
                            [connection = openSecondConnection()](const LocalStore&) { return connection; });
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  ApiService otherLink(otherTill);
  for (const bool relinked : {true, false}) {
    link(QStringLiteral("OLD"));
    // The order matters: this till must have read OLD before the other one writes NEW, so that its
    // next check still uses the old token.
    database->readSettingsAhead();
    api->loadConfig();
    if (relinked) otherLink.configure(platform.address(), QStringLiteral("NEW"));
    platform.enqueue(FakeAnswer::json(401, QJsonObject{}));
    EXPECT_FALSE(await(api->testConnection()));
    // This till drops its refused token from memory in both passes; only the change in the
    // database depends on what is stored there.
    EXPECT_EQ(api->token(), std::nullopt) << relinked;
    const QString expected = relinked ? QStringLiteral("NEW") : QString();
    // The setting is read through both tills, so a value that only one of them sees would show up.
    EXPECT_EQ(otherTill.getSetting(QStringLiteral("token")), expected) << relinked;
    EXPECT_EQ(stored(QStringLiteral("token")), expected) << relinked;
  }
}

TEST_P(ApiServiceTest, LoginNamesTheDeviceAndStoresNothing) {
  // Login needs only an address; no token is configured before it.
  api->setEndpoint(platform.address() + QStringLiteral("/api/"));
  platform.enqueue(FakeAnswer::json(200, QJsonObject({{"token", "T9"}, {"data", account(QStringLiteral("agent"))}})));
  // The identifier and the till's name are trimmed, but the password is sent as typed, since
  // spaces may be part of it.
  const LoginResult result = await(api->login(QStringLiteral("  lina@shop  "), QStringLiteral(" secret "), QStringLiteral("  Comptoir ")));
  EXPECT_EQ(result.token, QStringLiteral("T9"));
  EXPECT_EQ(result.warehouseCode, QStringLiteral("C7"));
  EXPECT_EQ(result.warehouseName, QStringLiteral("Pâtisserie Lina"));
  EXPECT_EQ(api->profile(), result.profile);
  // The token is only handed back in the result; it takes effect when a caller configures the link
  // with it. The profile, in contrast, is kept at once.
  EXPECT_EQ(api->token(), std::nullopt);
  // No value at all, rather than an empty text, shows that the setting was never written.
  EXPECT_EQ(stored(QStringLiteral("token")), std::nullopt);
  EXPECT_EQ(platform.requests().first().json(),
            QJsonObject({{"identifier", "lina@shop"}, {"password", " secret "}, {"device_name", "Zivora Pro — Comptoir"}}));
  // A blank till name leaves the product name alone, without the dash.
  EXPECT_EQ(ApiService::deviceName(QStringLiteral("   ")), QStringLiteral("Zivora Pro"));
}

TEST_P(ApiServiceTest, UnlinkingWorksEvenWhenThePlatformCannotBeReached) {
  // Listening on port 0 lets the system pick a free port; closing the server again leaves an
  // address where nothing listens.
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const QString unreachable = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
  closed.close();
  for (const QString& address : {platform.address(), unreachable}) {
    api->configure(address, QStringLiteral("T1"));
    await(api->disconnect());
    EXPECT_EQ(api->token(), std::nullopt) << address.toStdString();
    EXPECT_EQ(api->profile(), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("token")), QString());
    // The address outlives the link, so the shop can be linked again without giving it anew.
    EXPECT_EQ(stored(QStringLiteral("endpoint")), address);
    EXPECT_EQ(api->client()->token(), std::nullopt);
  }
  // Only the reachable address recorded a logout. It still carried T1, so the token is dropped
  // only after it has been used for the request.
  ASSERT_EQ(platform.requests().size(), 1);
  EXPECT_EQ(platform.requests().first().path, "/api/v2/auth/logout");
  EXPECT_EQ(platform.requests().first().header("Authorization"), "Bearer T1");
}

TEST_P(ApiServiceTest, TheCatalogueComesPageAfterPageInItsLocalForm) {
  link(QStringLiteral("T1"));
  const QJsonObject image{{QStringLiteral("url"), QStringLiteral("https://cdn.example/a.png")}};
  // The first variant has no price and no picture of its own, the second is inactive. The expected
  // result is one variant, v1, at the product's 3000 and with the product's picture.
  const QJsonObject variable = QJsonObject(
      {{"id", "p1"}, {"name", "Robe"}, {"type", "variable"}, {"price", 3000}, {"stock", 4}, {"images", QJsonArray{image}},
       {"variants", QJsonArray{QJsonObject({{"id", "v1"}, {"options", QJsonObject({{"Couleur", "Rouge"}})}, {"stock", 2}}),
                               QJsonObject({{"id", "v2"}, {"options", QJsonObject({{"Couleur", "Bleu"}})}, {"price", 3500}, {"is_active", false}})}}});
  // Four entries come over two pages: "gone" is deleted and "off" is inactive, so p1 and p2
  // remain.
  platform.enqueue(FakeAnswer::json(200, QJsonObject({{"data", QJsonArray{variable, QJsonObject({{"id", "gone"}, {"deleted_at", "2024-01-01T00:00:00Z"}})}},
                                                  {"meta", QJsonObject({{"current_page", 1}, {"last_page", 2}})}})));
  platform.enqueue(FakeAnswer::json(200, QJsonObject({{"data", QJsonArray{QJsonObject({{"id", "p2"}, {"type", "variable"}}),
                                                                     QJsonObject({{"id", "off"}, {"is_active", false}})}},
                                                  {"meta", QJsonObject({{"current_page", 2}, {"last_page", 2}})}})));
  const std::vector<LocalProduct> products = await(api->getProducts());
  ASSERT_EQ(platform.requests().size(), 2);
  // Page 1 of 2 asks for more and page 2 of 2 does not, which gives exactly two requests.
  EXPECT_EQ(platform.requests()[1].query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
  ASSERT_EQ(products.size(), 2u);
  const LocalProduct& robe = products[0];
  EXPECT_TRUE(robe.isVariable);
  EXPECT_EQ(robe.image, QStringLiteral("https://cdn.example/a.png"));
  // The stock is the product's own 4, not the 2 of its remaining variant.
  EXPECT_EQ(robe.warehouseStock, 4);
  ASSERT_EQ(robe.variants.size(), 1u);
  EXPECT_EQ(robe.variants[0].name, QStringLiteral("Rouge"));
  EXPECT_EQ(robe.variants[0].price, 3000.0);
  EXPECT_EQ(robe.variants[0].image, robe.image);
  EXPECT_FALSE(products[1].isVariable) << "a variable product without variants";
}

TEST_P(ApiServiceTest, VariantNamesFollowTheOrderOfTheirOptionsInTheAnswer) {
  link(QStringLiteral("T1"));
  // The answer is raw text because QJsonObject sorts its keys: built that way, "Couleur" would
  // come before "Taille" and the order under test would be lost before sending.
  platform.enqueue(FakeAnswer::text(200, R"({"data": [{"id": "p1", "type": "variable", "variants": [
      {"id": "v1", "options": {"Taille": "M", "Couleur": "Rouge"}}]}]})", "application/json"));
  const std::vector<LocalProduct> products = await(api->getProducts());
  ASSERT_EQ(products.size(), 1u);
  ASSERT_EQ(products[0].variants.size(), 1u);
  EXPECT_EQ(products[0].variants[0].name, QStringLiteral("M / Rouge"));
}

TEST_P(ApiServiceTest, ACatalogueThatNeverEndsIsGivenUpAtItsBound) {
  link(QStringLiteral("T1"));
  // Whatever page is asked for, the platform says more follow.
  platform.answerAlways(FakeAnswer::json(
      200, QJsonObject({{"data", QJsonArray{QJsonObject({{"id", "p1"}})}}, {"meta", QJsonObject({{"current_page", 1}, {"last_page", 2}})}})));
  // Each answer claims to be page 1 of 2, so the paging itself would never end; the bound turns
  // this into a failure instead of a partial catalogue.
  const std::optional<ZivoraApiException> failure = platformFailure(api->getProducts());
  ASSERT_TRUE(failure);
  // The platform answered 200 every time, so the failure carries 0 rather than an HTTP status.
  EXPECT_EQ(failure->status(), 0);
  EXPECT_EQ(platform.requests().size(), ZivoraClient::maxProductPages);
}

TEST_P(ApiServiceTest, TheAccountCheckNeedsNoThreadOfTheGlobalPool) {
  link(QStringLiteral("T1"));
  // Hashing, pictures and printing may hold every thread of Qt's global pool.
  QSemaphore release;
  QThreadPool& global = *QThreadPool::globalInstance();
  // One blocked task for each thread leaves the global pool with none to spare until the semaphore
  // is released.
  for (int i = 0; i < global.maxThreadCount(); ++i) global.start([&release] { release.acquire(); });
  // The guard also runs when the test ends early. It frees one permit for each blocked task and
  // waits for them all, because they refer to the local semaphore, which is destroyed after the
  // guard.
  const auto unblock = qScopeGuard([&] {
    release.release(global.maxThreadCount());
    global.waitForDone();
  });
  platform.enqueue(FakeAnswer::json(401, QJsonObject{}));
  const QFuture<bool> check = api->testConnection();
  EXPECT_TRUE(settles(check)) << "the check waits for a busy pool";
  // Emptying the stored token after the 401 must not wait for the global pool either.
  EXPECT_EQ(stored(QStringLiteral("token")), QString());
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));
  api->configure(platform.address(), QStringLiteral("T2"));
  EXPECT_TRUE(settles(api->disconnect()));
}

TEST_P(ApiServiceTest, OrdersComeAsLocalPages) {
  link(QStringLiteral("T1"));
  // The total comes as text and must be read as the number 900.5; the second item has no variant
  // label and keeps its plain name.
  const QJsonObject order = QJsonObject({{"id", "o1"}, {"number", "W-12"}, {"customer", QJsonObject({{"name", "Ali"}})}, {"total", "900.5"},
                                    {"items", QJsonArray{QJsonObject({{"name", "Tarte"}, {"variant_label", "Grande"}, {"quantity", 2}, {"line_total", 900.5}}),
                                                         QJsonObject({{"name", "Jus"}})}}});
  platform.enqueue(FakeAnswer::json(200, QJsonObject({{"data", QJsonArray{order}}, {"meta", QJsonObject({{"current_page", 2}, {"last_page", 5}})}})));
  platform.enqueue(FakeAnswer::json(200, QJsonObject({{"data", QJsonArray{}}, {"meta", QJsonObject({{"current_page", 2}, {"last_page", 2}})}})));
  const LocalOrderPage more = await(api->getOrders(2, QString()));
  // The local last page says only whether one more page follows: page 2 of 5 gives 3, while page 2
  // of 2 below gives 2.
  EXPECT_EQ(more.lastPage, 3);
  EXPECT_EQ(await(api->getOrders(2, QStringLiteral("pending"))).lastPage, 2);
  // An empty status means no filter and leaves the parameter out, rather than sending it empty.
  EXPECT_EQ(platform.requests()[0].target, "/api/v2/manage/orders?page=2");
  EXPECT_EQ(platform.requests()[1].target, "/api/v2/manage/orders?status=pending&page=2");
  ASSERT_EQ(more.data.size(), 1u);
  EXPECT_EQ(more.data[0].orderNumber, QStringLiteral("W-12"));
  EXPECT_EQ(more.data[0].total, 900.5);
  EXPECT_EQ(more.data[0].items[0].productName, QStringLiteral("Tarte (Grande)"));
  EXPECT_EQ(more.data[0].items[1].productName, QStringLiteral("Jus"));

  await(api->updateOrderStatus(QStringLiteral("o1"), QStringLiteral("ready"), QStringLiteral("prête")));
  // An empty comment is left out of the body altogether, so the prefix is not sent on its own.
  await(api->updateOrderStatus(QStringLiteral("o1"), QStringLiteral("done"), QString()));
  EXPECT_EQ(platform.requests()[2].json(), QJsonObject({{"status", "ready"}, {"comment", "Zivora Pro — prête"}}));
  EXPECT_EQ(platform.requests()[3].json(), QJsonObject({{"status", "done"}}));
}

TEST_P(ApiServiceTest, SyncEntriesBecomeSalesAndMovements) {
  link(QStringLiteral("T1"));
  // The sale goes out as one request with both lines. A null variant, a missing price and a whole
  // number written as 2.0 are all accepted.
  await(api->syncSales(QJsonArray{QJsonObject({{"product_id", "p1"}, {"variant_id", QJsonValue::Null}, {"quantity", 2.0}, {"unit_price", 150.0}}),
                                  QJsonObject({{"product_id", "p2"}, {"variant_id", "v2"}, {"quantity", 1}})},
                       QStringLiteral("S1")));
  // The line with quantity 0 is skipped but keeps its place in the numbering, so the keys are R1:1
  // and R1:3. The quantity 1.7 is cut to 1.
  await(api->syncReturns(QStringLiteral("R1"), QJsonArray{QJsonObject({{"product_id", "p1"}, {"quantity", 2}}),
                                                         QJsonObject({{"product_id", "p2"}, {"quantity", 0}}),
                                                         QJsonObject({{"product_id", "p3"}, {"variant_id", "v3"}, {"quantity", 1.7}})}));
  // The change of 0 is skipped. The second entry keeps its own key and reason; the third has
  // neither and gets a fresh key and the reason "adjustment".
  await(api->syncStock(QJsonArray{QJsonObject({{"product_id", "p1"}, {"delta", 0}, {"movement_id", "m0"}}),
                                  QJsonObject({{"product_id", "p1"}, {"delta", -3}, {"movement_id", "m1"}, {"reason", "loss"}}),
                                  QJsonObject({{"product_id", "p2"}, {"delta", 5}})}));

  const QList<RecordedRequest>& requests = platform.requests();
  // One sale, two return lines and two stock changes; the entries with 0 sent nothing.
  ASSERT_EQ(requests.size(), 5);
  EXPECT_EQ(requests[0].path, "/api/v2/manage/pos/sales");
  EXPECT_EQ(requests[0].header("Idempotency-Key"), "S1");
  EXPECT_EQ(requests[0].json().value(QStringLiteral("notes")), QStringLiteral("Zivora Pro S1"));
  EXPECT_EQ(requests[0].json().value(QStringLiteral("lines")).toArray().size(), 2);

  // An empty key stands for a generated one, and an undefined reference for a body without that
  // field.
  struct Movement {
    std::string key;
    int delta;
    QString reason;
    QJsonValue reference;
  };
  const Movement movements[] = {{"R1:1", 2, QStringLiteral("return"), QStringLiteral("R1")},
                                {"R1:3", 1, QStringLiteral("return"), QStringLiteral("R1")},
                                {"m1", -3, QStringLiteral("loss"), QJsonValue::Undefined},
                                {{}, 5, QStringLiteral("adjustment"), QJsonValue::Undefined}};
  for (qsizetype index = 1; index < requests.size(); ++index) {
    // Request 0 is the sale, so the movements start one place later than their expected rows.
    const Movement& expected = movements[index - 1];
    const QJsonObject body = requests[index].json();
    EXPECT_EQ(requests[index].path, "/api/v2/manage/store/stock-movements") << index;
    if (expected.key.empty()) {
      // fromString() gives a null UUID for a text that is not one, so this accepts any well-formed
      // key.
      EXPECT_FALSE(QUuid::fromString(QString::fromStdString(requests[index].header("Idempotency-Key"))).isNull()) << index;
    } else {
      EXPECT_EQ(requests[index].header("Idempotency-Key"), expected.key) << index;
    }
    EXPECT_EQ(body.value(QStringLiteral("delta")), expected.delta) << index;
    EXPECT_EQ(body.value(QStringLiteral("reason")), expected.reason) << index;
    // A missing field reads as Undefined, which differs from Null: a reference sent as null would
    // fail here.
    EXPECT_EQ(body.value(QStringLiteral("reference")), expected.reference) << index;
  }
  EXPECT_EQ(requests[2].json().value(QStringLiteral("variant_id")), QStringLiteral("v3"));
}

TEST_P(ApiServiceTest, ABadEntrySendsNothingAndAFailureStopsTheRest) {
  link(QStringLiteral("T1"));
  // The second line has no product. The first one is valid, yet it must not be sent either, so all
  // lines are checked before the first request.
  EXPECT_THROW(await(api->syncReturns(QStringLiteral("R1"), QJsonArray{QJsonObject({{"product_id", "p1"}, {"quantity", 1}}),
                                                                      QJsonObject({{"quantity", 1}})})),
               std::invalid_argument);
  // A quantity given as text is refused, not converted.
  EXPECT_THROW(await(api->syncSales(QJsonArray{QJsonObject({{"product_id", "p1"}, {"quantity", "2"}})}, QStringLiteral("S1"))),
               std::invalid_argument);
  EXPECT_TRUE(platform.requests().isEmpty());

  // The first of two movements gets the 503; the single recorded request below shows that the
  // second was not tried.
  platform.enqueue(FakeAnswer::json(503, QJsonObject{}));
  const std::optional<ZivoraApiException> failure = platformFailure(api->syncStock(
      QJsonArray{QJsonObject({{"product_id", "p1"}, {"delta", 1}}), QJsonObject({{"product_id", "p2"}, {"delta", 2}})}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status(), 503);
  EXPECT_EQ(platform.requests().size(), 1);
}

ZIVORA_ON_BOTH_ENGINES(ApiServiceTest);

}  // namespace
}  // namespace zivora::test
