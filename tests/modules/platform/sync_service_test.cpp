// The synchronisation against a fake platform on loopback, on both engines: the queue pass and its retry rules, the
// payload forms, one run at a time with nothing of it outliving it, and the catalogue download, bounded, and its import
// into products and variants.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QScopeGuard>

#include "catalogue_products.h"
#include "core/database/app_database.h"
#include "core/database/db_config.h"
#include "core/database/result_row.h"
#include "core/database/schema/tables/products_table.h"
#include "core/database/table_statements.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/platform/controllers/catalogue_import.h"
#include "modules/platform/controllers/sync_payload_reader.h"
#include "modules/platform/controllers/sync_service.h"
#include "platform_client/platform_till.h"
#include "platform_client/platform_waits.h"
#include "support/event_loop_gaps.h"
#include "support/log_capture.h"
#include "support/widget_helpers.h"
#include "widgets/sync_indicator.h"

namespace zivora::test {
namespace {

using app::SyncService;

// Gives the one-line JSON text that the tests store as an entry's payload; the object can be
// written as a braced list at the call.
QString compact(const QJsonObject& object) { return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)); }

// The quantity is a double so that a test can give zero, negative or fractional amounts, and
// variant_id is present but null, as for a product sold without a variant.
QJsonObject saleLine(const char* product, double quantity) {
  return QJsonObject({{"product_id", product}, {"variant_id", QJsonValue::Null}, {"quantity", quantity}});
}

class SyncServiceTest : public PlatformTill {
 protected:
  // The base comes first because the service is built from its api, database and store. A fatal
  // failure there only leaves the base's own SetUp, so without the check these pointers would be
  // dereferenced unset.
  void SetUp() override {
    PlatformTill::SetUp();
    if (HasFatalFailure()) return;
    sync = std::make_unique<SyncService>(*api, *database, *store, quick());
  }
  // Starts without waiting for others to join them.
  static app::SyncTiming quick() {
    using namespace std::chrono_literals;
    // Only the quiet delay is named, so every other timing keeps its default, the run limit and
    // the batch size included.
    return {.quiet = 1ms};
  }
  void TearDown() override {
    // The service is built on the base's api, database and store, so it is destroyed before the
    // base's own teardown begins.
    sync.reset();
    PlatformTill::TearDown();
  }

  // Writes the row straight into the queue without going through the service. The insert names
  // neither status nor retries, and tests that read the row untouched expect "pending 0".
  void enqueueEntry(const QString& id, const QString& action, const QString& payload, qint64 retries = 0) {
    const std::shared_ptr<AppDatabase> db = database->db();
    sql::insert(*db, db->syncQueue(),
                SyncQueueCompanion::insert({.id = id, .action = action, .payload = payload,
                                            .createdAt = QDateTime::currentDateTimeUtc()}));
    // Only a count other than zero needs this second statement, since a fresh row already starts
    // at zero.
    if (retries) db->executor().execute(QStringLiteral("UPDATE sync_queue SET retries = ? WHERE id = ?"), {retries, id});
  }
  // "<status> <retries>" of that entry.
  QString entry(const QString& id) const {
    // Stays empty when no row has that id, so a missing entry fails its comparison and shows as an
    // empty string.
    QString found;
    const std::vector<SqlValue> params{id};
    database->db()->executor().run(QStringLiteral("SELECT status, retries FROM sync_queue WHERE id = ?"), params,
                                   [&](const ResultRow& row) { found = row.text(0) + QLatin1Char(' ') + QString::number(row.integer(1)); });
    return found;
  }
  // Makes every `event` ("INSERT" or "UPDATE") of the row with that id in `table` fail with "refused".
  void refuse(const QString& table, const QString& event, const QString& id) const {
    // The trigger is named after the table alone, so a database takes one refusal per table: a
    // second call for the same table, even for the other event, would clash with the existing
    // name.
    SqlExecutor& sql = database->db()->executor();
    const QString trigger = QStringLiteral("refuse_") + table;
    if (sql.dialect() == SqlDialect::Postgres) {
      // PostgreSQL wants the trigger's body in a function of its own. RETURN NEW lets every other
      // row through; a BEFORE trigger that returned null would drop the row silently. The id is
      // pasted into the SQL text, so it must not contain a quote.
      sql.execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF NEW.id = '%2' THEN "
                                 "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                      .arg(trigger, id));
      sql.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                      .arg(trigger, event, table));
    } else {
      // SQLite holds the condition and the body in the trigger itself. ABORT undoes only the
      // failing statement and leaves the transaction open, while the exception on PostgreSQL
      // spoils the whole transaction: code that goes on after the error is met by both behaviours.
      sql.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN NEW.id = '%4' BEGIN "
                                 "SELECT RAISE(ABORT, 'refused'); END")
                      .arg(trigger, event, table, id));
    }
  }
  // Runs once to its end.
  void run() {
    // The end of a run is known only by its callback. A failed assertion here leaves this helper
    // and not the test that called it, so the checks after a run that never ended are still made.
    bool over = false;
    sync->syncAll([&] { over = true; });
    ASSERT_TRUE(waitUntil([&] { return over; }));
  }
  // Requests add up over a whole test. A caller that wants those of one run notes the size of the
  // list before it and passes that as `from`.
  QStringList paths(qsizetype from = 0) const {
    QStringList lines;
    for (qsizetype i = from; i < platform.requests().size(); ++i) lines << QString::fromStdString(platform.requests()[i].path);
    return lines;
  }

  // Has the quick timing. A test that needs a limit, a period or batches builds its own service
  // beside this one and leaves this one idle.
  std::unique_ptr<SyncService> sync;
};

