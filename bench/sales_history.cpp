// The sales history over 1,000,000 sales of four sellers over two years, on SQLite and (with ZIVORA_TEST_PG)
// PostgreSQL: the time to the first rows of the list (every sale, and one seller's month), the time of its count and
// total, and the CSV export of every sale and of one year, in seconds and peak resident memory. The export reads a page
// at a time, so its peak memory should not grow with the number of sales; the program ends with one line per engine,
// "ratio export peak memory 1,000,000 / 500,000 <engine>: x.xx".
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/sqlite_executor.h"
#include "core/services/local_store.h"
#include "modules/sales_history/controllers/sales_csv.h"
#include "modules/sales_history/controllers/sales_table_model.h"
#include "modules/sales_history/repositories/sales_history_repository.h"
#include "support/peak_memory.h"
#include "filled_shop.h"
#include "table_fill.h"

namespace zivora {
namespace {

using app::SalesFilter;
using bench::noise;
using bench::RowSink;
using test::peakResidentKb;

constexpr qint64 kSales = 1000000;
constexpr int kDays = 2 * 365;
const char* const kSellers[] = {"Karim", "Nadia", "Yacine", "Samira"};
// Picked by index modulo five, so repeating "cash" gives it three chances in five, against one
// each for the others.
const char* const kMethods[] = {"cash", "cash", "cash", "tpe", "debt"};

[[noreturn]] void die(const QString& message) { bench::die("sales_history", message); }

QDateTime firstMoment() { return QDateTime(QDate(2024, 1, 1), QTime(8, 0)); }

// One noise value feeds all the varying columns, each taking it from a different bit upwards.
// Totals are quarters between 12.50 and 2,012.25, which a double holds exactly, and discounts are
// 0, 25, 50 or 75.
void eachSale(const RowSink& sink) {
  for (qint64 i = 0; i < kSales; ++i) {
    const quint64 bits = noise(quint64(i), 1);
    // The step is a whole number of seconds: 63,072,000 / 1,000,000 gives 63, not 63.072. The last
    // sale therefore falls about 20 hours before the two years are over.
    const QDateTime moment = firstMoment().addSecs(i * (qint64(kDays) * 86400 / kSales));
    // The reference is the row number in base 36, so it is unique and short: sale 999,999 gets
    // "LFLR". Ticket numbers start over every 1,000 sales.
    SalesCompanion row = SalesCompanion::insert({.id = QStringLiteral("sale-%1").arg(i, 8, 10, QLatin1Char('0')),
                                                 .reference = QString::number(i, 36).toUpper(),
                                                 .ticketNumber = i % 1000,
                                                 .total = double(50 + (bits >> 20) % 8000) / 4,
                                                 .discount = double((bits >> 40) % 4) * 25,
                                                 .paymentMethod = QLatin1String(kMethods[bits % 5]),
                                                 .soldAt = moment,
                                                 .processedByName = QString::fromLatin1(kSellers[(bits >> 8) % 4]),
                                                 .pointsEarned = 0,
                                                 .pointsRedeemed = 0,
                                                 .discountFromPoints = 0.0});
    row.synced = (bits >> 12) % 2 == 0;
    sink(row.columnMap());
  }
}

const std::vector<bench::TableFill>& tables() {
  static const std::vector<bench::TableFill> all = {{"sales", eachSale}};
  return all;
}

// The repository is built on the base class's service, which exists before any member here is
// initialized. Exports go to outDir, which is deleted along with the shop.
struct Shop : bench::FilledShop {
  QTemporaryDir outDir;
  app::SalesHistoryRepository sales{service};

  Shop(DatabaseService::ExecutorFactory factory, const std::function<void()>& fill)
      : FilledShop("sales_history", std::move(factory), fill) {
    // An empty filter counts every sale. Checking here, as the shop opens, ends the program before
    // a partly filled table can be timed.
    if (sales.totals({}).count != kSales) die(QStringLiteral("the fill did not write every sale"));
  }
};

// The statics are built in this order on the first call and destroyed in reverse, so the file's
// path and directory outlive the shop that uses them. Being static, the path needs no capture in
// the two lambdas.
Shop& sqliteShop() {
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QStringLiteral("sales.db"));
  static Shop shop([](const LocalStore&) { return std::make_shared<SqliteExecutor>(path); },
                   [] { bench::fillSqlite(path, tables(), 500); });
  return shop;
}

// Nothing here runs until a benchmark calls it, and main registers PostgreSQL benchmarks only when
// ZIVORA_TEST_PG is set. The fill and the service share the same parameters and so the same
// database.
Shop& postgresShop() {
  static const PostgresConnectionParams params = bench::postgresDatabase("sales_history");
  static Shop shop([](const LocalStore&) { return std::make_shared<PostgresExecutor>(params); },
                   [] { bench::fillPostgres(params, tables()); });
  return shop;
}

// June 2025 lies well inside the filled period. At one sale every 63 seconds it holds about 41,000
// sales, before the seller narrows them.
SalesFilter oneSellersMonth() {
  SalesFilter filter;
  filter.from = QDateTime(QDate(2025, 6, 1), QTime(0, 0));
  filter.until = QDateTime(QDate(2025, 7, 1), QTime(0, 0));
  filter.seller = QStringLiteral("Nadia");
  return filter;
}

// Starts 365 days after the first sale and has no end. With 63-second steps the first sale kept is
// number 500,572, leaving 499,428, slightly under half the table.
SalesFilter lastYear() {
  SalesFilter filter;
  filter.from = firstMoment().addSecs(qint64(kDays) * 86400 / 2);
  return filter;
}

}  // namespace
}  // namespace zivora

