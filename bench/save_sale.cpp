// Storing a 5-line sale with a customer through DatabaseService::saveSale, against the same
// statements sent through the raw engine API in one transaction, on SQLite and (with
// ZIVORA_TEST_PG) PostgreSQL: per-sale latency (mean, median, p99). Also the throughput of four
// tills selling at once on one PostgreSQL database.
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <thread>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/new_sale.h"
#include "core/database/stored_forms.h"
#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"
#include "core/services/local_store.h"
#include "latencies.h"
#include "postgres_bench_database.h"
#include "ratio_reporter.h"
#include "service_engines.h"

namespace zivora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 5;
const QString kCustomer = QStringLiteral("client-1");

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// A cash sale of one unit of each of five products to the customer, who redeems 1 point and
// earns 2.
NewSale cart(qint64 number) {
  std::vector<SaleItemData> items;
  for (int i = 0; i < kLines; ++i) {
    items.push_back({.id = newId(),
                     .productId = QStringLiteral("prod-%1").arg(i),
                     .productName = QStringLiteral("Produit %1").arg(i),
                     .quantity = 1,
                     .unitPrice = 150.0 + i,
                     .subtotal = 150.0 + i});
  }
  NewSale sale{.saleId = newId(),
               .ticketNumber = number,
               .paymentMethod = QStringLiteral("cash"),
               .items = std::move(items),
               .total = 760.0,
               .amountReceived = 1000.0,
               .customerId = kCustomer,
               .reference = QStringLiteral("ABCDEFGH"),
               .pointsEarned = 2,
               .pointsRedeemed = 1};
  sale.change = 240.0;
  sale.payload = SyncPayloads::sale(sale.saleId, sale.items, sale.total, 0.0, kCustomer, 2);
  return sale;
}

// A till over its own database, with the schema and indexes the program makes, the five
// products and the customer.
struct Till {
  QTemporaryDir storeDir;
  LocalStore store{storeDir.path()};
  DatabaseService service;

  explicit Till(DatabaseService::ExecutorFactory factory) : service(store, std::move(factory)) {
    service.initDb();
    const std::shared_ptr<AppDatabase> database = service.db();
    if (database->getSetting(QStringLiteral("seeded"))) return;
    for (int i = 0; i < kLines; ++i) {
      service.createProduct(ProductsCompanion::insert({.id = QStringLiteral("prod-%1").arg(i),
                                                       .type = QStringLiteral("simple"),
                                                       .name = QStringLiteral("Produit %1").arg(i),
                                                       .slug = QStringLiteral("produit-%1").arg(i),
                                                       .isVariable = false,
                                                       .stock = 1000000,
                                                       .warehouseStock = 1000000}));
    }
    sql::insert(*database, database->customers(),
                CustomersCompanion::insert({.id = kCustomer,
                                            .name = QStringLiteral("Client"),
                                            .phone = QStringLiteral("0550000000"),
                                            .points = 1000000000,
                                            .totalSpent = 0.0,
                                            .createdAt = QDateTime::currentDateTime()}));
    database->saveSetting(QStringLiteral("seeded"), QStringLiteral("1"));
  }
};

void layerSales(benchmark::State& state, DatabaseService& service) {
  bench::Latencies latencies;
  qint64 number = 0;
  for (auto _ : state) {
    const NewSale sale = cart(++number);
    const auto start = Clock::now();
    service.saveSale(sale);
    latencies.add(state, Clock::now() - start);
  }
  latencies.report(state);
}

// The statements saveSale sends, written by hand ("?N" placeholders).
const char* const kSelectCustomer = "SELECT * FROM \"customers\" WHERE id = ?1";
const char* const kSetPoints = "UPDATE \"customers\" SET \"points\" = ?1 WHERE id = ?2";
const char* const kAddPoints = "UPDATE customers SET points = points + ?1 WHERE id = ?2";
const char* const kInsertSale =
    "INSERT INTO \"sales\" (\"id\", \"reference\", \"ticket_number\", \"total\", \"discount\", \"payment_method\", "
    "\"tpe_reference\", \"amount_received\", \"amount_change\", \"sold_at\", \"processed_by\", \"processed_by_name\", "
    "\"customer_id\", \"points_earned\", \"points_redeemed\", \"discount_from_points\", \"synced\", "
    "\"cash_session_id\", "
    "\"consumption_type\", \"pager_number\", \"table_name\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
    "?12, "
    "?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)";
const char* const kInsertItem =
    "INSERT INTO \"sale_items\" (\"id\", \"sale_id\", \"product_id\", \"variant_id\", \"product_name\", \"quantity\", "
    "\"unit_price\", \"subtotal\", \"details\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
const char* const kMoveProduct =
    "UPDATE products SET stock = stock + ?1, warehouse_stock = warehouse_stock + ?1 WHERE id = ?2";
const char* const kSelectSetting = "SELECT * FROM \"settings\" WHERE \"key\" = ?1";
const char* const kAddSpent = "UPDATE customers SET total_spent = total_spent + ?1 WHERE id = ?2";
const char* const kInsertQueue =
    "INSERT INTO \"sync_queue\" (\"id\", \"action\", \"payload\", \"status\", \"retries\", \"created_at\") "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
const char* const kLock = "SELECT pg_advisory_xact_lock(727001)";

// A bound value in its raw form: null, whole number, real, boolean or UTF-8 text.
using Raw = std::variant<std::nullptr_t, qint64, double, bool, QByteArray>;

