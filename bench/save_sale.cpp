// Storing a 5-line cash sale with a customer, into an open cash session, through DatabaseService::saveSale, against a
// transaction written by hand on the raw engine API that gives the same guarantees in the fewest statements (the day's
// ticket number drawn as the till's write draws it: from the shared counter before the transaction on PostgreSQL,
// counted in the sale's own insert on SQLite; the sale's insert conditioned on its id not being stored, on its session
// being open and, for a sale of none, on its moment lying outside every closed session's span, the points spent only
// when the customer still holds them, the lines, the stock and the queue entry each in one statement), on SQLite and
// (with ZIVORA_TEST_PG) PostgreSQL. The two sides sell in turn, sale after sale, so that the load of a shared machine
// falls on both alike: per-sale latency (median, p99) of each, the ratio of their medians, and the statements one sale
// sends.
// The day's number is drawn, and the sale stored, only while the shop's settings still keep the zone the till read, on
// both sides.
// Also the throughput of four tills selling at once on one PostgreSQL database, and the layer's sale on a shop that
// has changed its time zone 300 times against the same sale on one that never has.
#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/new_sale.h"
#include "core/database/shop_time_zone.h"
#include "core/database/stored_forms.h"
#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"
#include "core/services/local_store.h"
#include "latencies.h"
#include "postgres_bench_database.h"
#include "ratio_reporter.h"
#include "selling_till.h"
#include "service_engines.h"
#include "support/statement_log.h"