TEST_P(SyncServiceTest, WithoutALinkTheRunStopsAfterTryingTheStoredOne) {
  LogCapture log;
  run();
  // The whole list is compared, so one more [SYNC] line, or these two in the other order, fails
  // the test.
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[SYNC]")),
            QStringList({"[SYNC] API not configured, trying loadConfig...", "[SYNC] Still not configured after loadConfig, abort."}));
  EXPECT_FALSE(sync->state().online);
  EXPECT_TRUE(platform.requests().isEmpty());

  // The same service goes on from here, now with a link: the second run gets as far as the account
  // check, which the platform refuses with a 500.
  link(QStringLiteral("T"));
  enqueueEntry(QStringLiteral("e1"), QStringLiteral("sale"), compact({{"ref", "S1"}, {"items", QJsonArray{saleLine("p1", 1)}}}));
  platform.enqueue(FakeAnswer::json(500, QJsonObject{}));
  run();
  EXPECT_FALSE(sync->state().online) << "a refused account check sends nothing";
  EXPECT_EQ(paths(), QStringList({"/api/v2/me"}));
  // The retry count stays at 0 because the sale itself was never tried; a platform that is down
  // must not use up an entry's tries.
  EXPECT_EQ(entry(QStringLiteral("e1")), QStringLiteral("pending 0"));
}

// Each case is one run over a queue holding a single entry. The requests sent, the entry's final
// row and the pending count are checked against what the case says.
TEST_P(SyncServiceTest, EachEntryMeetsItsRetryRule) {
  link(QStringLiteral("T"));
  // The line for p2 has quantity 0, so a sale that is sent shows whether unsold lines are left
  // out.
  const QString sale = compact({{"ref", "S1"}, {"items", QJsonArray{saleLine("p1", 2), saleLine("p2", 0)}}, {"total", 300.0}});
  struct Case {
    const char* name;
    QString action;
    QString payload;
    qint64 retries;
    std::optional<FakeAnswer> answer;  // none: no request is expected
    QString outcome;
  };
  // A 503 or 429 adds one try and keeps the entry pending: 0 becomes "pending 1", while 9 becomes
  // "error 10" because the tenth try is the last. A refusal, or an entry that cannot be turned
  // into a request, goes to error at once with its count raised to 1. A sale whose quantities are
  // 0 and -1 has nothing to send and counts as settled, "synced 0".
  const Case cases[] = {
      {"refused with 422", "sale", sale, 0, FakeAnswer::json(422, QJsonObject{{"message", "invalid"}}), "error 1"},
      {"unavailable", "sale", sale, 0, FakeAnswer::json(503, QJsonObject{}), "pending 1"},
      {"unavailable a tenth time", "sale", sale, 9, FakeAnswer::json(503, QJsonObject{}), "error 10"},
      {"throttled", "sale", sale, 0, FakeAnswer::json(429, QJsonObject{}), "pending 1"},
      {"delivered", "sale", sale, 0, FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}), "synced 0"},
      {"legacy text form", "sale", "{ref: S1, items: [{product_id: p1, variant_id: null, quantity: 2}], total: 300}", 0,
       FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}), "synced 0"},
      {"nothing sold", "sale", compact({{"ref", "S2"}, {"items", QJsonArray{saleLine("p1", 0), saleLine("p2", -1)}}}), 0,
       std::nullopt, "synced 0"},
      {"return without items", "return", compact({{"return_id", "R1"}, {"items", QJsonArray{}}}), 0, std::nullopt, "error 1"},
      {"unreadable", "sale", "<<<", 0, std::nullopt, "error 1"},
      {"unknown action", "refund", sale, 0, std::nullopt, "error 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the id "e" again, and an entry left pending by the case before would be sent
    // in this run too.
    database->db()->executor().execute(QStringLiteral("DELETE FROM sync_queue"));
    enqueueEntry(QStringLiteral("e"), c.action, c.payload, c.retries);
    const qsizetype before = platform.requests().size();
    platform.enqueue(accountAnswer());
    // Queued only when the entry is expected to be sent; otherwise this answer would go to the
    // next request, one for the catalogue.
    if (c.answer) platform.enqueue(*c.answer);
    run();
    EXPECT_EQ(entry(QStringLiteral("e")), c.outcome);
    const QStringList sent = paths(before);
    ASSERT_FALSE(sent.isEmpty());
    // The first request is the account check, so the second tells whether the entry was sent: it
    // is the sale when the case has an answer, and something else or nothing when it has none.
    EXPECT_EQ(sent.size() > 1 && sent[1] == QLatin1String("/api/v2/manage/pos/sales"), c.answer.has_value());
    if (c.answer) {
      // Index `before` is the account check and the one after it the sale. The key is the sale's
      // own ref, which the text form must yield just as the JSON form does.
      const RecordedRequest& request = platform.requests()[before + 1];
      EXPECT_EQ(request.header("Idempotency-Key"), "S1");
      EXPECT_EQ(request.json().value(QStringLiteral("lines")).toArray().size(), 1) << "only the lines sold go";
    }
    // An entry left pending holds the catalogue back; otherwise the categories come in.
    EXPECT_EQ(sent.contains(QStringLiteral("/api/v2/categories")), !c.outcome.startsWith(QLatin1String("pending")));
    // A failure that is not a refusal keeps its place in the count, even at the last try.
    const bool retried = c.answer && (c.answer->status == 503 || c.answer->status == 429);
    // The tenth failed try shows the difference: its row reads "error 10", yet the state still
    // counts 1 pending. The 422 and the entries never sent leave 0.
    EXPECT_EQ(sync->state().pending, retried ? 1 : 0);
  }
}

// Both calls are made before the event loop turns, within the quiet delay, so the second joins the
// first. Each caller is still told of the end, hence two callbacks for one account check.
TEST_P(SyncServiceTest, OverlappingStartsMakeOneRun) {
  link(QStringLiteral("T"));
  platform.enqueue(accountAnswer());
  int ended = 0;
  sync->syncAll([&] { ++ended; });
  sync->syncAll([&] { ++ended; });
  ASSERT_TRUE(waitUntil([&] { return ended == 2; }));
  int checks = 0;
  for (const RecordedRequest& request : platform.requests()) checks += request.path == "/api/v2/me" ? 1 : 0;
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(sync->state().online);
  EXPECT_FALSE(sync->state().running);
}

