// The product list over 100,000 products, each with a picture of about 2 kB, on SQLite and (with ZIVORA_TEST_PG)
// PostgreSQL: the time to the first page of the list and to the first page of a search, and the pictures of one
// screen of lines, against reading the whole catalogue as one list. Ends with
// "ratio first page / whole catalogue <engine>: x.xx" and "ratio search first page / whole catalogue <engine>: x.xx".
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/sqlite_executor.h"
#include "core/services/local_store.h"
#include "modules/products/controllers/product_table_model.h"
#include "modules/products/repositories/product_list_repository.h"
#include "filled_shop.h"
#include "table_fill.h"

namespace zivora {
namespace {

using bench::noise;
using bench::RowSink;

// The ids pad to six digits, which holds the last product, 99999.
constexpr qint64 kProducts = 100000;
constexpr int kScreenLines = 12;
const char* const kWords[] = {"Jus", "Lait", "Eau", "Café", "Biscuit", "Pain", "Yaourt", "Riz", "Huile", "Sucre"};

void eachProduct(const RowSink& sink) {
  // Built once and used for every row: 2,048 characters each, about 205 MB over the whole table.
  // This is the weight that the baseline reads and the list's pages are measured against.
  const QString picture = QString(2048, QLatin1Char('A'));
  for (qint64 i = 0; i < kProducts; ++i) {
    // One draw serves three columns: the remainder by 10 picks the word, the bits from 8 up give a
    // price of 50 to 5,049, and those from 20 up a stock of 0 to 199.
    const quint64 bits = noise(quint64(i), 7);
    // A word and the product's number, as in "Lait 942", so names are unique and one word is
    // shared by many products.
    const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(kWords[bits % 10])).arg(i);
    ProductsCompanion row = ProductsCompanion::insert({.id = QStringLiteral("product-%1").arg(i, 6, 10, QLatin1Char('0')),
                                                       .type = QStringLiteral("simple"),
                                                       .name = name,
                                                       .slug = name.toLower(),
                                                       .sku = QString::number(6130000000000 + i),
                                                       .price = double(50 + (bits >> 8) % 5000),
                                                       .image = picture,
                                                       .isVariable = false,
                                                       .stock = qint64((bits >> 20) % 200),
                                                       .warehouseStock = qint64((bits >> 20) % 200)});
    sink(row.columnMap());
  }
}

const std::vector<bench::TableFill>& tables() {
  static const std::vector<bench::TableFill> all = {{"products", eachProduct}};
  return all;
}

struct Shop : bench::FilledShop {
  // Initialised after the base class, which has by then opened and filled the database.
  app::ProductListRepository list{service};

  Shop(DatabaseService::ExecutorFactory factory, const std::function<void()>& fill)
      : FilledShop("product_list", std::move(factory), fill) {}
};

Shop& sqliteShop() {
  // The order of these statics matters. They are destroyed in reverse, so the shop closes its
  // database before the directory holding the file is removed. The fill runs once, on the first
  // call.
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QStringLiteral("products.db"));
  static Shop shop([](const LocalStore&) { return std::make_shared<SqliteExecutor>(path); },
                   [] { bench::fillSqlite(path, tables(), 200); });
  return shop;
}

Shop& postgresShop() {
  // Making the database also sets up its removal at exit. As this happens before the shop is
  // built, the shop is destroyed first and its connection is gone when the drop runs.
  static const PostgresConnectionParams params = bench::postgresDatabase("product_list");
  static Shop shop([](const LocalStore&) { return std::make_shared<PostgresExecutor>(params); },
                   [] { bench::fillPostgres(params, tables()); });
  return shop;
}

// Takes the function rather than the shop, so a database is made and filled only when one of its
// benchmarks first runs. Each body calls it ahead of its loop, which keeps the fill out of the
// times.
void registerFor(const std::string& engine, Shop& (*shop)()) {
  const auto firstPage = [shop](const std::string& name, const QString& search) {
    // Captures by value, because the benchmark runs after registerFor has returned.
    benchmark::RegisterBenchmark(name.c_str(), [shop, search](benchmark::State& state) {
      Shop& opened = shop();
      for (auto _ : state) {
        const std::vector<Product> page = opened.list.page(search, std::nullopt, app::ProductTableModel::pageSize);
        // Without this, a search that matched nothing would pass for a very fast one.
        if (page.empty()) state.SkipWithError("no rows");
        benchmark::DoNotOptimize(page.data());
      }
    })->Unit(benchmark::kMillisecond);
  };
  firstPage("first_page_" + engine, {});
  // Follows the form of the fill's names, a word and then a number.
  firstPage("search_first_page_" + engine, QStringLiteral("lait 9"));
  benchmark::RegisterBenchmark(("screen_pictures_" + engine).c_str(), [shop](benchmark::State& state) {
    Shop& opened = shop();
    QStringList ids;
    // Steps of 997 spread the twelve products over the table, from product-000000 to
    // product-010967, instead of taking neighbours. The padding must match the ids of the fill.
    // The list is built before the loop and so is not timed.
    for (int i = 0; i < kScreenLines; ++i) ids << QStringLiteral("product-%1").arg(i * 997, 6, 10, QLatin1Char('0'));
    for (auto _ : state) benchmark::DoNotOptimize(opened.list.pictures(ids).size());
  })->Unit(benchmark::kMillisecond);
  // The baseline: the whole catalogue read as one list, pictures included.
  benchmark::RegisterBenchmark(("whole_catalogue_" + engine).c_str(), [shop](benchmark::State& state) {
    Shop& opened = shop();
    for (auto _ : state) benchmark::DoNotOptimize(opened.service.getProducts().size());
  })->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  // Each entry holds a label and the two benchmarks to divide, first by second: first_page_sqlite
  // over whole_catalogue_sqlite, for example. The names must match those given in registerFor.
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> comparisons;
  std::vector<std::pair<std::string, Shop& (*)()>> engines = {{"sqlite", sqliteShop}};
  // A variable set to an empty string counts as not set, and only SQLite runs.
  if (!qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) engines.emplace_back("postgres", postgresShop);
  else std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL runs do not run.\n");
  for (const auto& [engine, shop] : engines) {
    registerFor(engine, shop);
    comparisons.push_back({"first page / whole catalogue " + engine,
                           {"first_page_" + engine, "whole_catalogue_" + engine}});
    comparisons.push_back({"search first page / whole catalogue " + engine,
                           {"search_first_page_" + engine, "whole_catalogue_" + engine}});
  }
  // Runs last, once the benchmarks of each engine are registered.
  return bench::runWithRatios(argc, argv, comparisons);
}
