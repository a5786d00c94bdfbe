// Reading 100,000 rows of a 10-column table through the row reader, against a hand-written
// sqlite3 loop that builds the same records from the same rows.
#include <sqlite3.h>

#include <QTemporaryDir>

#include "core/database/schema/table_macros.h"
#include "core/database/sqlite_executor.h"
#include "core/database/table_statements.h"
#include "ratio_reporter.h"

namespace zivora {

// One entry per column: member, column name, type, nullability, default, and whether an insert
// must give it. The order matters beyond the macros, because HandWrittenLoop reads the columns by
// position, id being 0 and purchase_price 9. A column moved or added here needs the same change
// there.
#define ZV_BENCH_ITEMS_COLUMNS(C)                                          \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                            \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                        \
  C(sku, "sku", Text, Nullable, dflt::none(), OPT)                         \
  C(price, "price", Real, Nullable, dflt::none(), OPT)                     \
  C(stock, "stock", Int, NotNull, dflt::integer(0), OPT)                   \
  C(warehouseStock, "warehouse_stock", Int, NotNull, dflt::integer(0), OPT) \
  C(isActive, "is_active", Bool, NotNull, dflt::boolean(true), OPT)        \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)         \
  C(note, "note", Text, Nullable, dflt::none(), OPT)                       \
  C(purchasePrice, "purchase_price", Real, NotNull, dflt::real(0.0), OPT)

// Both macros take the same column list, so the declared record and the table's definition cannot
// drift apart.
ZV_DECLARE_TABLE(BenchItems, BenchItem, ZV_BENCH_ITEMS_COLUMNS, WITH_INSERT, NO_COPY)
ZV_DEFINE_TABLE(BenchItems, BenchItem, "bench_items", ZV_BENCH_ITEMS_COLUMNS)

namespace {

constexpr int kRows = 100000;

// The filled database both benchmarks read. Members are destroyed in reverse order, so the table
// goes before the database it points to, and the directory is removed last, once the executor has
// let go of the file.
struct Fixture {
  QTemporaryDir dir;
  std::shared_ptr<SqliteExecutor> executor;
  std::unique_ptr<AppDatabase> database;
  std::unique_ptr<BenchItemsTable> table;

  Fixture() {
    executor = std::make_shared<SqliteExecutor>(dir.filePath(QStringLiteral("bench.db")));
    database = std::make_unique<AppDatabase>(executor);
    table = std::make_unique<BenchItemsTable>(database.get());
    executor->execute(table->createTableSql(SqlDialect::Sqlite));
    const QDateTime now = QDateTime::currentDateTime();
    // One transaction around all the inserts; otherwise SQLite would commit each of the 100,000
    // rows on its own, making the fill far slower.
    executor->transaction([&] {
      for (int i = 0; i < kRows; ++i) {
        // Nulls are mixed in on purpose of the row number: sku is null in every third row, price
        // in every fifth and note in all, so both readers take their null and non-null paths.
        sql::insert(*database, *table,
                    BenchItemsCompanion{.id = QStringLiteral("item-%1").arg(i),
                                        .name = QStringLiteral("Produit numéro %1").arg(i),
                                        .sku = i % 3 ? std::optional(QStringLiteral("SKU%1").arg(i)) : std::nullopt,
                                        .price = i % 5 ? std::optional(i * 1.5) : std::nullopt,
                                        .stock = i % 100,
                                        .warehouseStock = i % 7,
                                        .isActive = i % 2 == 0,
                                        .createdAt = now.addSecs(-i),
                                        .note = std::nullopt,
                                        .purchasePrice = i * 0.75});
      }
    });
  }
};

// Built on the first call and shared afterwards. Both benchmarks call it ahead of their timing
// loop, so the fill is never part of a measured time.
Fixture& fixture() {
  static Fixture instance;
  return instance;
}

void RowReader(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    std::vector<BenchItem> rows = sql::select(*f.database, *f.table);
    benchmark::DoNotOptimize(rows.data());
    // A run marked with an error is left out by RatioReporter, so a wrong count makes the ratio
    // "unavailable" and not a misleading number.
    if (rows.size() != kRows) state.SkipWithError("wrong row count");
  }
}

// Null is tested first, which keeps a null column apart from an empty text. The byte count is
// passed along, so the text need not be measured, and QString makes its own copy, since SQLite's
// buffer does not outlive the next step.
std::optional<QString> optionalText(sqlite3_stmt* s, int i) {
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// Opens its own read-only connection to the fixture's file and prepares the statement once; only
// stepping, building the records and freeing them are timed.
void HandWrittenLoop(benchmark::State& state) {
  Fixture& f = fixture();
  sqlite3* db = nullptr;
  sqlite3_open_v2(f.executor->path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM \"bench_items\"", -1, &s, nullptr);
  for (auto _ : state) {
    std::vector<BenchItem> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
      // id and name are NOT NULL, so their optionals can be dereferenced directly. created_at is
      // stored in seconds and multiplied by 1,000 for Qt's milliseconds; is_active is stored as an
      // integer.
      rows.push_back(BenchItem{
          .id = *optionalText(s, 0),
          .name = *optionalText(s, 1),
          .sku = optionalText(s, 2),
          .price = sqlite3_column_type(s, 3) == SQLITE_NULL ? std::nullopt : std::optional(sqlite3_column_double(s, 3)),
          .stock = sqlite3_column_int64(s, 4),
          .warehouseStock = sqlite3_column_int64(s, 5),
          .isActive = sqlite3_column_int64(s, 6) != 0,
          .createdAt = QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(s, 7) * 1000, Qt::LocalTime),
          .note = optionalText(s, 8),
          .purchasePrice = sqlite3_column_double(s, 9)});
    }
    // Rewinds the prepared statement so that the next iteration starts again at the first row.
    sqlite3_reset(s);
    benchmark::DoNotOptimize(rows.data());
    if (rows.size() != kRows) state.SkipWithError("wrong row count");
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has an
  // unfinalized one.
  sqlite3_finalize(s);
  sqlite3_close(db);
}

BENCHMARK(RowReader)->Unit(benchmark::kMillisecond);
BENCHMARK(HandWrittenLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zivora

// The two names must match the registered functions exactly, or the ratio prints as unavailable.
// With 55 ms for RowReader and 50 ms for the loop, the line reads "ratio row_reader: 1.10".
int main(int argc, char** argv) {
  return zivora::bench::runWithRatios(argc, argv, {{"row_reader", {"RowReader", "HandWrittenLoop"}}});
}