// The first run is held at its account check while three more starts come in. They share one
// following run, so there are two checks in all and not four.
TEST_P(SyncServiceTest, StartsDuringARunMakeOneMoreRunAfterIt) {
  link(QStringLiteral("T"));
  // The request is received but left without an answer until answerHeld, which keeps the run in
  // progress for as long as the test needs.
  platform.enqueue(FakeAnswer::silent());
  QStringList ended;
  sync->syncAll([&] { ended << QStringLiteral("first"); });
  ASSERT_TRUE(platform.waitForRequests(1));
  ASSERT_TRUE(sync->state().running);
  // A sale written now may come after the running pass read the queue: it needs a run of its own.
  for (int i = 0; i < 3; ++i) sync->syncAll([&, i] { ended << QStringLiteral("later %1").arg(i); });
  // The second run's answer is queued before the first run is released, because that second run
  // may start as soon as the first ends.
  platform.enqueue(accountAnswer());
  platform.answerHeld(accountAnswer());
  // Four callbacks alone would not do: the state must also have left `running` before the test
  // ends.
  ASSERT_TRUE(waitUntil([&] { return ended.size() == 4 && !sync->state().running; }));
  // The first caller is told at the end of its own run, and the later ones after the second run,
  // in the order they asked.
  EXPECT_EQ(ended, QStringList({"first", "later 0", "later 1", "later 2"}));
  EXPECT_EQ(paths().count(QStringLiteral("/api/v2/me")), 2);
}

// The fraction is cut towards zero: 1.5 gives 1, 2.5 gives 2, and -0.25 gives 0 where rounding
// down would give -1. The entry still ends as synced, and the log line is what remains of the
// difference.
TEST_P(SyncServiceTest, FractionalQuantitiesAreSentTruncatedAndLogged) {
  link(QStringLiteral("T"));
  struct Case {
    const char* action;
    QJsonObject payload;
    QString line;
  };
  // The log names a sale by its ref and a return by its return_id, but a stock change by the id of
  // its queue entry, here "e", and not by its movement_id.
  const Case cases[] = {
      {"sale", {{"ref", "S1"}, {"items", QJsonArray{saleLine("p1", 1.5), saleLine("p2", 2)}}},
       "[SYNC] sale S1: quantity 1.5 truncated to 1"},
      {"return", {{"return_id", "R1"}, {"items", QJsonArray{saleLine("p1", 2.5)}}},
       "[SYNC] return R1: quantity 2.5 truncated to 2"},
      {"stock_update", {{"product_id", "p1"}, {"delta", -0.25}, {"movement_id", "m1"}},
       "[SYNC] stock change e: quantity -0.25 truncated to 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    database->db()->executor().execute(QStringLiteral("DELETE FROM sync_queue"));
    enqueueEntry(QStringLiteral("e"), QString::fromLatin1(c.action), compact(c.payload));
    const qsizetype before = platform.requests().size();
    platform.enqueue(accountAnswer());
    // For the stock change, which sends nothing, this answer is left for whatever request comes
    // next.
    platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}));
    LogCapture log;
    run();
    EXPECT_EQ(log.count(c.line), 1) << log.lines().join('\n').toStdString();
    // The call goes as it is (a stock change truncated to nothing sends no movement).
    EXPECT_EQ(paths(before).size() > 1 && paths(before)[1] != QLatin1String("/api/v2/categories"),
              QLatin1String(c.action) != QLatin1String("stock_update"));
    EXPECT_EQ(entry(QStringLiteral("e")), QStringLiteral("synced 0"));
  }
}

// Seven entries in batches of three make e0 to e2, e3 to e5, and e6 alone at the end of the pass.
// The middle batch holds e4, whose update is refused.
TEST_P(SyncServiceTest, StatusesAreWrittenByBatchesAndABatchThatFailsLeavesItsEntriesPending) {
  using namespace std::chrono_literals;
  link(QStringLiteral("T"));
  // Writing e4's status fails: its whole batch stays as it was, the other batches are written.
  refuse(QStringLiteral("sync_queue"), QStringLiteral("UPDATE"), QStringLiteral("e4"));
  // With a delay of an hour no batch is written because of time: only a full batch or the end of
  // the pass writes one, which makes the grouping predictable.
  SyncService batched(*api, *database, *store, {.quiet = 1ms, .statusBatch = 3, .statusDelay = 1h});
  for (int i = 0; i < 7; ++i) {
    enqueueEntry(QStringLiteral("e%1").arg(i), QStringLiteral("sale"),
                 compact({{"ref", QStringLiteral("S%1").arg(i)}, {"items", QJsonArray{saleLine("p1", 1)}}}));
  }
  platform.enqueue(accountAnswer());
  for (int i = 0; i < 7; ++i) {
    // The first sale is refused so that a written batch carries an error beside its deliveries,
    // and the count of errors can be checked as well.
    platform.enqueue(i == 0 ? FakeAnswer::json(422, QJsonObject{})
                            : FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}));
  }
  LogCapture log;
  bool over = false;
  batched.syncAll([&] { over = true; });
  ASSERT_TRUE(waitUntil([&] { return over; }));
  QStringList outcomes;
  for (int i = 0; i < 7; ++i) outcomes << entry(QStringLiteral("e%1").arg(i));
  // e3 and e5 share e4's fate although the platform accepted all three: a batch is written whole
  // or not at all. e6 comes after the failure and is still written, so one failed batch does not
  // end the writing.
  EXPECT_EQ(outcomes, QStringList({"error 1", "synced 0", "synced 0", "pending 0", "pending 0", "pending 0", "synced 0"}));
  // One line for the whole batch, with its size, and not one line for each entry.
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[SYNC] 3 statuses not written: ")).size(), 1);
  // The count follows what was written: the entries of the failed batch are still to be settled.
  EXPECT_EQ(batched.state().pending, 3);
  EXPECT_EQ(batched.state().inError, 1);
}