// Registers everything first, then runs it, and prints the memory ratios last, since the exports
// fill in peaks as they run.
int main(int argc, char** argv) {
  using namespace zivora;
  // Holds functions, not shops, so an engine is opened and filled only when the first of its
  // benchmarks runs.
  std::vector<std::pair<std::string, Shop& (*)()>> engines = {{"sqlite", sqliteShop}};
  if (!qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) engines.emplace_back("postgres", postgresShop);
  else std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL runs do not run.\n");

  // Peak memory of each export, by engine: {half, whole}.
  static std::map<std::string, std::pair<double, double>> peaks;
  for (const auto& [engine, shop] : engines) {
    const auto firstRows = [shop = shop](const std::string& name, SalesFilter filter) {
      // The lambda copies the function and the filter because it runs after this loop has ended
      // and its variables are gone.
      benchmark::RegisterBenchmark(name.c_str(), [shop, filter](benchmark::State& state) {
        // Opened ahead of the timing loop: the first call may fill a million rows, which must not
        // count as query time.
        Shop& opened = shop();
        for (auto _ : state) {
          // Uses the page size of the application's own table model, so a change there changes
          // what is measured here.
          const std::vector<Sale> page = opened.sales.page(filter, std::nullopt, app::SalesTableModel::pageSize);
          if (page.empty()) state.SkipWithError("no rows");
          benchmark::DoNotOptimize(page.data());
        }
      })->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    };
    firstRows("first_rows_all_" + engine, {});
    firstRows("first_rows_seller_month_" + engine, oneSellersMonth());
    benchmark::RegisterBenchmark(("count_and_total_all_" + engine).c_str(), [shop = shop](benchmark::State& state) {
      Shop& opened = shop();
      for (auto _ : state) benchmark::DoNotOptimize(opened.sales.totals({}).total);
    })->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

    const auto exportOf = [shop = shop, engine = engine](const std::string& name, SalesFilter filter, bool whole) {
      // Runs a single iteration, so the peak belongs to one export. It stores its result in peaks,
      // which needs no capture because it is static and is still there when the benchmark runs.
      benchmark::RegisterBenchmark(name.c_str(), [shop, filter, engine, whole](benchmark::State& state) {
        Shop& opened = shop();
        QString path;
        // Read once the shop is open and before the export begins; the growth counter is the later
        // reading less this one.
        const qint64 before = peakResidentKb(true);
        for (auto _ : state) {
          // The returned path is kept for the file size, which is read after the loop and so
          // outside the measured time.
          path = app::SalesCsv::write(opened.service, filter, opened.outDir.path(), QDateTime::currentDateTime());
        }
        const double peak = double(peakResidentKb()) / 1024;
        state.counters["peak_rss_MB"] = peak;
        state.counters["peak_rss_growth_MB"] = peak - double(before) / 1024;
        state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
        (whole ? peaks[engine].second : peaks[engine].first) = peak;
      })->Iterations(1)->Unit(benchmark::kSecond);
    };
    // The last argument chooses the side of the pair in peaks: false stores the half, true the
    // whole. The final ratio divides the second by the first.
    exportOf("export_500k_" + engine, lastYear(), false);
    exportOf("export_1M_" + engine, {}, true);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // An engine with no export run has no entry and prints no line. If the half was left out, for
  // example by a benchmark filter, its peak is still 0 and the line shows 0.00 instead of dividing
  // by zero. Peaks of 120 and 126 MB print 1.05.
  for (const auto& [engine, peak] : peaks) {
    std::printf("ratio export peak memory 1,000,000 / 500,000 %s: %.2f\n", engine.c_str(),
                peak.first > 0 ? peak.second / peak.first : 0.0);
  }
  return 0;
}
