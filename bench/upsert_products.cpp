// Inserting-or-updating 10,000 products in one transaction through the data-access layer,
// against raw engine calls with one reused statement, on SQLite and (with ZIVORA_TEST_PG) PostgreSQL.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "core/database/postgres_executor.h"
#include "core/database/sqlite_executor.h"
#include "core/database/table_statements.h"
#include "core/utils/real_format.h"
#include "postgres_bench_database.h"
#include "ratio_reporter.h"

namespace zivora {
namespace {

constexpr int kProducts = 10000;

// The id depends on i alone, so every later round meets the rows of the first and takes the update
// path. The round goes into the name, price and stock, so those updates carry new values:
// product(107, 2) has price 100 + 107 + 2 = 209, stock 107 % 50 + 2 = 9 and warehouse stock 107 %
// 9 = 8.
ProductsCompanion product(int i, int round) {
  return ProductsCompanion{.id = QStringLiteral("prod-%1").arg(i),
                           .parentId = std::nullopt,
                           .type = QStringLiteral("simple"),
                           .name = QStringLiteral("Produit %1 (%2)").arg(i).arg(round),
                           .slug = QStringLiteral("produit-%1").arg(i),
                           .sku = QStringLiteral("SKU%1").arg(i),
                           .price = 100.0 + i + round,
                           .promoPrice = std::nullopt,
                           .image = std::nullopt,
                           .category = QStringLiteral("Boissons"),
                           .description = std::nullopt,
                           .isVariable = false,
                           .isActiveInPos = true,
                           .stock = qint64(i % 50 + round),
                           .warehouseStock = qint64(i % 9),
                           .minStockAlert = qint64(2),
                           .purchasePrice = 60.0 + i,
                           .isRentable = false,
                           .rentalNote = std::nullopt,
                           .subcategoryId = std::nullopt,
                           .ingredients = std::nullopt,
                           .acceptsExtras = false,
                           .isCombo = false};
}

// The raw benchmarks bind by position, the n-th entry of columnMap() to the n-th name here, so
// both orders must agree. "id" stays first because rawUpsertSql leaves index 0 out of the updates.
// A new column also changes the 23 in rawUpsertSql and PostgresRaw.
const char* kColumns[] = {"id", "parent_id", "type", "name", "slug", "sku", "price", "promo_price",
                          "image", "category", "description", "is_variable", "is_active_in_pos", "stock",
                          "warehouse_stock", "min_stock_alert", "purchase_price", "is_rentable", "rental_note",
                          "subcategory_id", "ingredients", "accepts_extras", "is_combo"};

// The raw statement a hand-written importer would use, with $n or ?n placeholders.
QByteArray rawUpsertSql(bool postgres) {
  QByteArray columns, values, updates;
  for (int i = 0; i < 23; ++i) {
    const QByteArray name = QByteArray("\"") + kColumns[i] + "\"";
    const QByteArray placeholder = (postgres ? "$" : "?") + QByteArray::number(i + 1);
    columns += (i ? ", " : "") + name;
    values += (i ? ", " : "") + placeholder;
    // The numbered placeholder of the VALUES list is used again, so each value is bound once for
    // both paths: index 1 gives "parent_id" = $2. The id, being the conflict key, is not updated,
    // and the separator therefore starts at index 2.
    if (i) updates += (i > 1 ? ", " : "") + name + " = " + placeholder;
  }
  return "INSERT INTO \"products\" (" + columns + ") VALUES (" + values + ") ON CONFLICT (\"id\") DO UPDATE SET " + updates;
}

// An executor and the data-access object built on it, which share ownership of the executor. db
// stays null until createProducts runs, and the layer benchmarks test that to create the table
// once.
struct Database {
  std::shared_ptr<SqlExecutor> executor;
  std::unique_ptr<AppDatabase> db;
  void createProducts() {
    db = std::make_unique<AppDatabase>(executor);
    executor->execute(db->products().createTableSql(executor->dialect()));
  }
};

// One iteration is one transaction of kProducts upserts. Building each product is inside the timed
// loop here and in the raw benchmarks, so both sides of a ratio pay for it.
void layerUpserts(benchmark::State& state, Database& database) {
  int round = 0;
  for (auto _ : state) {
    ++round;
    database.executor->transaction([&] {
      for (int i = 0; i < kProducts; ++i) {
        sql::insert(*database.db, database.db->products(), product(i, round), sql::InsertMode::OrUpdate);
      }
    });
  }
}

// Values of one product as raw texts; the same values the layer binds.
std::vector<std::optional<QByteArray>> rawValues(const ProductsCompanion& p) {
  std::vector<std::optional<QByteArray>> values;
  const ColumnMap columns = p.columnMap();
  for (const auto& entry : columns.entries()) {
    const SqlValue& v = entry.value;
    // An empty optional stands for SQL NULL, which keeps it apart from an empty text. PostgresRaw
    // turns it into a null pointer.
    if (v.isNull()) values.emplace_back();
    else if (v.kind() == ColumnKind::Text) values.emplace_back(v.text().toUtf8());
    else if (v.kind() == ColumnKind::Int) values.emplace_back(QByteArray::number(v.integer()));
    else if (v.kind() == ColumnKind::Real) values.emplace_back(formatReal(v.real()).toLatin1());
    else values.emplace_back(v.boolean() ? QByteArray("1") : QByteArray("0"));
  }
  return values;
}

Database& sqliteLayer() {
  static QTemporaryDir dir;
  // Static because the benchmark library may call the function several times while it settles the
  // iteration count; later calls reuse the filled table. The directory is declared first so that
  // it is destroyed last, after the executor working in it.
  static Database database{std::make_shared<SqliteExecutor>(dir.filePath(QStringLiteral("layer.db"))), nullptr};
  if (!database.db) database.createProducts();
  return database;
}

void SqliteLayer(benchmark::State& state) { layerUpserts(state, sqliteLayer()); }

void SqliteRaw(benchmark::State& state) {
  static QTemporaryDir dir;
  Database setup{std::make_shared<SqliteExecutor>(dir.filePath(QStringLiteral("raw.db"))), nullptr};
  // The layer creates the table so that both sides write to the same schema. Its connection is
  // closed before the raw one opens the file.
  setup.createProducts();
  setup.executor->close();
  sqlite3* db = nullptr;
  sqlite3_open(dir.filePath(QStringLiteral("raw.db")).toUtf8().constData(), &db);
  // With these settings SQLite syncs the write-ahead log at each commit, so the timing includes
  // that cost.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, rawUpsertSql(false).constData(), -1, &statement, nullptr);
  int round = 0;
  for (auto _ : state) {
    ++round;
    // Takes the write lock at once instead of at the first upsert.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kProducts; ++i) {
      const ProductsCompanion p = product(i, round);
      // SQLite numbers its parameters from 1. The index moves on after a null too, or the later
      // values would land in the wrong columns.
      int index = 1;
      const ColumnMap columns = p.columnMap();
      for (const auto& entry : columns.entries()) {
        const SqlValue& v = entry.value;
        if (v.isNull()) sqlite3_bind_null(statement, index);
        else if (v.kind() == ColumnKind::Text) {
          const QByteArray text = v.text().toUtf8();
          // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is gone
          // before the statement is stepped.
          sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (v.kind() == ColumnKind::Int) sqlite3_bind_int64(statement, index, v.integer());
        else if (v.kind() == ColumnKind::Real) sqlite3_bind_double(statement, index, v.real());
        else sqlite3_bind_int64(statement, index, v.boolean() ? 1 : 0);
        ++index;
      }
      if (sqlite3_step(statement) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      // A stepped statement must be reset before it can be bound again. Reset keeps the old
      // bindings, which does no harm as each parameter, nulls included, is bound anew for the next
      // product.
      sqlite3_reset(statement);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

void PostgresLayer(benchmark::State& state) {
  static Database database{std::make_shared<PostgresExecutor>(bench::postgresDatabase("layer")), nullptr};
  if (!database.db) database.createProducts();
  layerUpserts(state, database);
}

void PostgresRaw(benchmark::State& state) {
  const PostgresConnectionParams params = bench::postgresDatabase("raw");
  Database setup{std::make_shared<PostgresExecutor>(params), nullptr};
  setup.createProducts();
  setup.executor->close();
  PGconn* connection = bench::connectRaw(params);
  // Prepared once, outside the timed loop. With no parameter types given, the server infers them
  // from the columns.
  PQclear(PQprepare(connection, "upsert", rawUpsertSql(true).constData(), 0, nullptr));
  int round = 0;
  for (auto _ : state) {
    ++round;
    PQclear(PQexec(connection, "BEGIN"));
    for (int i = 0; i < kProducts; ++i) {
      const auto raw = rawValues(product(i, round));
      const char* texts[23];
      // These pointers borrow from raw, which must live until the statement has been executed. A
      // null pointer sends NULL.
      for (int c = 0; c < 23; ++c) texts[c] = raw[c] ? raw[c]->constData() : nullptr;
      // The null lengths and formats mean that every parameter is zero-terminated text, which is
      // why rawValues writes numbers and booleans as text.
      PGresult* result = PQexecPrepared(connection, "upsert", 23, texts, nullptr, nullptr, 0);
      if (PQresultStatus(result) != PGRES_COMMAND_OK) state.SkipWithError(PQerrorMessage(connection));
      PQclear(result);
    }
    PQclear(PQexec(connection, "COMMIT"));
  }
  PQfinish(connection);
}

BENCHMARK(SqliteLayer)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(SqliteRaw)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  // These two are registered at run time because they depend on the environment; an empty variable
  // counts as unset. Registration has to come before runWithRatios.
  if (!qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) {
    benchmark::RegisterBenchmark("PostgresLayer", zivora::PostgresLayer)->Unit(benchmark::kMillisecond)->MinTime(2);
    benchmark::RegisterBenchmark("PostgresRaw", zivora::PostgresRaw)->Unit(benchmark::kMillisecond)->MinTime(2);
  } else {
    std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL comparison does not run.\n");
  }
  // Each pair names the layer's benchmark, then the raw one. The names must match the registered
  // ones exactly.
  return zivora::bench::runWithRatios(argc, argv,
                                      {{"upsert_products sqlite", {"SqliteLayer", "SqliteRaw"}},
                                       {"upsert_products postgres", {"PostgresLayer", "PostgresRaw"}}});
}
