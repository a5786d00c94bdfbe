// The synchronisation against a fake platform on loopback: one pass over 5,000 pending sales at 0 and 50 ms of
// platform latency on the shared PostgreSQL database, with a second connection watching that the lease between tills
// never lapses; and the catalogue import of 5,000 products with 3 variants each on SQLite and PostgreSQL, run in the
// background while a timer on the main thread measures how long the event loop stalls; and the online catalogue tab's
// reading of the shop against a platform whose pages of 24 MB always announce one more, which ends at the catalogue
// bound: the pages it asked for and the peak resident memory it added (the fake platform's own buffers counted in).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/database/app_database.h"
#include "core/database/db_config.h"
#include "core/database/result_row.h"
#include "core/database/table_statements.h"
#include "core/services/local_store.h"
#include "core/sync/api_service.h"
#include "core/utils/run_in_background.h"
#include "modules/platform/controllers/catalogue_import.h"
#include "modules/platform/controllers/catalogue_link_service.h"
#include "modules/platform/controllers/sync_service.h"
#include "postgres_bench_database.h"
#include "service_engines.h"
#include "platform_client/zivora_api_exception.h"
#include "support/fake_platform.h"
#include "support/peak_memory.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;

// Used for the rows queued, the answers prepared and the final check, which must agree for a pass
// to count.
constexpr int kEntries = 5000;
constexpr int kProducts = 5000;
// Where the search for the smallest remaining time starts. A run without a single reading
// therefore reports 240 s, so read that figure together with the number of readings.
constexpr qint64 kLeaseMs = 240000;

// Sleeps between events, so that the main thread's own time is what the synchronisation takes of it.
void waitFor(const std::function<bool()>& condition) {
  while (!condition()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A till on its own database, linked to the fake platform.
struct Till {
  // The members are built in the order of their declaration, whatever this list says: the store
  // needs the folder, the database needs the store and `api` needs the database. They go in
  // reverse, so the folder is removed last. A true result from initDb means failure and stops the
  // benchmark.
  explicit Till(DatabaseService::ExecutorFactory factory) : store(folder.path()), database(store, std::move(factory)) {
    if (database.initDb()) throw std::runtime_error("the bench database did not open");
    api.configure(platform.address(), QStringLiteral("T"));
  }

  QTemporaryDir folder;
  test::FakePlatform platform;
  LocalStore store;
  DatabaseService database;
  ApiService api{database};
};

test::FakeAnswer accountAnswer() {
  const QJsonObject account{
      {"user", QJsonObject{{"name", "Nadia"}, {"role", "admin"}}},
      {"company", QJsonObject{{"code", "C7"}, {"name", "Boutique"}}},
      {"abilities", QJsonArray{}}};
  return test::FakeAnswer::json(200, QJsonObject{{"data", account}});
}

// Empties the queue and fills it again with the same ids, e0 to e4999, so each iteration starts
// from equal work and no id is inserted twice.
void fillQueue(DatabaseService& database) {
  const std::shared_ptr<AppDatabase> db = database.db();
  db->executor().execute(QStringLiteral("DELETE FROM sync_queue"));
  // All entries share this one time, so `createdAt` does not tell them apart.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // One transaction for all the inserts spares a commit for each row.
  db->executor().transaction([&] {
    for (int i = 0; i < kEntries; ++i) {
      const QJsonObject payload{{"ref", QStringLiteral("S%1").arg(i)},
                                {"items", QJsonArray{QJsonObject{{"product_id", "p1"}, {"quantity", 2}}}},
                                {"total", 300.0}};
      sql::insert(*db, db->syncQueue(),
                  SyncQueueCompanion::insert({.id = QStringLiteral("e%1").arg(i),
                                              .action = QStringLiteral("sale"),
                                              .payload = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)),
                                              .createdAt = now}));
    }
  });
}