// Starts from 4 tries so that the count can be followed: the refusal makes it "error 5", and after
// the button the delivered entry reads "synced 0", so queueing again also sets the tries back to
// zero.
TEST_P(SyncServiceTest, TheIndicatorShowsTheEntriesInErrorAndQueuesThemAgain) {
  link(QStringLiteral("T"));
  enqueueEntry(QStringLiteral("e1"), QStringLiteral("sale"),
               compact({{"ref", "S1"}, {"items", QJsonArray{saleLine("p1", 1)}}}), 4);
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::json(422, QJsonObject{{"message", "invalid"}}));
  // The indicator's texts go through the translations; they are gone after the window.
  ServiceContainer::instance().putPermanent<TranslationService>([this] { return std::make_unique<TranslationService>(*store); });
  // Locals are destroyed in reverse order, so the window goes before the container is cleared.
  // Clearing also drops the factory, which captures this fixture and must not outlive it.
  const auto forget = qScopeGuard([] { ServiceContainer::instance().clear(); });
  QWidget window;
  // The window is the parent and deletes the indicator, so the pointer is not freed here.
  auto* indicator = new SyncIndicator(&window);
  indicator->follow(*sync);
  showActive(window);
  run();
  EXPECT_EQ(indicator->errorText(), QStringLiteral("1 en erreur"));
  // The outcome speaks of the run and not of its entries: a pass that ends normally is Done even
  // when an entry went to error.
  EXPECT_EQ(sync->state().last, SyncState::Outcome::Done);
  EXPECT_EQ(entry(QStringLiteral("e1")), QStringLiteral("error 5"));

  // Both answers must be ready before the button is pressed, since the press itself starts the
  // run.
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}));
  const qsizetype before = platform.requests().size();
  tap(button<QPushButton>(window, QStringLiteral("Renvoyer")));
  // The press gives no callback to wait for, and `running` may still be false just after it.
  // Waiting for the categories request as well proves that the run took place and got past the
  // queue.
  ASSERT_TRUE(waitUntil([&] { return paths(before).contains(QStringLiteral("/api/v2/categories")) && !sync->state().running; }));
  EXPECT_EQ(entry(QStringLiteral("e1")), QStringLiteral("synced 0"));
  EXPECT_EQ(indicator->errorText(), QString());
  EXPECT_EQ(indicator->text(), QStringLiteral("Synchronisé"));
}

// No syncAll is called here: onInit alone sets the timed runs going, the first after 20 ms and the
// next ones 300 ms apart.
TEST_P(SyncServiceTest, RunsAfterItsFirstDelayThenAtEachPeriod) {
  using namespace std::chrono_literals;
  link(QStringLiteral("T"));
  // One answer more than the two checks waited for, in case a third period begins before the
  // service is closed.
  for (int i = 0; i < 3; ++i) platform.enqueue(accountAnswer());
  SyncService timed(*api, *database, *store, {.first = 20ms, .every = 300ms, .leaseRenewal = 60s, .quiet = 1ms});
  timed.onInit();
  const auto checks = [&] {
    int count = 0;
    for (const RecordedRequest& request : platform.requests()) count += request.path == "/api/v2/me" ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(waitUntil([&] { return checks() == 1; }));
  // Waits for the second run to end too, so that onClose does not come in the middle of it.
  ASSERT_TRUE(waitUntil([&] { return checks() == 2 && !timed.state().running; }));
  timed.onClose();
}

// The three entries go through the phases in turn without being reset, so each phase starts from
// the counts the one before it left.
TEST_P(SyncServiceTest, NothingCountsAsDeliveredUntilThePlatformItselfAnswersThenEachEntryGoesOnce) {
  link(QStringLiteral("T"));
  for (int i = 0; i < 3; ++i) {
    enqueueEntry(QStringLiteral("e%1").arg(i), QStringLiteral("sale"),
                 compact({{"ref", QStringLiteral("S%1").arg(i)}, {"items", QJsonArray{saleLine("p1", 1)}}}));
  }
  // A status of 200 with a page of HTML: the status alone must not pass for the platform's
  // agreement, or the sale would be marked as sent and lost.
  const FakeAnswer portal = FakeAnswer::text(200, "<html><body>Portail Wi-Fi : acceptez les conditions</body></html>", "text/html");
  // The redirect points back at the fake platform, so a client that followed it would leave a
  // request for /portal in the record.
  const FakeAnswer toPortal = FakeAnswer::redirect((platform.address() + QStringLiteral("/portal")).toUtf8(), 302);
  struct Phase {
    const char* what;
    QList<FakeAnswer> answers;
    QString outcome;  // of every entry
  };
  // In the first two phases the account check fails, so no sale is tried and the counts stay at 0.
  // In the last one the check passes, then e0 gets the portal's page, e1 the redirect and e2 a 200
  // whose JSON is an array: three failures of different kinds, each adding one try.
  const Phase phases[] = {
      // The account check's GET closed twice: the platform is out of reach.
      {"outage", {FakeAnswer::close(), FakeAnswer::close()}, "pending 0"},
      {"portal answering everything", {portal}, "pending 0"},
      {"portal answering the sales", {accountAnswer(), portal, toPortal, FakeAnswer::json(200, QJsonArray{})}, "pending 1"},
  };
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.what);
    for (const FakeAnswer& answer : phase.answers) platform.enqueue(answer);
    run();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entry(QStringLiteral("e%1").arg(i)), phase.outcome) << i;
    // After the runs stopped at the account check the state still says 0, though three entries
    // wait in the table; it says 3 once a pass has tried them.
    EXPECT_EQ(sync->state().pending, phase.outcome == QLatin1String("pending 1") ? 3 : 0);
  }
  EXPECT_FALSE(paths().contains(QStringLiteral("/portal"))) << "a sale redirected is never followed as a GET";

  const qsizetype back = platform.requests().size();
  platform.enqueue(accountAnswer());
  for (int i = 0; i < 3; ++i) platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}));
  run();
  // Counts by key and not by request, so an entry sent twice shows as 2 and one never sent is
  // absent from the map.
  QMap<std::string, int> sent;
  for (qsizetype i = back; i < platform.requests().size(); ++i) {
    if (platform.requests()[i].path == "/api/v2/manage/pos/sales") ++sent[platform.requests()[i].header("Idempotency-Key")];
  }
  EXPECT_EQ(sent, (QMap<std::string, int>{{"S0", 1}, {"S1", 1}, {"S2", 1}}));
  // The 1 is the failed try from the portal phase: a delivery neither adds to the count nor clears
  // it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(entry(QStringLiteral("e%1").arg(i)), QStringLiteral("synced 1")) << i;
}