namespace zivora {
namespace {

using Clock = std::chrono::steady_clock;
using bench::cart;
using bench::kSession;
using bench::newId;
using Till = bench::SellingTill;

// A bound value in its raw form: null (text), whole number, real, boolean or UTF-8 text.
using Raw = std::variant<std::nullptr_t, qint64, double, bool, QByteArray>;

// The hand-written transaction. Parameters are numbered ("?N"); a condition that does not hold
// leaves its statement without a row, and the transaction is then rolled back.
// The condition that the settings still keep the shop's zone as read: its name (?A) and the length of the list of the
// zones it left (?B, -1 for none).
#define ZV_ZONE_KEPT(A, B)                                                                    \
  "COALESCE((SELECT value FROM settings WHERE key = 'shop_time_zone'), '') = " A " AND "     \
  "COALESCE((SELECT LENGTH(value) FROM settings WHERE key = 'shop_time_zone_earlier'), -1) = " B
// The sale's insert, its ticket number given (?3) in the zone kept (?22, ?23), or counted in it from today's midnight
// (?22) in the zone kept (?23, ?24).
#define ZV_INSERT_SALE(NUMBER, KEPT)                                                                               \
  "INSERT INTO sales (id, reference, ticket_number, total, discount, payment_method, tpe_reference, "              \
  "amount_received, amount_change, sold_at, processed_by, processed_by_name, customer_id, points_earned, "         \
  "points_redeemed, discount_from_points, synced, cash_session_id, consumption_type, pager_number, table_name) "    \
  "SELECT ?1, ?2, " NUMBER ", ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21 " \
  "WHERE NOT EXISTS (SELECT 1 FROM sales WHERE id = ?1) "                                                          \
  "AND NOT EXISTS (SELECT 1 FROM cash_sessions WHERE id = ?18 AND closed_at IS NOT NULL) "                         \
  "AND (?18 IS NOT NULL OR NOT EXISTS (SELECT 1 FROM cash_sessions WHERE closed_at IS NOT NULL "                    \
  "AND opened_at <= ?10 AND closed_at >= ?10)) " KEPT                                                               \
  " RETURNING (SELECT value FROM settings WHERE key = 'feature_recipes')"
const char* const kInsertSale = ZV_INSERT_SALE("?3", "AND " ZV_ZONE_KEPT("?22", "?23"));
const char* const kInsertCountedSale = ZV_INSERT_SALE(
    "(SELECT COALESCE(MAX(ticket_number), 0) + 1 FROM sales WHERE sold_at >= ?22)", "AND " ZV_ZONE_KEPT("?23", "?24"));
#undef ZV_INSERT_SALE
// The day's counter row shared by the tills (?4, named after the day's first moment ?1), drawn in one statement in the
// zone kept (?2, ?3).
const char* const kDrawCounter =
    "INSERT INTO ticket_counters (id, next_value, counter_date) "
    "SELECT ?4, (SELECT COALESCE(MAX(ticket_number), 0) + 2 FROM sales WHERE sold_at >= ?1), ?1 "
    "WHERE " ZV_ZONE_KEPT("?2", "?3") " ON CONFLICT (id) DO UPDATE SET next_value = "
    "GREATEST(ticket_counters.next_value, EXCLUDED.next_value - 1) + 1 RETURNING next_value - 1";
#undef ZV_ZONE_KEPT
const char* const kMoveCustomer =
    "UPDATE customers SET points = points - ?1 + ?2, total_spent = total_spent + ?3 WHERE id = ?4 AND points >= ?1";
const char* const kInsertLines =
    "INSERT INTO sale_items (id, sale_id, product_id, variant_id, product_name, quantity, unit_price, subtotal, "
    "details) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9), (?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18), "
    "(?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27), (?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36), "
    "(?37, ?38, ?39, ?40, ?41, ?42, ?43, ?44, ?45)";
const char* const kMoveStock =
    "UPDATE products SET stock = stock + CASE id WHEN ?1 THEN ?2 WHEN ?3 THEN ?4 WHEN ?5 THEN ?6 WHEN ?7 THEN ?8 "
    "WHEN ?9 THEN ?10 END, warehouse_stock = warehouse_stock + CASE id WHEN ?1 THEN ?2 WHEN ?3 THEN ?4 WHEN ?5 THEN ?6 "
    "WHEN ?7 THEN ?8 WHEN ?9 THEN ?10 END WHERE id IN (?1, ?3, ?5, ?7, ?9)";
const char* const kInsertQueue =
    "INSERT INTO sync_queue (id, action, payload, status, retries, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
const char* const kLock = "SELECT pg_advisory_xact_lock(727001)";

// What one statement gave: the rows it changed and the first column of its first row.
struct Outcome {
  qint64 changed = 0;
  std::optional<QByteArray> first;
};

// Sends the sale's statements through an engine's own calls.
template <typename Engine>
void rawSale(Engine& engine, const NewSale& sale, bool postgres) {
  // The zone as the till read it at its start.
  static const QByteArray zone = engine.run("SELECT value FROM settings WHERE key = 'shop_time_zone'", {}).first.value_or("");
  const QByteArray saleId = sale.saleId.toUtf8();
  const QByteArray customer = sale.customerId->toUtf8();
  const auto refuse = [&engine](const char* why) {
    engine.plain("ROLLBACK");
    std::fprintf(stderr, "the hand-written sale was refused: %s\n", why);
    std::abort();
  };
  const qint64 midnight = storedSeconds(QDate::currentDate().startOfDay());
  std::vector<Raw> row{saleId, sale.reference.toUtf8(), qint64(0), sale.total, sale.discount,
                       sale.paymentMethod.toUtf8(), nullptr, sale.amountReceived, sale.change,
                       storedSeconds(QDateTime::currentDateTime()), nullptr, nullptr, customer, sale.pointsEarned,
                       sale.pointsRedeemed, sale.discountFromPoints, false, kSession.toUtf8(), nullptr, nullptr, nullptr};
  if (postgres) {
    const QByteArray day = "sale@" + QByteArray::number(midnight);
    row[2] = engine.run(kDrawCounter, {midnight, zone, qint64(-1), day}).first.value().toLongLong();
  } else {
    row.push_back(midnight);
  }
  for (Raw value : {Raw(zone), Raw(qint64(-1))}) row.push_back(std::move(value));
  engine.plain(postgres ? "BEGIN" : "BEGIN IMMEDIATE");
  if (postgres) engine.run(kLock, {});
  const Outcome inserted = engine.run(postgres ? kInsertSale : kInsertCountedSale, row);
  if (inserted.changed != 1) refuse("stored already, the zone changed, or its cash session closed");
  if (inserted.first == QByteArray("1")) refuse("the recipes module is on");
  if (engine.run(kMoveCustomer, {sale.pointsRedeemed, sale.pointsEarned, sale.total, customer}).changed != 1) {
    refuse("the points are spent");
  }
  std::vector<Raw> lines;
  std::vector<Raw> stock;
  for (const SaleItemData& item : sale.items) {
    for (Raw value : {Raw(item.id.toUtf8()), Raw(saleId), Raw(item.productId->toUtf8()), Raw(nullptr),
                      Raw(item.productName.toUtf8()), Raw(item.quantity), Raw(item.unitPrice), Raw(item.subtotal),
                      Raw(nullptr)}) {
      lines.push_back(std::move(value));
    }
    stock.push_back(item.productId->toUtf8());
    stock.push_back(-item.quantity);
  }
  engine.run(kInsertLines, lines);
  engine.run(kMoveStock, stock);
  engine.run(kInsertQueue, {newId().toUtf8(), QByteArray("sale"), sale.payload.toJson(), QByteArray("pending"),
                            qint64(0), storedSeconds(QDateTime::currentDateTime())});
  engine.plain("COMMIT");
}

class RawSqlite {
 public:
  explicit RawSqlite(const QString& path) {
    sqlite3_open(path.toUtf8().constData(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  }
  ~RawSqlite() {
    for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  void plain(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  Outcome run(const char* sql, const std::vector<Raw>& values) {
    sqlite3_stmt*& statement = statements_[sql];
    if (!statement) sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    int index = 0;
    for (const Raw& value : values) {
      ++index;
      if (const auto* integer = std::get_if<qint64>(&value)) sqlite3_bind_int64(statement, index, *integer);
      else if (const auto* real = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *real);
      else if (const auto* boolean = std::get_if<bool>(&value))
        sqlite3_bind_int64(statement, index, *boolean ? 1 : 0);
      else if (const auto* text = std::get_if<QByteArray>(&value))
        sqlite3_bind_text(statement, index, text->constData(), int(text->size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(statement, index);
    }
    Outcome outcome;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (!outcome.first && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
        outcome.first = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      }
    }
    sqlite3_reset(statement);
    outcome.changed = sqlite3_changes64(db_);
    return outcome;
  }

 private:
  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

class RawPostgres {
 public:
  explicit RawPostgres(const PostgresConnectionParams& params) : connection_(bench::connectRaw(params)) {}
  ~RawPostgres() { PQfinish(connection_); }
  void plain(const char* sql) { PQclear(PQexec(connection_, sql)); }
  Outcome run(const char* sql, const std::vector<Raw>& values) {
    QByteArray& name = names_[sql];
    if (name.isEmpty()) {
      name = "raw_" + QByteArray::number(qsizetype(names_.size()));
      // Typed as the columns they fill: a value selected into a row has no column to take its type from.
      std::vector<Oid> types;
      for (const Raw& value : values) {
        types.push_back(std::holds_alternative<qint64>(value)   ? 20
                        : std::holds_alternative<double>(value) ? 701
                        : std::holds_alternative<bool>(value)   ? 16
                                                                : 25);
      }
      PQclear(PQprepare(connection_, name.constData(),
                        PostgresExecutor::numberPlaceholders(QString::fromUtf8(sql)).constData(), int(types.size()),
                        types.data()));
    }
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    texts.reserve(values.size());
    for (const Raw& value : values) {
      if (std::holds_alternative<std::nullptr_t>(value)) {
        pointers.push_back(nullptr);
        continue;
      }
      if (const auto* integer = std::get_if<qint64>(&value)) texts.push_back(QByteArray::number(*integer));
      else if (const auto* real = std::get_if<double>(&value))
        texts.push_back(QByteArray::number(*real, 'g', 17));
      else if (const auto* boolean = std::get_if<bool>(&value))
        texts.push_back(*boolean ? "t" : "f");
      else
        texts.push_back(std::get<QByteArray>(value));
      pointers.push_back(texts.back().constData());
    }
    PGresult* result =
        PQexecPrepared(connection_, name.constData(), int(pointers.size()), pointers.data(), nullptr, nullptr, 0);
    Outcome outcome;
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(result));
      std::abort();
    }
    if (PQntuples(result) > 0 && !PQgetisnull(result, 0, 0)) outcome.first = QByteArray(PQgetvalue(result, 0, 0));
    outcome.changed = QByteArray(PQcmdTuples(result)).toLongLong();
    PQclear(result);
    return outcome;
  }

 private:
  PGconn* connection_;
  std::map<const char*, QByteArray> names_;
};

// One sale of each side per iteration, the side going first alternating.
void interleaved(benchmark::State& state, const std::string& what, const std::function<void(const NewSale&)>& ours,
                 const std::function<void(const NewSale&)>& baseline) {
  std::vector<double> oursTimes;
  std::vector<double> baselineTimes;
  qint64 number = 0;
  const auto timed = [](const auto& sell, const NewSale& sale) {
    const auto start = Clock::now();
    sell(sale);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  };
  for (auto _ : state) {
    ++number;
    const NewSale oursSale = cart();
    const NewSale baselineSale = cart();
    if (number % 2) {
      oursTimes.push_back(timed(ours, oursSale));
      baselineTimes.push_back(timed(baseline, baselineSale));
    } else {
      baselineTimes.push_back(timed(baseline, baselineSale));
      oursTimes.push_back(timed(ours, oursSale));
    }
    state.SetIterationTime((oursTimes.back() + baselineTimes.back()) / 1e6);
  }
  const double oursMedian = bench::median(oursTimes);
  const double baselineMedian = bench::median(baselineTimes);
  state.counters["ours_median_us"] = oursMedian;
  state.counters["ours_p99_us"] = bench::p99(oursTimes);
  state.counters["hand_median_us"] = baselineMedian;
  state.counters["hand_p99_us"] = bench::p99(baselineTimes);
  bench::pairedMedians()[what] = {oursMedian, baselineMedian};
}

template <typename Engine>
void againstHandWritten(benchmark::State& state, const std::string& what, DatabaseService& service, Engine& engine,
                        bool postgres) {
  interleaved(
      state, what, [&](const NewSale& sale) { service.saveSale(sale); },
      [&](const NewSale& sale) { rawSale(engine, sale, postgres); });
}

// The shop of `till` has left 300 zones, one a day until yesterday, Paris and Algiers in turn; its own since then.
void changeZone300Times(Till& till) {
  QJsonArray left;
  const QDateTime now = QDateTime::currentDateTime();
  for (int day = 300; day > 0; --day) {
    left.append(QJsonObject{{QStringLiteral("zone"), day % 2 ? QStringLiteral("Europe/Paris") : QStringLiteral("Africa/Algiers")},
                            {QStringLiteral("until"), storedSeconds(now.addDays(-day))}});
  }
  till.service.setSetting(ShopTimeZone::settingKey, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
  till.service.setSetting(ShopTimeZone::earlierKey,
                          QString::fromUtf8(QJsonDocument(left).toJson(QJsonDocument::Compact)));
  till.service.readShopTimeZone();
}

// A sale of a shop that has changed its zone 300 times against one of a shop that never has, on one engine.
void afterZoneChanges(benchmark::State& state, const std::string& what, Till& changed, Till& never) {
  interleaved(
      state, what, [&](const NewSale& sale) { changed.service.saveSale(sale); },
      [&](const NewSale& sale) { never.service.saveSale(sale); });
}

// The statements one sale of the layer sends, counted on a till of its own.
void countStatements(const char* engine, DatabaseService::ExecutorFactory factory) {
  std::shared_ptr<test::StatementLog> log;
  Till till([&log, factory = std::move(factory)](const LocalStore& store) {
    log = std::make_shared<test::StatementLog>(factory(store));
    return log;
  });
  till.service.saveSale(cart());
  log->clear();
  till.service.saveSale(cart());
  std::printf("statements per sale %s: %lld\n", engine, qint64(log->statements().size()));
}

void Sqlite(benchmark::State& state) {
  static Till layer(bench::sqliteFile("layer.db"));
  static const std::unique_ptr<RawSqlite> engine = [] {
    { Till setup(bench::sqliteFile("raw.db")); }
    return std::make_unique<RawSqlite>(bench::sqliteDir().filePath(QStringLiteral("raw.db")));
  }();
  againstHandWritten(state, "save_sale sqlite", layer.service, *engine, false);
}

void SqliteAfterZoneChanges(benchmark::State& state) {
  static Till changed(bench::sqliteFile("changed.db"));
  static Till never(bench::sqliteFile("never.db"));
  [[maybe_unused]] static const bool once = (changeZone300Times(changed), true);
  afterZoneChanges(state, "sale after 300 zone changes sqlite", changed, never);
}

void Postgres(benchmark::State& state) {
  static Till layer(bench::postgresOf(bench::postgresDatabase("sale_layer")));
  static const std::unique_ptr<RawPostgres> engine = [] {
    const PostgresConnectionParams params = bench::postgresDatabase("sale_raw");
    { Till setup(bench::postgresOf(params)); }
    return std::make_unique<RawPostgres>(params);
  }();
  againstHandWritten(state, "save_sale postgres", layer.service, *engine, true);
}

void PostgresAfterZoneChanges(benchmark::State& state) {
  static Till changed(bench::postgresOf(bench::postgresDatabase("sale_changed")));
  static Till never(bench::postgresOf(bench::postgresDatabase("sale_never")));
  [[maybe_unused]] static const bool once = (changeZone300Times(changed), true);
  afterZoneChanges(state, "sale after 300 zone changes postgres", changed, never);
}

// Four tills of one database, each storing 25 sales per iteration, their ticket numbers drawn by the writes.
void PostgresFourTills(benchmark::State& state) {
  constexpr int kTills = 4;
  constexpr int kSalesPerTill = 25;
  static const PostgresConnectionParams params = bench::postgresDatabase("sale_tills");
  static std::vector<std::unique_ptr<Till>> tills = [] {
    std::vector<std::unique_ptr<Till>> opened;
    for (int i = 0; i < kTills; ++i) opened.push_back(std::make_unique<Till>(bench::postgresOf(params)));
    return opened;
  }();
  for (auto _ : state) {
    std::vector<std::thread> selling;
    for (auto& till : tills) {
      selling.emplace_back([&service = till->service] {
        for (int i = 0; i < kSalesPerTill; ++i) {
          service.saveSale(cart());
        }
      });
    }
    for (std::thread& thread : selling) thread.join();
  }
  state.SetItemsProcessed(state.iterations() * kTills * kSalesPerTill);
}

BENCHMARK(Sqlite)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(SqliteAfterZoneChanges)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  const bool postgres = !qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG");
  if (postgres) {
    benchmark::RegisterBenchmark("Postgres", Postgres)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
    benchmark::RegisterBenchmark("PostgresAfterZoneChanges", PostgresAfterZoneChanges)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(2000);
    benchmark::RegisterBenchmark("PostgresFourTills", PostgresFourTills)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
  } else {
    std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL runs do not run.\n");
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  countStatements("sqlite", bench::sqliteFile("counted.db"));
  if (postgres) countStatements("postgres", bench::postgresOf(bench::postgresDatabase("sale_counted")));
  bench::printPairedRatios();
  benchmark::Shutdown();
  return 0;
}