// The status is bound as a parameter, and the callback runs for the single row that COUNT returns.
qint64 countWithStatus(DatabaseService& database, const char* status) {
  qint64 count = 0;
  database.db()->executor().run(QStringLiteral("SELECT COUNT(*) FROM sync_queue WHERE status = ?"),
                                std::vector<SqlValue>{QString::fromLatin1(status)},
                                [&](const ResultRow& row) { count = row.integer(0); });
  return count;
}

// Reads the lease row on a connection of its own every 100 ms while a pass runs: the smallest time it had left and
// the readings where it had lapsed (or was not this till's).
class LeaseWatch {
 public:
  // The thread opens its own executor, so its readings do not share the till's connection.
  explicit LeaseWatch(const PostgresConnectionParams& params)
      : thread_([this, params] {
          PostgresExecutor executor(params);
          while (!stop_) {
            QString value;
            executor.run(QStringLiteral("SELECT value FROM settings WHERE key = 'lease:zivora_sync'"), {},
                         [&](const ResultRow& row) { value = row.text(0); });
            // An empty value means there is no lease to judge, for example before the pass has
            // taken it, and does not count as a reading.
            if (!value.isEmpty()) {
              // The text after the last bar is the expiry in milliseconds since the epoch, and all
              // before it is the holder, even if that contains a bar. With "Caisse
              // 1|1750000120000" read at 1750000000000, the holder is Caisse 1 and 120,000 ms are
              // left. An expiry that is no number reads as 0 and so counts as lapsed.
              const qint64 left = value.section(QLatin1Char('|'), -1).toLongLong() - QDateTime::currentMSecsSinceEpoch();
              const bool ours = value.section(QLatin1Char('|'), 0, -2) == QLatin1String("Caisse 1");
              // Reading and then storing is enough here, because only this thread writes the
              // value.
              leastLeft_ = std::min(leastLeft_.load(), left);
              if (left <= 0 || !ours) ++lapses_;
              ++readings_;
            }
            std::this_thread::sleep_for(100ms);
          }
        }) {}
  ~LeaseWatch() { stop(); }
  // Can be called twice, as Pass does through the destructor: after the first join the thread is
  // no longer joinable. The wait lasts until the current query and sleep are over. A thread still
  // joinable at its destruction would end the program.
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  qint64 leastLeft() const { return leastLeft_; }
  int lapses() const { return lapses_; }
  int readings() const { return readings_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<qint64> leastLeft_{kLeaseMs};
  std::atomic<int> lapses_{0};
  std::atomic<int> readings_{0};
  // Declared last so that the flag and the counters exist before the thread starts to use them.
  std::thread thread_;
};

// Takes the latency in milliseconds as its argument. The till and the watch get the same
// connection parameters, so the watch sees the lease row that the till writes.
void Pass(benchmark::State& state) {
  const std::chrono::milliseconds latency(state.range(0));
  const PostgresConnectionParams params = bench::postgresDatabase("sync_pass");
  Till till(bench::postgresOf(params));
  // A server configuration makes the lease between tills real.
  DbConfig(QStringLiteral("127.0.0.1"), 5432, QStringLiteral("shop"), QStringLiteral("till"), QStringLiteral("x"))
      .save(till.store);
  // Must be the name that LeaseWatch compares with, or its readings would count as lapses.
  till.store.setValue(QStringLiteral("cash_station_name"), QStringLiteral("Caisse 1"));
  app::SyncService sync(till.api, till.database, till.store, {.quiet = 1ms});
  test::FakeAnswer sold = test::FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "x"}}}});
  // Only the answers to sales are delayed; the account answer keeps its default. At 50 ms, 5,000
  // answers taken one after another make 250 s of waiting, longer than the 240 s of kLeaseMs, so
  // such a pass shows whether the lease is extended on the way.
  sold.delay = latency;
  qint64 leastLeft = kLeaseMs;
  int lapses = 0;
  int readings = 0;
  for (auto _ : state) {
    fillQueue(till.database);
    // The answers are queued before the pass starts, the account first and then one for each sale.
    till.platform.enqueue(accountAnswer());
    for (int i = 0; i < kEntries; ++i) till.platform.enqueue(sold);
    LeaseWatch watch(params);
    QElapsedTimer clock;
    clock.start();
    bool over = false;
    // The callback sets a local variable by reference, so the function must not go on before it
    // has run. waitFor ensures that, and keeps events flowing meanwhile.
    sync.syncAll([&] { over = true; });
    waitFor([&] { return over; });
    // Taken before the watch is stopped, since joining its thread can add a tenth of a second or
    // more. The refill of the queue is left out too.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    watch.stop();
    leastLeft = std::min(leastLeft, watch.leastLeft());
    lapses += watch.lapses();
    readings += watch.readings();
    // A pass that ended early would look fast, so the time counts only if all entries are marked
    // as synced.
    if (countWithStatus(till.database, "synced") != kEntries) state.SkipWithError("not every entry was synced");
  }
  state.counters["lease_lapses"] = lapses;
  state.counters["lease_readings"] = readings;
  state.counters["lease_least_left_s"] = double(leastLeft) / 1000.0;
  // The library multiplies this by the iterations and divides by the measured time: three passes
  // in 60 s give 15,000 / 60 = 250 entries a second.
  state.counters["entries_per_s"] = benchmark::Counter(double(kEntries), benchmark::Counter::kIsIterationInvariantRate);
}

