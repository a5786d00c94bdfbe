// The statistics of a year of 100,000 sales of three lines each, with a year of the same business before it,
// expenses, returns and rental and event payments, on SQLite and (with ZIVORA_TEST_PG) PostgreSQL: the time to load
// the year and its previous period (every figure and chart of both), and how far a load raises the peak resident
// memory. The same shop with half the sales shows whether that growth follows the lines; the program ends with one
// line per engine, "load peak memory growth <engine>: x.xx MB at 150,000 lines, y.yy MB at 300,000".
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/sqlite_executor.h"
#include "core/services/local_store.h"
#include "core/sync/api_service.h"
#include "core/utils/local_time_zone.h"
#include "modules/statistics/controllers/chart_scales.h"
#include "modules/statistics/controllers/statistics_service.h"
#include "support/peak_memory.h"
#include "filled_shop.h"
#include "table_fill.h"

namespace zivora {
namespace {

using bench::noise;
using bench::RowSink;

// This is the sales count of one year. The fill makes two such years, so the full shop holds
// 200,000 sales and 600,000 lines, while the sizes in the benchmark names and the final report are
// the lines of one year: 100,000 × 3 = 300,000.
constexpr qint64 kFullYearSales = 100000;
constexpr int kLinesPerSale = 3;
constexpr int kProducts = 400;
// Cash stands three times so that about three sales in five are paid in cash. The fill picks with
// a literal % 5 here and % 7 for the expense types, so a change in either list's length needs the
// same change there.
const char* const kMethods[] = {"cash", "cash", "cash", "tpe", "debt"};
const char* const kExpenseTypes[] = {"rent", "electricity", "water", "supplies", "salary", "advance", "other"};

[[noreturn]] void die(const QString& message) { bench::die("statistics", message); }

// 2024 and 2025, each with `yearSales` sales between 8h and 20h.
QDate firstDay() { return QDate(2024, 1, 1); }
Period loadedYear() { return Period::preset(QStringLiteral("year"), QDate(2025, 6, 15)); }

// Spreads `count` rows evenly over the 731 days of 2024 (366) and 2025 (365). For i = 100,000 of
// 200,000 the day is 73,100,000 / 200,000 = 365, which is 31 December 2024. The index must stay
// below `count`, or the date falls past 2025. The noise adds 0 to 43,199 seconds to 8:00, so days
// rise with i but times within a day do not.
QDateTime momentOf(qint64 i, qint64 count, quint64 salt) {
  const qint64 day = i * 731 / count;
  return QDateTime(firstDay().addDays(day), QTime(8, 0)).addSecs(qint64(noise(quint64(i), salt) % (12 * 3600)));
}

// Describes each table as a name and a function that pushes its rows into a sink one by one, so
// the rows are never all held in a list here. The functions run after this one has returned, which
// is why they capture `prefix` and `sales` by value. The prefix puts the shop's size in each row's
// id, as in 50000-s0 and 100000-s0, so ids of the two sizes never meet.
std::vector<bench::TableFill> tables(qint64 yearSales) {
  const qint64 sales = 2 * yearSales;
  const auto prefix = QString::number(yearSales);
  return {
      {"sales",
       [=](const RowSink& sink) {
         for (qint64 i = 0; i < sales; ++i) {
           // One draw feeds three columns through different shifts. The total runs from 25.00 to
           // 10,024.75 in quarters, which a double holds exactly, and the discount is 0, 10 or 20,
           // so it stays below even the smallest total.
           const quint64 bits = noise(quint64(i), 1);
           // The base 36 reference is unique (sale 199,999 is 4abj), while ticket numbers start
           // again after 999. The total is drawn on its own and is not the sum of the sale's
           // lines.
           sink(SalesCompanion::insert({.id = prefix + QStringLiteral("-s%1").arg(i),
                                        .reference = QString::number(i, 36),
                                        .ticketNumber = i % 1000,
                                        .total = double(100 + bits % 40000) / 4,
                                        .discount = double((bits >> 20) % 3) * 10,
                                        .paymentMethod = QLatin1String(kMethods[(bits >> 30) % 5]),
                                        .soldAt = momentOf(i, sales, 2),
                                        .pointsEarned = 0,
                                        .pointsRedeemed = 0,
                                        .discountFromPoints = 0.0})
                    .columnMap());
         }
       }},
      {"sale_items",
       [=](const RowSink& sink) {
         for (qint64 i = 0; i < sales * kLinesPerSale; ++i) {
           const quint64 bits = noise(quint64(i), 3);
           const qint64 quantity = qint64(1 + bits % 4);
           const double unitPrice = double(50 + (bits >> 8) % 2000) / 2;
           sink(SaleItemsCompanion::insert({.id = prefix + QStringLiteral("-i%1").arg(i),
                                            .saleId = prefix + QStringLiteral("-s%1").arg(i / kLinesPerSale),
                                            .productName = QStringLiteral("Produit %1").arg((bits >> 24) % kProducts),
                                            .quantity = quantity,
                                            .unitPrice = unitPrice,
                                            .subtotal = unitPrice * double(quantity)})
                    .columnMap());
         }
       }},
      {"returns",
       [=](const RowSink& sink) {
         // Returns grow with the shop, one for every hundred sales. The same `sales / 100` goes to
         // momentOf so that they cover both years.
         for (qint64 i = 0; i < sales / 100; ++i) {
           ReturnsCompanion row = ReturnsCompanion::insert(
               {.id = prefix + QStringLiteral("-r%1").arg(i), .ticketNumber = i, .total = 250.0, .returnedAt = momentOf(i, sales / 100, 4)});
           // Every third return is an exchange: of 2,000 returns 667 are exchanges and 1,333 are
           // refunds.
           row.returnType = i % 3 == 0 ? QStringLiteral("exchange") : QStringLiteral("refund");
           sink(row.columnMap());
         }
       }},
      {"expenses",
       [=](const RowSink& sink) {
         // The number of expenses, like that of the rental and event payments below, does not
         // depend on `yearSales`. The half and the full shop therefore differ only in sales, lines
         // and returns. The loop bound must equal the count given to momentOf, here 2,000.
         for (qint64 i = 0; i < 2 * 1000; ++i) {
           const QDateTime day = momentOf(i, 2000, 5);
           sink(ExpensesCompanion::insert({.id = prefix + QStringLiteral("-e%1").arg(i),
                                           .label = QStringLiteral("Charge"),
                                           .type = QLatin1String(kExpenseTypes[noise(quint64(i), 6) % 7]),
                                           .amount = double(1000 + noise(quint64(i), 7) % 50000),
                                           .expenseDate = day,
                                           .createdAt = day})
                    .columnMap());
         }
       }},
      {"rental_payments",
       [=](const RowSink& sink) {
         // Each rental gets two payments in a row, at most one calendar day apart: payments 0 and
         // 1 go to rental-0, and 4,000 payments make 2,000 rentals.
         for (qint64 i = 0; i < 2 * 2000; ++i) {
           sink(RentalPaymentsCompanion::insert({.id = prefix + QStringLiteral("-rp%1").arg(i),
                                                 .rentalId = QStringLiteral("rental-%1").arg(i / 2),
                                                 .amount = 1500.0,
                                                 .paidAt = momentOf(i, 4000, 8)})
                    .columnMap());
         }
       }},
      {"event_order_payments",
       [=](const RowSink& sink) {
         for (qint64 i = 0; i < 2 * 1000; ++i) {
           sink(EventOrderPaymentsCompanion::insert({.id = prefix + QStringLiteral("-ep%1").arg(i),
                                                     .orderId = QStringLiteral("order-%1").arg(i / 2),
                                                     .amount = 3000.0,
                                                     .paidAt = momentOf(i, 2000, 9)})
                    .columnMap());
         }
       }},
  };
}

// The base is built before the members, and `api` before `statistics`, which takes a reference to
// it. Keep this order of declaration.
struct Shop : bench::FilledShop {
  ApiService api{service};
  app::StatisticsService statistics{service, api};