// The run is held at its sale until the limit of 3 s passes. The same service must then report the
// failure, ignore the late answer and still be able to run again.
TEST_P(SyncServiceTest, ARunPastItsLimitEndsFailedAndTheNextRunGoesOn) {
  using namespace std::chrono_literals;
  link(QStringLiteral("T"));
  enqueueEntry(QStringLiteral("e1"), QStringLiteral("sale"), compact({{"ref", "S1"}, {"items", QJsonArray{saleLine("p1", 1)}}}));
  ServiceContainer::instance().putPermanent<TranslationService>([this] { return std::make_unique<TranslationService>(*store); });
  const auto forget = qScopeGuard([] { ServiceContainer::instance().clear(); });
  SyncService bounded(*api, *database, *store, {.quiet = 1ms, .passLimit = 3s});
  QWidget window;
  auto* indicator = new SyncIndicator(&window);
  indicator->follow(bounded);
  showActive(window);

  // The sale's answer never comes within the run's limit.
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::silent());
  bool over = false;
  bounded.syncAll([&] { over = true; });
  // The second request is the sale, so the limit is known to strike while an entry is on its way
  // and not during the account check.
  ASSERT_TRUE(platform.waitForRequests(2));
  ASSERT_TRUE(waitUntil([&] { return over; }));
  EXPECT_EQ(bounded.state().last, SyncState::Outcome::Failed);
  EXPECT_FALSE(bounded.state().running);
  EXPECT_TRUE(indicator->toolTip().endsWith(QStringLiteral("échec"))) << indicator->toolTip().toStdString();
  // Its late answer reaches nothing: the entry waits for a run of its own.
  platform.answerHeld(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}));
  // Handles the events that are waiting, for 200 ms at most, so that a late answer still able to
  // reach the service would do so before the entry is read.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  // A sale cut off by the limit does not count as a failed try, and the late 201 does not mark it
  // as synced.
  EXPECT_EQ(entry(QStringLiteral("e1")), QStringLiteral("pending 0"));

  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}));
  over = false;
  bounded.syncAll([&] { over = true; });
  ASSERT_TRUE(waitUntil([&] { return over; }));
  EXPECT_EQ(bounded.state().last, SyncState::Outcome::Done);
  EXPECT_EQ(entry(QStringLiteral("e1")), QStringLiteral("synced 0"));
}

TEST_P(SyncServiceTest, ARunStoppedAtItsLimitStopsItsCatalogueDownload) {
  using namespace std::chrono_literals;
  link(QStringLiteral("T"));
  SyncService bounded(*api, *database, *store, {.quiet = 1ms, .passLimit = 3s});
  // A page of the catalogue, and another after it.
  const auto page = [](int last) {
    return FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{QJsonObject{{"id", "p1"}, {"name", "Flan"}}}},
                                             {"meta", QJsonObject{{"current_page", 1}, {"last_page", last}}}});
  };
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // categories
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // subcategories
  platform.enqueue(FakeAnswer::silent());                   // the first page does not come within the limit
  bool over = false;
  bounded.syncAll([&] { over = true; });
  // The four requests are the account check, the categories, the subcategories and the first page,
  // so the limit falls during the download itself.
  ASSERT_TRUE(platform.waitForRequests(4));
  ASSERT_TRUE(waitUntil([&] { return over; }));
  EXPECT_EQ(bounded.state().last, SyncState::Outcome::Failed);
  // The fake no longer holds a request open, which means that the client closed it; otherwise an
  // abandoned download would go on beside the next run.
  EXPECT_TRUE(waitUntil([&] { return platform.heldOpen() == 0; })) << "the page asked for is given up with the run";

  // Its page, were it to arrive, asks for no page after it; the next run downloads the catalogue alone.
  platform.answerHeld(page(2));
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));
  platform.enqueue(page(1));
  over = false;
  bounded.syncAll([&] { over = true; });
  ASSERT_TRUE(waitUntil([&] { return over; }));
  EXPECT_EQ(bounded.state().last, SyncState::Outcome::Done);
  // Four requests for each run. A ninth would mean that the stopped download had gone on to its
  // second page.
  ASSERT_EQ(platform.requests().size(), 8) << paths().join(u' ').toStdString();
  // The second run makes the same four calls in the same order, so it starts the catalogue again
  // from its beginning.
  EXPECT_EQ(paths(4), paths().mid(0, 4));
  EXPECT_EQ(platform.requests().back().query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
  EXPECT_TRUE(database->getProduct(QStringLiteral("p1")).has_value());
}