// Builds the same products on every call. Product 7 is p7 in category c7, with variants p7-v0 to
// p7-v2 at 3007, 3008 and 3009. Their stock of 1 + 2 + 3 and warehouse stock of 0 + 1 + 2 add up
// to the product's 9.
std::vector<LocalProduct> catalogue() {
  std::vector<LocalProduct> products;
  products.reserve(kProducts);
  for (int i = 0; i < kProducts; ++i) {
    LocalProduct product;
    product.id = QStringLiteral("p%1").arg(i);
    product.name = QStringLiteral("Robe %1").arg(i);
    product.slug = QStringLiteral("robe-%1").arg(i);
    product.price = 3000.0 + i;
    product.image = QStringLiteral("/img/p%1.png").arg(i);
    product.category = QStringLiteral("c%1").arg(i % 12);
    product.isVariable = true;
    product.stock = 9;
    for (int v = 0; v < 3; ++v) {
      LocalVariant variant;
      variant.id = QStringLiteral("p%1-v%2").arg(i).arg(v);
      variant.name = QStringLiteral("T%1").arg(v);
      variant.price = 3000.0 + i + v;
      variant.stock = v + 1;
      variant.warehouseStock = v;
      product.variants.push_back(variant);
    }
    products.push_back(std::move(product));
  }
  return products;
}

// Serves both engines; the factory decides which. The catalogue is built once, outside the
// measured time.
void Import(benchmark::State& state, DatabaseService::ExecutorFactory factory) {
  Till till(std::move(factory));
  const std::vector<LocalProduct> products = catalogue();
  const app::CatalogueImport import(till.platform.address());
  QObject receiver;
  double longestStall = 0;
  for (auto _ : state) {
    // Variants go before the products they belong to, so no variant is left pointing at a deleted
    // product. Starting from empty tables makes each iteration write the same rows.
    till.database.db()->executor().execute(QStringLiteral("DELETE FROM product_variants"));
    till.database.db()->executor().execute(QStringLiteral("DELETE FROM products"));
    // The main thread's timer fires every millisecond; the longest gap between two firings is its longest stall.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer sinceTick;
    double stall = 0;
    // Each firing measures the gap since the one before and starts the clock again. Firings at 1,
    // 2 and 32 ms give a stall of 30 ms, while a free event loop stays near 1 ms.
    QObject::connect(&tick, &QTimer::timeout, [&] {
      stall = std::max(stall, double(sinceTick.nsecsElapsed()) / 1e6);
      sinceTick.start();
    });
    QElapsedTimer clock;
    clock.start();
    // Must start before the timer, because the first firing already reads it.
    sinceTick.start();
    tick.start();
    bool over = false;
    // The work and both callbacks refer to locals of this function, which stay alive because
    // waitFor returns only once `over` is set. The failure callback sets it as well, or a failed
    // import would leave the loop waiting forever.
    runInBackground(
        &receiver, [&database = till.database, &import, &products] { import.write(database, products); },
        [&] { over = true; },
        [&](const QString& failure) {
          state.SkipWithError(failure.toUtf8().constData());
          over = true;
        });
    waitFor([&] { return over; });
    tick.stop();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    longestStall = std::max(longestStall, stall);
  }
  // The worst gap of all iterations, not an average, since a single long freeze is what a user
  // would notice.
  state.counters["longest_ui_stall_ms"] = longestStall;
  state.counters["products_per_s"] = benchmark::Counter(double(kProducts), benchmark::Counter::kIsIterationInvariantRate);
}