// Sends the sale's statements through an engine's own calls; Engine runs one statement and gives
// the first column of its first row.
template <typename Engine>
void rawSale(Engine& engine, const NewSale& sale, bool postgres) {
  const QByteArray saleId = sale.saleId.toUtf8();
  const QByteArray customer = sale.customerId->toUtf8();
  engine.plain(postgres ? "BEGIN" : "BEGIN IMMEDIATE");
  if (postgres) engine.run(kLock, {});
  const qint64 points = engine.run(kSelectCustomer, {customer}, 7);
  engine.run(kSetPoints, {points - sale.pointsRedeemed, customer});
  engine.run(kAddPoints, {sale.pointsEarned, customer});
  engine.run(kInsertSale, {saleId,
                           sale.reference.toUtf8(),
                           sale.ticketNumber,
                           sale.total,
                           sale.discount,
                           sale.paymentMethod.toUtf8(),
                           nullptr,
                           sale.amountReceived,
                           sale.change,
                           storedSeconds(QDateTime::currentDateTime()),
                           nullptr,
                           nullptr,
                           customer,
                           sale.pointsEarned,
                           sale.pointsRedeemed,
                           sale.discountFromPoints,
                           false,
                           nullptr,
                           nullptr,
                           nullptr,
                           nullptr});
  for (const SaleItemData& item : sale.items) {
    engine.run(kInsertItem, {item.id.toUtf8(), saleId, item.productId->toUtf8(), nullptr, item.productName.toUtf8(),
                             item.quantity, item.unitPrice, item.subtotal, nullptr});
  }
  for (const SaleItemData& item : sale.items) {
    engine.plain("SAVEPOINT zv_sp1");
    if (postgres) engine.run(kLock, {});
    engine.run(kMoveProduct, {-item.quantity, item.productId->toUtf8()});
    engine.plain("RELEASE SAVEPOINT zv_sp1");
  }
  engine.run(kSelectSetting, {QByteArray("feature_recipes")}, 1);
  engine.run(kAddSpent, {sale.total, customer});
  engine.run(kInsertQueue, {newId().toUtf8(), QByteArray("sale"), sale.payload.toJson(), QByteArray("pending"),
                            qint64(0), storedSeconds(QDateTime::currentDateTime())});
  engine.plain("COMMIT");
}

template <typename Engine>
void rawSales(benchmark::State& state, Engine& engine, bool postgres) {
  bench::Latencies latencies;
  qint64 number = 0;
  for (auto _ : state) {
    const NewSale sale = cart(++number);
    const auto start = Clock::now();
    rawSale(engine, sale, postgres);
    latencies.add(state, Clock::now() - start);
  }
  latencies.report(state);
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
  qint64 run(const char* sql, std::initializer_list<Raw> values, int column = -1) {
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
    qint64 first = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (column >= 0) first = sqlite3_column_int64(statement, column);
    }
    sqlite3_reset(statement);
    return first;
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
  qint64 run(const char* sql, std::initializer_list<Raw> values, int column = -1) {
    QByteArray& name = names_[sql];
    if (name.isEmpty()) {
      name = "raw_" + QByteArray::number(qsizetype(names_.size()));
      PQclear(PQprepare(connection_, name.constData(),
                        PostgresExecutor::numberPlaceholders(QString::fromUtf8(sql)).constData(), int(values.size()),
                        nullptr));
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
    qint64 first = 0;
    if (column >= 0 && PQntuples(result) > 0) first = QByteArray(PQgetvalue(result, 0, column)).toLongLong();
    PQclear(result);
    return first;
  }

 private:
  PGconn* connection_;
  std::map<const char*, QByteArray> names_;
};

void SqliteLayer(benchmark::State& state) {
  static Till till(bench::sqliteFile("layer.db"));
  layerSales(state, till.service);
}

void SqliteRaw(benchmark::State& state) {
  { Till setup(bench::sqliteFile("raw.db")); }
  RawSqlite engine(bench::sqliteDir().filePath(QStringLiteral("raw.db")));
  rawSales(state, engine, false);
}

void PostgresLayer(benchmark::State& state) {
  static Till till(bench::postgresOf(bench::postgresDatabase("sale_layer")));
  layerSales(state, till.service);
}

void PostgresRaw(benchmark::State& state) {
  static const PostgresConnectionParams params = bench::postgresDatabase("sale_raw");
  { Till setup(bench::postgresOf(params)); }
  RawPostgres engine(params);
  rawSales(state, engine, true);
}

// Four tills of one database, each drawing its ticket number and storing 25 sales per iteration.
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
          NewSale sale = cart(0);
          sale.ticketNumber = service.getNextTicketNumber();
          service.saveSale(sale);
        }
      });
    }
    for (std::thread& thread : selling) thread.join();
  }
  state.SetItemsProcessed(state.iterations() * kTills * kSalesPerTill);
}

BENCHMARK(SqliteLayer)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(SqliteRaw)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) {
    benchmark::RegisterBenchmark("PostgresLayer", zivora::PostgresLayer)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(3);
    benchmark::RegisterBenchmark("PostgresRaw", zivora::PostgresRaw)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(3);
    benchmark::RegisterBenchmark("PostgresFourTills", zivora::PostgresFourTills)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
  } else {
    std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL runs do not run.\n");
  }
  return zivora::bench::runWithRatios(
      argc, argv,
      {{"save_sale sqlite", {"SqliteLayer", "SqliteRaw"}}, {"save_sale postgres", {"PostgresLayer", "PostgresRaw"}}});
}