TEST_P(SyncServiceTest, ACatalogueDownloadEndsOnceItsPagesTogetherGrowTooLarge) {
  // A small bound, so that a few pages reach it.
  constexpr qint64 limit = 4 * 1024 * 1024;
  // The bound belongs to the ApiService, so this test needs one of its own, configured directly
  // with the address and token, and a service built on it.
  ApiService bounded(*database, {}, {}, limit);
  bounded.configure(platform.address(), QStringLiteral("T"));
  SyncService limited(bounded, *database, *store, quick());
  // A product already in the shop, whose row must come through the failed import unchanged.
  database->createProduct(ProductsCompanion::insert({.id = QStringLiteral("p-kept"),
                                                     .type = QStringLiteral("simple"),
                                                     .name = QStringLiteral("Gardé"),
                                                     .slug = QStringLiteral("garde"),
                                                     .price = 150.0,
                                                     .isVariable = false,
                                                     .stock = 3,
                                                     .warehouseStock = 3}));
  const auto storedProducts = [&] {
    QStringList rows;
    database->db()->executor().run(QStringLiteral("SELECT id, name, price, stock FROM products ORDER BY id"), {},
                                   [&](const ResultRow& row) {
                                     rows << QStringLiteral("%1 %2 %3 %4").arg(row.text(0), row.text(1)).arg(row.real(2)).arg(row.integer(3));
                                   });
    return rows;
  };
  const QStringList before = storedProducts();
  // Pages of a megabyte that always announce one more.
  const QByteArray page = R"({"data": [{"id": "p-big", "name": "Grand", "price": 100}], "meta": {"current_page": 1,)"
                          R"( "last_page": 2}, "padding": ")" + QByteArray(1024 * 1024, 'x') + R"("})";
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // categories
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // subcategories
  // Answers what comes once the three queued answers are used up, so the number of pages is
  // decided by the client alone.
  platform.answerAlways(FakeAnswer::text(200, page, "application/json"));
  LogCapture log;
  bool over = false;
  limited.syncAll([&] { over = true; });
  ASSERT_TRUE(waitUntil([&] { return over; }));
  const QStringList failures = log.linesStartingWith(QStringLiteral("[SYNC] syncProductsFromWeb error: "));
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].endsWith(
      QStringLiteral("Catalogue de la plateforme trop volumineux (plus de 4 Mo) : lecture arrêtée.")))
      << failures[0].toStdString();
  // The page that passes the bound is the last one asked.
  EXPECT_EQ(platform.requests().size(), 3 + limit / page.size() + 1);
  EXPECT_EQ(storedProducts(), before);
}

// Checks that the event loop keeps turning while two pages of 24 MB are downloaded, read and
// imported, and that the import still completes.
TEST_P(SyncServiceTest, TheWindowAnswersWhileARunImportsPagesOfTensOfMegabytes) {
  using namespace std::chrono_literals;
  link(QStringLiteral("T"));
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // categories
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // subcategories
  // Two pages of 24 MB stay within the program's own bound.
  platform.enqueue(largeShopPage(24 * 1024 * 1024, 1, 2));
  platform.enqueue(largeShopPage(24 * 1024 * 1024, 2, 2));
  // Made before the run starts so that its measure covers the whole of it.
  const EventLoopGaps gaps;
  bool over = false;
  sync->syncAll([&] { over = true; });
  ASSERT_TRUE(waitUntil([&] { return over; }, 180s));

  EXPECT_EQ(sync->state().last, SyncState::Outcome::Done);
  // The account check, the categories, the subcategories and the two pages.
  EXPECT_EQ(platform.requests().size(), 5) << paths().join(u' ').toStdString();
  const std::optional<Product> imported = database->getProduct(QStringLiteral("p-big"));
  ASSERT_TRUE(imported.has_value());
  EXPECT_EQ(imported->name, QStringLiteral("Coffret gourmand"));
  EXPECT_TRUE(answeredThroughout(gaps));
}

TEST_P(SyncServiceTest, TheImportRefusesPricesAndStocksTheShopCouldNotStore) {
  link(QStringLiteral("T"));
  // Each product has one bad value. JSON has no literal for infinity or NaN, so these come as
  // strings, which a conversion to a number may accept. In the last one only the variant's price
  // is bad, and it must refuse the whole product.
  const char* refused[] = {
      R"({"id": "p-neg", "name": "A", "price": -250})",
      R"({"id": "p-inf", "name": "B", "price": "inf"})",
      R"({"id": "p-nan", "name": "C", "promo_price": "nan"})",
      R"({"id": "p-stock", "name": "D", "price": 100, "stock": -7})",
      R"({"id": "p-var", "name": "E", "type": "variable", "variants": [{"id": "v1", "options": {"Taille": "M"}, "price": -1}]})",
  };
  for (const char* product : refused) {
    SCOPED_TRACE(product);
    platform.enqueue(accountAnswer());
    platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // categories
    platform.enqueue(FakeAnswer::json(200, QJsonObject{}));  // subcategories
    // Written as raw text, without page metadata, so the download ends with this page.
    platform.enqueue(FakeAnswer::text(200, QByteArray(R"({"data": [)") + product + "]}", "application/json"));
    LogCapture log;
    run();
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[SYNC] syncProductsFromWeb error: ")).size(), 1);
    // Starts at -1 so that a query that returned no row cannot pass for a count of 0.
    qint64 stored = -1;
    // A variant is also stored as a product row under its own id, so v1 is looked for beside its
    // parent.
    database->db()->executor().run(QStringLiteral("SELECT COUNT(*) FROM products WHERE id LIKE 'p-%' OR id = 'v1'"), {},
                                   [&](const ResultRow& row) { stored = row.integer(0); });
    EXPECT_EQ(stored, 0);
  }
}