void CatalogueReading(benchmark::State& state) {
  Till till(bench::sqliteFile("reading.db"));
  // Each answer says it is page 1 of 2, so the reader never meets a last page. The padding alone
  // is 24 × 1,048,576 = 25,165,824 bytes, which brings the bound within few pages.
  const QByteArray page = R"({"data": [{"id": "p-big"}], "meta": {"current_page": 1, "last_page": 2}, "padding": ")" +
                          QByteArray(24 * 1024 * 1024, 'x') + R"("})";
  till.platform.answerAlways(test::FakeAnswer::text(200, page, "application/json"));
  app::CatalogueLinkService link(till.api, till.database);
  double growth = 0;
  qsizetype asked = 0;
  for (auto _ : state) {
    // The platform keeps its requests from earlier iterations, so the pages of this one are the
    // difference.
    const qsizetype before = till.platform.requests().size();
    const qint64 startKb = test::peakResidentKb(true);
    QFuture<app::CataloguePlan> plan = link.prepare();
    // Waits by handling events rather than by blocking, so that work which needs the main thread
    // can go on.
    waitFor([&] { return plan.isFinished(); });
    growth = std::max(growth, double(test::peakResidentKb() - startKb) / 1024);
    asked = till.platform.requests().size() - before;
    try {
      // Throws again the exception stored in the future. Getting past this line means that the
      // reading finished normally, which here is the failure.
      plan.waitForFinished();
      state.SkipWithError("the reading ended without reaching the bound");
    } catch (const ZivoraApiException& stopped) {
      // Only the message for the size bound is the expected end. Any other platform error is
      // reported, so that an early stop does not pass for a good result.
      if (stopped.message() != ApiService::catalogueTooLarge(ApiService::maxCatalogueBytes)) {
        state.SkipWithError(stopped.message().toUtf8().constData());
      }
    }
  }
  // The page count comes from the last iteration, the growth is the largest of all.
  state.counters["pages_asked"] = double(asked);
  state.counters["peak_rss_growth_MB"] = growth;
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // The synchronisation's progress lines would drown the figures.
  QLoggingCategory::setFilterRules(QStringLiteral("*.info=false"));
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("CatalogueReading", zivora::CatalogueReading)->Unit(benchmark::kMillisecond)->Iterations(3);
  // The database argument is prepared here, at registration, before any benchmark runs.
  benchmark::RegisterBenchmark("ImportSqlite", zivora::Import, zivora::bench::sqliteFile("import.db"))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  // A variable set to an empty text also counts as set. The import's database is requested at
  // registration, even if a filter then leaves the benchmark out, while Pass asks for its own when
  // it runs.
  if (qEnvironmentVariableIsSet("ZIVORA_TEST_PG")) {
    benchmark::RegisterBenchmark("ImportPostgres", zivora::Import,
                                 zivora::bench::postgresOf(zivora::bench::postgresDatabase("sync_import")))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("PassPostgres", zivora::Pass)
        ->Arg(0)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // Registered apart from the run without latency because it does one iteration instead of
    // three: its waiting alone can take over four minutes.
    benchmark::RegisterBenchmark("PassPostgres", zivora::Pass)
        ->Arg(50)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  } else {
    // Goes to stderr so that it does not mix with the results on stdout.
    std::fprintf(stderr, "ZIVORA_TEST_PG is not set: the PostgreSQL benchmarks are left out\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