  Shop(DatabaseService::ExecutorFactory factory, const std::function<void()>& fill, qint64 yearSales)
      : FilledShop("statistics", std::move(factory), fill) {
    // One load runs before anything is measured and proves the data. Both years together must hold
    // at least one and a half times `yearSales`, so 150,000 of the 200,000 sales in the full shop,
    // and the best-seller chart must be full. Otherwise the program ends rather than time a poorly
    // filled shop.
    const app::FiguresPair figures = load();
    if (figures.first.salesCount + figures.second.salesCount < yearSales * 3 / 2 ||
        figures.first.charts.topProducts.size() != std::size_t(app::kBestSellers)) {
      die(QStringLiteral("the fill did not give a year of sales"));
    }
    std::printf("check %lld sales a year: %lld sales, %.2f DA revenue this year, %lld and %.2f DA the year before\n",
                yearSales, figures.first.salesCount, figures.first.revenue(), figures.second.salesCount,
                figures.second.revenue());
    // Flushed at once so that the line keeps its place before the benchmark's output when stdout
    // goes to a file or a pipe.
    std::fflush(stdout);
  }

  // Blocks the calling thread until both periods are computed, so an iteration covers the whole
  // load. No event loop runs meanwhile.
  app::FiguresPair load() const {
    QFuture<app::FiguresPair> future = statistics.load(loadedYear());
    future.waitForFinished();
    return future.result();
  }
};

// Each value of YearSales has its own statics, hence its own folder, file and shop. The first call
// fills the shop and later calls return it as it is. Statics are destroyed in reverse order, so
// the shop goes before the folder that holds its file.
template <qint64 YearSales>
Shop& sqliteShop() {
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QStringLiteral("statistics.db"));
  static Shop shop([](const LocalStore&) { return std::make_shared<SqliteExecutor>(path); },
                   [] { bench::fillSqlite(path, tables(YearSales), 500); }, YearSales);
  return shop;
}

template <qint64 YearSales>
Shop& postgresShop() {
  // Static, like the path above, so that the two lambdas can use it without capturing it.
  static const PostgresConnectionParams params = bench::postgresDatabase("statistics");
  static Shop shop([](const LocalStore&) { return std::make_shared<PostgresExecutor>(params); },
                   [] { bench::fillPostgres(params, tables(YearSales)); }, YearSales);
  return shop;
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  readLocalTimeZoneOnce();
  QCoreApplication application(argc, argv);
  // Holds functions rather than shops, so a shop is filled only when one of its benchmarks runs. A
  // filter that leaves out an engine also spares its fill.
  struct Engine {
    std::string name;
    Shop& (*half)();
    Shop& (*full)();
  };
  std::vector<Engine> engines = {{"sqlite", sqliteShop<kFullYearSales / 2>, sqliteShop<kFullYearSales>}};
  if (!qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) {
    engines.push_back({"postgres", postgresShop<kFullYearSales / 2>, postgresShop<kFullYearSales>});
  } else {
    std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL runs do not run.\n");
  }

  // Peak memory growth of a load, by engine: {half, full}.
  static std::map<std::string, std::pair<double, double>> growths;
  for (const Engine& engine : engines) {
    for (const bool full : {false, true}) {
      const std::string name = "load_year_and_previous_" + std::string(full ? "300k" : "150k") + "_lines_" + engine.name;
      // The lambda runs after these loops have ended, so it keeps its own copies of the function,
      // the engine's name and the size.
      benchmark::RegisterBenchmark(name.c_str(), [shop = full ? engine.full : engine.half, engineName = engine.name,
                                                  full](benchmark::State& state) {
        // Opened before the timed loop, and before the memory baseline is read, so neither the
        // time nor the growth includes the fill and the check load.
        Shop& opened = shop();
        const qint64 before = test::peakResidentKb(true);
        for (auto _ : state) {
          const app::FiguresPair figures = opened.load();
          benchmark::DoNotOptimize(figures.first.counterGross);
        }
        // Kilobytes to megabytes: a rise of 51,200 KB is 50 MB. It covers the highest point of all
        // five loads, not their sum. Each repetition overwrites the stored growth, so the closing
        // report shows the last of the three.
        const double growth = double(test::peakResidentKb() - before) / 1024;
        state.counters["peak_rss_MB"] = double(test::peakResidentKb()) / 1024;
        state.counters["peak_rss_growth_MB"] = growth;
        (full ? growths[engineName].second : growths[engineName].first) = growth;
      })->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Only engines that ran have an entry. If a filter left out one of the two sizes, its figure
  // prints as 0.00.
  for (const auto& [engine, growth] : growths) {
    std::printf("load peak memory growth %s: %.2f MB at 150,000 lines, %.2f MB at 300,000\n", engine.c_str(),
                growth.first, growth.second);
  }
  return 0;
}