TEST(SyncPayloadReaderTest, ThePlainFormIsReadAndAnythingElseIsEmpty) {
  // In the plain form a bare word becomes a string, while numbers, true and null keep their types.
  // The quote inside a"b belongs to the word and does not open a string.
  EXPECT_EQ(app::SyncPayloadReader::parse(QStringLiteral("{ref: S1, n: -2.5, ok: true, v: null, items: [{name: a\"b}]}")),
            QJsonObject({{"ref", "S1"}, {"n", -2.5}, {"ok", true}, {"v", QJsonValue::Null},
                         {"items", QJsonArray{QJsonObject({{"name", "a\"b"}})}}}));
  // Ordinary JSON goes through the same function, quoted keys and spaces included.
  EXPECT_EQ(app::SyncPayloadReader::parse(QStringLiteral("{\"ref\": \"S 1\"}")), QJsonObject({{"ref", "S 1"}}));
  // An array, a bare word, a key without a value and an empty text all give an empty object and no
  // exception; the queue pass turns such an entry into an error without sending anything.
  for (const char* unreadable : {"[1, 2]", "plain", "{a: }", ""}) {
    EXPECT_TRUE(app::SyncPayloadReader::parse(QString::fromUtf8(unreadable)).isEmpty()) << unreadable;
  }
}

// Each variant is written twice: as a child row in products, whose parent_id is the product, and
// as a row in product_variants.
TEST_P(SyncServiceTest, AProductWithVariantsBecomesOneProductThreeChildrenAndThreeVariants) {
  LocalProduct robe;
  robe.id = QStringLiteral("p1");
  robe.name = QStringLiteral("Robe");
  robe.slug = QStringLiteral("robe");
  robe.price = 3000.0;
  robe.image = QStringLiteral("/img/robe.png");
  robe.category = QStringLiteral("c1");
  robe.isVariable = true;
  // The product's own stock of 9 differs from the variants' sum of 6 on purpose, as does its
  // warehouse stock of 1, so the result shows which figure was used.
  robe.stock = 9;
  robe.warehouseStock = 1;
  for (int i = 1; i <= 3; ++i) {
    LocalVariant variant;
    variant.id = QStringLiteral("v%1").arg(i);
    variant.name = QStringLiteral("T%1").arg(i);
    variant.price = 3000.0 + i;
    variant.image = QStringLiteral("img/v.png");
    variant.stock = i;
    variant.warehouseStock = i;
    robe.variants.push_back(variant);
  }
  LocalProduct flan;
  flan.id = QStringLiteral("p2");
  flan.name = QStringLiteral("Flan");
  flan.image = QStringLiteral("https://cdn/f.png");
  flan.stock = 4;
  flan.warehouseStock = 4;
  app::CatalogueImport(platform.address()).write(*database, {robe, flan});
  // The same rows are expected after it: an import that only inserted would fail on the ids or
  // leave six variants.
  app::CatalogueImport(platform.address()).write(*database, {robe, flan});  // a second import updates in place

  QStringList rows;
  database->db()->executor().run(
      QStringLiteral("SELECT id, COALESCE(parent_id, '-'), type, is_variable, stock, warehouse_stock, COALESCE(image, '-') "
                     "FROM products ORDER BY id"),
      {}, [&](const ResultRow& row) {
        // The flag is printed as 0 or 1 through boolean(), so the expected text is the same on
        // both engines.
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(row.text(0), row.text(1), row.text(2)).arg(int(row.boolean(3)))
                    .arg(row.integer(4)).arg(row.integer(5)).arg(row.text(6));
      });
  const QString at = platform.address();
  // p1 keeps its stock of 9 but gets the warehouse stock 1 + 2 + 3 = 6 from its variants. Its type
  // stays "simple", and is_variable alone marks it. Paths with or without a leading slash are
  // joined to the platform's address, while a full https address is left as it is.
  EXPECT_EQ(rows, QStringList({"p1 - simple 1 9 6 " + at + "/img/robe.png", "p2 - simple 0 4 4 https://cdn/f.png",
                               "v1 p1 variant 0 1 1 " + at + "/img/v.png", "v2 p1 variant 0 2 2 " + at + "/img/v.png",
                               "v3 p1 variant 0 3 3 " + at + "/img/v.png"}));
  qint64 variants = 0;
  database->db()->executor().run(QStringLiteral("SELECT COUNT(*) FROM product_variants WHERE product_id = 'p1'"), {},
                                 [&](const ResultRow& row) { variants = row.integer(0); });
  EXPECT_EQ(variants, 3);
  // Without an address a relative path cannot be completed, so there is no image at all, which is
  // better than storing a broken link.
  EXPECT_EQ(app::CatalogueImport(std::nullopt).absoluteImage(QStringLiteral("img/a.png")), std::nullopt);
  EXPECT_EQ(app::CatalogueImport(std::nullopt).absoluteImage(QString()), std::nullopt);
}

// The second of three products fails at its second variant, after its own row and those of v1 may
// have been written. These must be undone, and the third product is not reached.
TEST_P(SyncServiceTest, AProductThatCannotBeWrittenEndsTheImportAndLeavesNoneOfItsRows) {
  refuse(QStringLiteral("product_variants"), QStringLiteral("INSERT"), QStringLiteral("v2"));
  std::vector<LocalProduct> products(3);
  for (int i = 0; i < 3; ++i) {
    products[i].id = QStringLiteral("p%1").arg(i + 1);
    products[i].name = products[i].id;
  }
  products[1].isVariable = true;
  for (const char* id : {"v1", "v2"}) {
    LocalVariant variant;
    variant.id = QString::fromLatin1(id);
    products[1].variants.push_back(variant);
  }
  EXPECT_ANY_THROW(app::CatalogueImport(platform.address()).write(*database, products));
  QStringList ids;
  // Reads both tables together, so a row left behind in either one would appear in the list.
  database->db()->executor().run(QStringLiteral("SELECT id FROM products UNION ALL SELECT id FROM product_variants"), {},
                                 [&](const ResultRow& row) { ids << row.text(0); });
  EXPECT_EQ(ids, QStringList({"p1"})) << "the product before stays; the failed one is written whole or not at all";
}

