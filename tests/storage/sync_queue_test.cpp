// The sync queue's payloads, entries and delivery outcomes, and the sync lease between tills.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/database/new_return.h"
#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"
#include "support/sale_writes_support.h"
#include "support/log_capture.h"
#include "support/printers.h"

namespace zivora {
namespace {

using test::line;

// Follows what a till sends for synchronisation, from the payload's exact JSON text to the queue
// entry that carries it and the outcome of its delivery. An entry is appended, listed as pending,
// then marked synced or failed, while the sale or return it speaks of gets a synced flag of its
// own. The lease tests cover which station may hold the setting lease:zivora_sync, stored as
// owner, separator and expiry in milliseconds. The payload tests need no database; the queue and
// lease tests go through the service.
const QRegularExpression kUuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// Comparing text makes the key order and the written form of numbers part of the check: 1500.0 and
// 1500 would be equal once parsed.
QString textOf(const JsonObject& payload) { return QString::fromUtf8(payload.toJson()); }

TEST(SyncPayloadsTest, KeysInOrderWholeNumbersAndAmountsAsReals) {
  // The line at -1 must not reach the items, so only p1 and p3 are expected in the payload.
  const std::vector<SaleItemData> lines = {line(QStringLiteral("p1"), 2), line(QStringLiteral("p2"), -1),
                                           line(QStringLiteral("p3"), 1, QStringLiteral("v3"))};
  EXPECT_EQ(textOf(SyncPayloads::sale(QStringLiteral("s1"), lines, 1500.0, 0.0, QStringLiteral("c1"), 10)),
            QStringLiteral("{\"ref\":\"s1\",\"items\":[{\"product_id\":\"p1\",\"variant_id\":null,\"quantity\":2},"
                           "{\"product_id\":\"p3\",\"variant_id\":\"v3\",\"quantity\":1}],\"total\":1500.0,"
                           "\"discount\":0.0,\"customer_id\":\"c1\",\"points_earned\":10}"));
  // With its single line negative, the sale still has an items key, holding an empty array. The
  // two absent values are treated differently: the customer is written as null, while
  // points_earned is left out.
  EXPECT_EQ(textOf(SyncPayloads::sale(QStringLiteral("s2"), {line(QStringLiteral("p1"), -2)}, 250.5, 12.5, std::nullopt,
                                      std::nullopt)),
            QStringLiteral("{\"ref\":\"s2\",\"items\":[],\"total\":250.5,\"discount\":12.5,\"customer_id\":null}"));

  const std::vector<ReturnItemData> returned = {{.id = QStringLiteral("ri"),
                                                 .productId = QStringLiteral("p2"),
                                                 .productName = QStringLiteral("Jus"),
                                                 .quantity = 2,
                                                 .unitPrice = 100.0,
                                                 .subtotal = 200.0}};
  // Only the product, variant and quantity of a returned item are sent; its id, name and prices
  // stay behind. The variant was never set and is written as null.
  EXPECT_EQ(
      textOf(SyncPayloads::saleReturn(QStringLiteral("r1"), returned, 200.0)),
      QStringLiteral("{\"return_id\":\"r1\",\"items\":[{\"product_id\":\"p2\",\"variant_id\":null,\"quantity\":2}],"
                     "\"total\":200.0}"));
}

TEST(SyncPayloadsTest, EveryStockUpdateCarriesANewMovementId) {
  const JsonObject product = SyncPayloads::stockUpdate(QStringLiteral("p1"), std::nullopt, 5);
  const JsonObject variant = SyncPayloads::stockUpdate(QStringLiteral("p1"), QStringLiteral("v1"), 5);
  QStringList keys;
  for (const auto& [key, value] : variant.entries()) keys << key;
  EXPECT_EQ(keys, (QStringList{QStringLiteral("product_id"), QStringLiteral("variant_id"), QStringLiteral("delta"),
                               QStringLiteral("reason"), QStringLiteral("movement_id")}));
  // Without a variant the key is missing altogether, unlike the items of a sale, where it is
  // written as null.
  EXPECT_EQ(product.find(QStringLiteral("variant_id")), nullptr);

  const QString text = textOf(product);
  const QString prefix =
      QStringLiteral("{\"product_id\":\"p1\",\"delta\":5,\"reason\":\"adjustment\",\"movement_id\":\"");
  // Stops the test on a mismatch, because the id below is cut out by the length of this prefix.
  ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
  // A UUID in text form has 36 characters: 32 hexadecimal digits and 4 hyphens.
  const QString movementId = text.mid(prefix.size(), 36);
  EXPECT_TRUE(kUuid.match(movementId).hasMatch()) << movementId.toStdString();
  // The two updates were built separately, so finding the first id in the second payload would
  // mean that both movements share one id.
  EXPECT_FALSE(textOf(variant).contains(movementId));
}

class SyncQueueTest : public test::WritesTest {
 protected:
  // The queue's only entry.
  QString append(const QString& action) {
    // Emptying the queue first lets the unfiltered SELECT below find the new entry, even when a
    // test appends several times in a loop.
    sql::deleteWhere(database(), database().syncQueue());
    JsonObject payload;
    payload.append(QStringLiteral("ref"), QStringLiteral("s1")).append(QStringLiteral("total"), 1500.0);
    service().addToSyncQueue(action, payload);
    return *text(QStringLiteral("SELECT id FROM sync_queue"));
  }
};

TEST_P(SyncQueueTest, AnAppendedEntryIsPendingUntilDelivered) {
  // The stored moment is compared in whole seconds, so both bounds are too. A lower bound in
  // milliseconds could fall after a creation time cut to its second.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  const QString id = append(QStringLiteral("sale"));

  const std::vector<SyncQueueData> pending = service().getPendingSyncs();
  // Must stop the test when it fails, since front() on an empty vector is undefined.
  ASSERT_EQ(pending.size(), 1u);
  const SyncQueueData& entry = pending.front();
  EXPECT_TRUE(kUuid.match(entry.id).hasMatch());
  EXPECT_EQ(entry.action, QStringLiteral("sale"));
  EXPECT_EQ(entry.payload, QStringLiteral("{\"ref\":\"s1\",\"total\":1500.0}"));
  EXPECT_EQ(entry.status, QStringLiteral("pending"));
  EXPECT_EQ(entry.retries, 0);
  EXPECT_GE(storedSeconds(entry.createdAt), before);
  EXPECT_LE(storedSeconds(entry.createdAt), QDateTime::currentSecsSinceEpoch());

  service().markSynced(id);
  EXPECT_TRUE(service().getPendingSyncs().empty());
  // The delivered entry stays in the table; it leaves the pending list through its status and not
  // by being deleted.
  EXPECT_EQ(text(QStringLiteral("SELECT status FROM sync_queue WHERE id = ?"), {id}), QStringLiteral("synced"));
}

TEST_P(SyncQueueTest, AFailedDeliveryCountsARetryAndGivesUpWhenPermanentOrAtTheTenth) {
  const struct {
    qint64 retries;
    bool permanent;
    qint64 newRetries;
    const char* status;
  } cases[] = {
      {0, false, 1, "pending"},  // a network error, or a refusal with 401, 408 or 429
      {8, false, 9, "pending"},
      {9, false, 10, "error"},
      {0, true, 1, "error"},  // a refusal such as 422, or a payload that cannot be read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.retries);
    const QString id = append(QStringLiteral("sale"));
    // The new count comes from the argument: the fresh entry holds 0 retries, yet passing 8 gives
    // 9, still pending, and passing 9 gives 10, which ends in error. A permanent failure ends in
    // error at the first attempt but is still counted.
    service().markFailed(id, c.retries, c.permanent);
    EXPECT_EQ(integer(QStringLiteral("SELECT retries FROM sync_queue WHERE id = ?"), {id}), c.newRetries);
    EXPECT_EQ(text(QStringLiteral("SELECT status FROM sync_queue WHERE id = ?"), {id}), QLatin1String(c.status));
    // A failed entry keeps its payload unchanged, so the same text is there for another attempt.
    EXPECT_EQ(text(QStringLiteral("SELECT payload FROM sync_queue WHERE id = ?"), {id}),
              QStringLiteral("{\"ref\":\"s1\",\"total\":1500.0}"));
  }
}

TEST_P(SyncQueueTest, TheDeliveredSaleOrReturnIsMarkedSynced) {
  service().saveSale(test::cashSale(QStringLiteral("s1"), {line(std::nullopt, 1)}));
  // This second sale is never delivered; it shows that marking s1 does not mark every sale.
  service().saveSale(test::cashSale(QStringLiteral("s2"), {line(std::nullopt, 1)}));
  service().saveReturn({.returnId = QStringLiteral("r1"), .ticketNumber = 1, .saleId = QStringLiteral("s1")});
  const QString syncedSales = QStringLiteral("SELECT COUNT(*) FROM sales WHERE synced");
  const QString syncedReturns = QStringLiteral("SELECT COUNT(*) FROM returns WHERE synced");

  // Neither call may mark anything: the first has the id of a real sale but another action, the
  // second has the right action but no reference.
  service().markRecordSynced(QStringLiteral("stock_update"), QStringLiteral("s1"));
  service().markRecordSynced(QStringLiteral("sale"), std::nullopt);
  EXPECT_EQ(integer(syncedSales), 0);
  EXPECT_EQ(integer(syncedReturns), 0);

  service().markRecordSynced(QStringLiteral("sale"), QStringLiteral("s1"));
  service().markRecordSynced(QStringLiteral("return"), QStringLiteral("r1"));
  EXPECT_EQ(text(QStringLiteral("SELECT id FROM sales WHERE synced")), QStringLiteral("s1"));
  EXPECT_EQ(integer(syncedSales), 1);
  EXPECT_EQ(integer(syncedReturns), 1);
}

ZIVORA_ON_BOTH_ENGINES(SyncQueueTest);

class LeaseTest : public test::WritesTest {
 protected:
  std::optional<QString> lease() { return database().getSetting(QStringLiteral("lease:zivora_sync")); }
  // Writes the setting directly, so a test can give a lease any age without waiting for time to
  // pass.
  void setLease(const QString& owner, qint64 expiry) {
    database().saveSetting(QStringLiteral("lease:zivora_sync"), owner + QLatin1Char('|') + QString::number(expiry));
  }
  // The lease is this owner's until 240 s after a moment between `before` and now.
  void expectHeldBy(const QString& owner, qint64 before) {
    // A missing lease becomes an empty string, which fails the comparisons below in place of an
    // access to an empty optional.
    const QString value = lease().value_or(QString());
    // The expiry is what follows the last separator, so an owner may contain one: "Bar|2|500"
    // splits into "Bar|2" and 500.
    const qint64 expiry = value.section(QLatin1Char('|'), -1).toLongLong();
    EXPECT_EQ(value.section(QLatin1Char('|'), 0, -2), owner);
    EXPECT_GE(expiry, before + 240000);
    EXPECT_LE(expiry, QDateTime::currentMSecsSinceEpoch() + 240000);
  }
};

TEST_P(LeaseTest, OneStationAtATimeUntilItsLeaseExpires) {
  const QString a = QStringLiteral("Caisse 1");
  const QString b = QStringLiteral("Caisse 2");
  if (isSqlite()) {
    EXPECT_TRUE(service().tryLease(a));
    EXPECT_TRUE(service().tryLease(b));
    EXPECT_EQ(lease(), std::nullopt) << "a local file is not shared";
    return;
  }
  qint64 now = QDateTime::currentMSecsSinceEpoch();
  EXPECT_TRUE(service().tryLease(a));
  expectHeldBy(a, now);

  // A took it 100 000 ms ago: B is refused and A renews it for 240 s from now.
  now = QDateTime::currentMSecsSinceEpoch();
  setLease(a, now + 140000);
  EXPECT_FALSE(service().tryLease(b));
  // The renewal shows in the expiry: left alone it would stay at 140 000 ms from now, under the
  // 240 000 that expectHeldBy requires.
  EXPECT_TRUE(service().tryLease(a));
  expectHeldBy(a, now);

  // 240 001 ms after A took it, B takes it.
  now = QDateTime::currentMSecsSinceEpoch();
  // The expiry lies 1 ms in the past, the smallest step beyond the limit.
  setLease(a, now - 1);
  EXPECT_TRUE(service().tryLease(b));
  expectHeldBy(b, now);
  // Having held the lease before gives no priority: A is now refused like any other station.
  EXPECT_FALSE(service().tryLease(a));
}

ZIVORA_ON_BOTH_ENGINES(LeaseTest);

// A local file is not shared, so these cases exist on PostgreSQL only.
class PostgresLeaseTest : public LeaseTest {};

TEST_P(PostgresLeaseTest, AStationNameIsComparedAsTextNeverAsAPattern) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  setLease(QStringLiteral("Caisse 1"), now + 200000);
  // Each name would pass for the owner under a looser comparison: the percent sign and underscore
  // as LIKE wildcards, "caisse 1" if case were ignored, "Caisse" as a prefix, and "Caisse 1|" if
  // the separator were taken into the name. The lease has 200 s left, so expiry cannot explain a
  // grant.
  for (const char* other : {"Caisse%", "Caisse_1", "%", "Caisse 1|", "caisse 1", "Caisse"}) {
    EXPECT_FALSE(service().tryLease(QLatin1String(other))) << other;
  }
  EXPECT_TRUE(service().tryLease(QStringLiteral("Caisse 1")));