// Tests written with TEST_P run only once their suite is instantiated, here with the engine as
// parameter.
ZIVORA_ON_BOTH_ENGINES(SyncServiceTest);

// A suite name of its own lets these tests be instantiated for one engine alone; the tests of
// SyncServiceTest are not repeated under it.
class TwoTillsSyncTest : public SyncServiceTest {};

TEST_P(TwoTillsSyncTest, TillsSharingADatabaseSendEveryEntryOnce) {
  // Both tills name a server: the lease between them is taken in the shared database.
  const DbConfig server(QStringLiteral("127.0.0.1"), 5432, QStringLiteral("shop"), QStringLiteral("till"), QStringLiteral("x"));
  server.save(*store);
  // The lease records its holder by the station's name, so the two tills need different ones to be
  // told apart.
  store->setValue(QStringLiteral("cash_station_name"), QStringLiteral("Caisse 1"));
  QTemporaryDir otherFolder;
  LocalStore otherStore(otherFolder.path());
  server.save(otherStore);
  otherStore.setValue(QStringLiteral("cash_station_name"), QStringLiteral("Caisse 2"));
  // The second till gets the same executor as the first instead of connecting to the server named
  // in its settings; this is what makes the database shared.
  DatabaseService otherDatabase(otherStore, [executor = sharedExecutor()](const LocalStore&) { return executor; });
  ASSERT_EQ(otherDatabase.initDb(), std::nullopt);
  // The link is made first so that the second till's loadConfig finds it.
  link(QStringLiteral("T"));
  ApiService otherApi(otherDatabase);
  otherApi.loadConfig();
  SyncService otherSync(otherApi, otherDatabase, otherStore);

  constexpr int kEntries = 30;
  for (int i = 0; i < kEntries; ++i) {
    enqueueEntry(QStringLiteral("e%1").arg(i), QStringLiteral("sale"),
                 compact({{"ref", QStringLiteral("S%1").arg(i)}, {"items", QJsonArray{saleLine("p1", 1)}}}));
  }
  // In the second round the lease may go to the other till, which must find nothing left to send.
  for (int round = 0; round < 2; ++round) {
    platform.enqueue(accountAnswer());
    platform.enqueue(accountAnswer());
    int ended = 0;
    sync->syncAll([&] { ++ended; });
    otherSync.syncAll([&] { ++ended; });
    // Both callbacks must come, including that of a till that finds the lease taken and has
    // nothing to do.
    ASSERT_TRUE(waitUntil([&] { return ended == 2; }));
  }
  QMap<std::string, int> sent;
  for (const RecordedRequest& request : platform.requests()) {
    if (request.path == "/api/v2/manage/pos/sales") ++sent[request.header("Idempotency-Key")];
  }
  // Thirty different keys show that no entry was missed, and the count of 1 for each that none
  // went twice.
  EXPECT_EQ(sent.size(), kEntries);
  for (auto it = sent.cbegin(); it != sent.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key();
  qint64 synced = 0;
  database->db()->executor().run(QStringLiteral("SELECT COUNT(*) FROM sync_queue WHERE status = 'synced'"), {},
                                 [&](const ResultRow& row) { synced = row.integer(0); });
  EXPECT_EQ(synced, kEntries);
}

TEST_P(TwoTillsSyncTest, ALeaseTakenOverDuringAPassStopsItAndKeepsWhatWasDelivered) {
  using namespace std::chrono_literals;
  DbConfig(QStringLiteral("127.0.0.1"), 5432, QStringLiteral("shop"), QStringLiteral("till"), QStringLiteral("x"))
      .save(*store);
  store->setValue(QStringLiteral("cash_station_name"), QStringLiteral("Caisse 1"));
  link(QStringLiteral("T"));
  // A renewal delay of zero makes the lease due for renewal at every step, so its loss is noticed
  // right after the entry in progress.
  SyncService renewing(*api, *database, *store, {.leaseRenewal = 0ms, .quiet = 1ms});
  for (int i = 0; i < 4; ++i) {
    enqueueEntry(QStringLiteral("e%1").arg(i), QStringLiteral("sale"),
                 compact({{"ref", QStringLiteral("S%1").arg(i)}, {"items", QJsonArray{saleLine("p1", 1)}}}));
  }
  platform.enqueue(accountAnswer());
  platform.enqueue(FakeAnswer::silent());
  bool over = false;
  renewing.syncAll([&] { over = true; });
  // Once the sale is on its way the pass already holds the lease, so the UPDATE below finds a row
  // to change. The value is the holder's name and an expiry in milliseconds, here 240000 ms or
  // four minutes ahead, so the other till's lease is still valid when this one looks.
  ASSERT_TRUE(platform.waitForRequests(2));
  // Another till takes the lease while the first sale is on its way.
  database->db()->executor().execute(
      QStringLiteral("UPDATE settings SET value = ? WHERE key = 'lease:zivora_sync'"),
      {QStringLiteral("Caisse 2|%1").arg(QDateTime::currentMSecsSinceEpoch() + 240000)});
  platform.answerHeld(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}}));
  ASSERT_TRUE(waitUntil([&] { return over; }));
  QStringList outcomes;
  for (int i = 0; i < 4; ++i) outcomes << entry(QStringLiteral("e%1").arg(i));
  // The first sale was accepted, so its status is written although the lease is lost; otherwise
  // the other till would send it again. The three others are left untouched for that till.
  EXPECT_EQ(outcomes, QStringList({"synced 0", "pending 0", "pending 0", "pending 0"}));
  EXPECT_EQ(paths().count(QStringLiteral("/api/v2/manage/pos/sales")), 1);
  // Giving way to another till has an outcome of its own, distinct from Failed.
  EXPECT_EQ(renewing.state().last, SyncState::Outcome::OtherTill);
}

// Tills share a database only on a server.
INSTANTIATE_TEST_SUITE_P(Engines, TwoTillsSyncTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora::test