  // A name holding the separator still recognises its own lease.
  setLease(QStringLiteral("Bar|2"), now + 200000);
  // "Bar" is what a split at the first separator would wrongly take for the owner.
  EXPECT_FALSE(service().tryLease(QStringLiteral("Bar")));
  EXPECT_TRUE(service().tryLease(QStringLiteral("Bar|2")));
  // The time read at the start still serves as the lower bound, since the renewal came later. The
  // 200 s written above would not reach it, so the lease must have been extended.
  expectHeldBy(QStringLiteral("Bar|2"), now);
}

TEST_P(PostgresLeaseTest, AFailingLeaseQueryLetsTheTillProceed) {
  // The owner part is well formed, but a word stands where the expiry number belongs, so the query
  // fails on reading it. Caisse 2 is let through all the same, and the failure is logged once with
  // the offending word.
  database().saveSetting(QStringLiteral("lease:zivora_sync"), QStringLiteral("Caisse 1|bientot"));
  test::LogCapture log;
  EXPECT_TRUE(service().tryLease(QStringLiteral("Caisse 2")));
  const QStringList lines = log.linesStartingWith(QStringLiteral("[DB] Lease zivora_sync: "));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.front().contains(QStringLiteral("bientot"))) << lines.front().toStdString();

  // A till whose database is not open yet proceeds too.
  DatabaseService closed(store());
  // The same capture is still running, so the line this call logs is counted below by its own
  // message.
  EXPECT_TRUE(closed.tryLease(QStringLiteral("Caisse 3")));
  EXPECT_EQ(log.count(QStringLiteral("[DB] Lease zivora_sync: Database not initialized")), 1);
}

// The usual macro would also run these cases on SQLite, where every station is granted the lease
// and the refusals expected above could not occur.
INSTANTIATE_TEST_SUITE_P(Engines, PostgresLeaseTest, ::testing::Values(testing::Engine::Postgres), testing::engineName);

}  // namespace
}  // namespace zivora
