// The till over 100,000 products: the list narrowed as words are typed letter by letter, and a scanned SKU
// resolved and added to the cart, through PosController, beside a plain linear scan of the same rows. Then a 5-line
// cash sale completed end to end (the controller's cart to committed rows and the receipt's bytes in a recording
// printer) beside DatabaseService::saveSale of the same sale, on SQLite and (with ZIVORA_TEST_PG) PostgreSQL:
// per-sale latency (median, p99); and beside the same storage and printer calls made one after the other on one
// thread (the day's ticket number, the write, the products sold read again, the receipt), interleaved with the
// till's sales and compared by medians.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/new_sale.h"
#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"
#include "core/printing/receipt_printer.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/local_store.h"
#include "core/services/shop_features.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/repositories/pos_repository.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "bench_till.h"
#include "latencies.h"
#include "postgres_bench_database.h"
#include "ratio_reporter.h"
#include "service_engines.h"
#include "support/recording_raw_printer.h"

namespace zivora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProducts = 100000;
constexpr int kSaleLines = 5;
constexpr int kScannedSkus = 64;
// Every sale benchmark stores as many sales, so that each database has grown alike.
constexpr int kSales = 2000;

const char* const kWords[] = {"Fromage", "Chèvre",  "Pain",    "Complet", "Lait",     "Entier",  "Beurre", "Doux",
                              "Café",    "Moulu",   "Thé",     "Menthe",  "Jus",      "Orange",  "Eau",    "Gazeuse",
                              "Yaourt",  "Nature",  "Biscuit", "Chocolat", "Huile",   "Olive",   "Riz",    "Basmati",
                              "Sucre",   "Roux",    "Farine",  "Blé",     "Pâtes",    "Tomate",  "Olives", "Vertes",
                              "Dattes",  "Deglet",  "Miel",    "Acacia",  "Harissa",  "Piquante", "Semoule", "Fine"};
constexpr int kWordCount = int(std::size(kWords));

QString sku(int i) { return QStringLiteral("ZV-%1").arg(i, 6, 10, QLatin1Char('0')); }

ProductsCompanion productRow(int i) {
  const QString name = QString::fromUtf8(kWords[i % kWordCount]) + QLatin1Char(' ') +
                       QString::fromUtf8(kWords[(i / kWordCount) % kWordCount]) + QLatin1Char(' ') +
                       QString::number(i);
  return ProductsCompanion::insert({.id = QStringLiteral("prod-%1").arg(i),
                                    .type = QStringLiteral("simple"),
                                    .name = name,
                                    .slug = name.toLower(),
                                    .sku = sku(i),
                                    .price = 100.0 + i % 900,
                                    .isVariable = false,
                                    // One product in ten is not sold at the till.
                                    .isActiveInPos = i % 10 != 0,
                                    .stock = 1000000,
                                    .warehouseStock = 1000000});
}

// Runs the UI thread's events until the condition holds.
void waitUntil(const std::function<bool()>& condition) {
  while (!condition()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The byte-recording printer, with a count of its jobs that can be read without copying them.
class CountedPrinter : public printing::RawPrinter {
 public:
  printing::PrintResult send(const QString& printerName, const QByteArray& data) override {
    printing::PrintResult result = recorder_.send(printerName, data);
    ++jobs_;
    return result;
  }
  int jobs() const { return jobs_; }

 private:
  test::RecordingRawPrinter recorder_;
  std::atomic<int> jobs_ = 0;
};

// A till with every service a till has, over its own database holding `products` products; its
// receipts go to a recording printer named "Caisse".
struct Till : bench::BenchTill<CountedPrinter> {
  Till(DatabaseService::ExecutorFactory factory, int products) : BenchTill(std::move(factory)) {
    const std::shared_ptr<AppDatabase> db = database.db();
    db->executor().transaction([&] {
      for (int i = 0; i < products; ++i) sql::insert(*db, db->products(), productRow(i));
    });
    database.setSetting(QStringLiteral("printer_name"), QStringLiteral("Caisse"));
    bool loaded = false;
    pos.loadProducts([&] { loaded = true; });
    waitUntil([&] { return loaded; });
  }
};

Till& catalogueTill() {
  static Till till(bench::sqliteFile("catalogue.db"), kProducts);
  return till;
}

// ---- Typing: each iteration types three words letter by letter and clears the field after each.

const QStringList& keystrokes() {
  static const QStringList typed = [] {
    QStringList texts;
    for (const QString& word : {QStringLiteral("fromage"), QStringLiteral("chèvre bio"), sku(4217).toLower()}) {
      for (qsizetype n = 1; n <= word.size(); ++n) texts << word.left(n);
      texts << QString();
    }
    return texts;
  }();
  return typed;
}

// The rule read plainly: every product, lower-cased at each comparison.
std::vector<const Product*> plainFilter(const std::vector<Product>& products, const QString& text) {
  std::vector<const Product*> kept;
  const QString query = text.toLower();
  for (const Product& product : products) {
    if (!product.isActiveInPos) continue;
    if (query.isEmpty() || product.name.toLower().contains(query) ||
        product.sku.value_or(QString()).toLower().contains(query)) {
      kept.push_back(&product);
    }
  }
  return kept;
}

void reportKeystrokes(benchmark::State& state) {
  state.counters["keystroke"] = benchmark::Counter(double(state.iterations() * keystrokes().size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TypingOurs(benchmark::State& state) {
  app::PosController& pos = catalogueTill().pos;
  // Each keystroke's times over the iterations: the slowest keystroke is the one of the largest median.
  std::vector<std::vector<double>> times(size_t(keystrokes().size()));
  for (auto _ : state) {
    for (qsizetype k = 0; k < keystrokes().size(); ++k) {
      const auto start = Clock::now();
      pos.search(keystrokes()[k]);
      benchmark::DoNotOptimize(pos.filteredProducts().data());
      times[size_t(k)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  reportKeystrokes(state);
  double slowest = 0;
  for (std::vector<double>& keystroke : times) {
    std::sort(keystroke.begin(), keystroke.end());
    if (!keystroke.empty()) slowest = std::max(slowest, keystroke[keystroke.size() / 2]);
  }
  state.counters["slowest_ms"] = slowest;
}

void TypingPlainScan(benchmark::State& state) {
  const std::vector<Product>& products = catalogueTill().pos.allProducts();
  for (auto _ : state) {
    for (const QString& text : keystrokes()) benchmark::DoNotOptimize(plainFilter(products, text).data());
  }
  reportKeystrokes(state);
}

// ---- Scanning: a code read by the scanner, the product found and added to the cart.

// One of 64 products active at the till, spread over the list.
QString scanned(qint64 n) {
  int i = int(n % kScannedSkus) * 997 + 1;
  if (i % 10 == 0) ++i;
  return sku(i);
}

void ScanOurs(benchmark::State& state) {
  app::PosController& pos = catalogueTill().pos;
  qint64 n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(pos.searchAndAdd(scanned(n++)));
  state.SetItemsProcessed(state.iterations());
}

void ScanPlainScan(benchmark::State& state) {
  const std::vector<Product>& products = catalogueTill().pos.allProducts();
  qint64 n = 0;
  for (auto _ : state) {
    const QString code = scanned(n++).toLower();
    const Product* found = nullptr;
    for (const Product& product : products) {
      if (product.isActiveInPos && product.sku.value_or(QString()).toLower() == code) found = &product;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations());
}

// ---- A 5-line cash sale.

// The same sale as the till writes it: its five lines, paid in cash.
NewSale cashSale(const std::vector<Product>& products) {
  NewSale sale{.saleId = QUuid::createUuid().toString(QUuid::WithoutBraces),
               .paymentMethod = QStringLiteral("cash"),
               .reference = DatabaseService::generateReference()};
  for (const Product& product : products) {
    sale.items.push_back({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                          .productId = product.id,
                          .productName = product.name,
                          .quantity = 1,
                          .unitPrice = *product.price,
                          .subtotal = *product.price});
    sale.total += *product.price;
  }
  sale.amountReceived = sale.total;
  sale.payload = SyncPayloads::sale(sale.saleId, sale.items, sale.total, 0.0, std::nullopt, 0);
  return sale;
}

std::vector<Product> saleProducts(Till& till) {
  std::vector<Product> products;
  for (int i = 0; i < kSaleLines; ++i) products.push_back(till.database.getProduct(QStringLiteral("prod-%1").arg(i + 1)).value());
  return products;
}

// What the till's sale asks of the storage layer and the printer, called one after the other on
// one thread: the sale built, the write that draws its ticket number, the products sold read again, the receipt.
class DirectCalls {
 public:
  explicit DirectCalls(Till& till) : till_(till), repository_(till.database), products_(saleProducts(till)) {
    for (const Product& product : products_) ids_ << product.id;
  }

  void sell() {
    NewSale sale = cashSale(products_);
    sale.ticketNumber = till_.database.saveSale(sale).ticketNumber;
    benchmark::DoNotOptimize(repository_.products(ids_).data());
    Sale stored{.id = sale.saleId, .reference = sale.reference, .ticketNumber = sale.ticketNumber, .total = sale.total,
                .discount = 0, .paymentMethod = sale.paymentMethod, .soldAt = QDateTime::currentDateTime()};
    std::vector<SaleItem> items;
    for (const SaleItemData& line : sale.items) {
      items.push_back({.id = line.id, .saleId = sale.saleId, .productId = line.productId,
                       .productName = line.productName, .quantity = line.quantity, .unitPrice = line.unitPrice,
                       .subtotal = line.subtotal});
    }
    const ShopTimeZone shopZone = repository_.shopTimeZone();
    till_.printer.printReceipt(QStringLiteral("Caisse"), stored, items, sale.reference,
                               DatabaseService::formatTicketDisplay(sale.ticketNumber, stored.soldAt, shopZone),
                               shopZone, QString(),
                               QString(), QString(), std::nullopt, std::nullopt);
  }

 private:
  Till& till_;
  const app::PosRepository repository_;
  const std::vector<Product> products_;
  QStringList ids_;
};

// Five products into the cart, paid in cash; done once the receipt's bytes are in the printer. The
// iteration's time is the till's; the same sale through the direct calls on a database of its own
// runs in the same iteration, the side going first alternating, so that both see the machine alike.
void tillSales(benchmark::State& state, const std::string& what, Till& till, Till& directTill) {
  const std::vector<Product> products = saleProducts(till);
  DirectCalls direct(directTill);
  int told = 0;
  QObject::connect(&till.pos, &app::PosController::succeeded, [&told](const QString&, const QString&) { ++told; });
  QObject::connect(&till.pos, &app::PosController::failed, [](const QString& title, const QString& message) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
    std::abort();
  });
  bench::Latencies latencies;
  // Up to the rows committed and the cart emptied, which the success message tells.
  std::vector<double> committed;
  std::vector<double> directTimes;
  const auto sellAtTheTill = [&] {
    const int printed = till.rawPrinter.jobs();
    const int sold = told;
    const auto start = Clock::now();
    for (const Product& product : products) till.pos.addToCart(product);
    till.pos.completeSale(QStringLiteral("cash"), std::nullopt, false, till.pos.paymentFigures(false).netTotal());
    waitUntil([&] { return told > sold; });
    committed.push_back(bench::micros(Clock::now() - start));
    waitUntil([&] { return till.rawPrinter.jobs() > printed; });
    latencies.add(state, Clock::now() - start);
  };
  const auto sellDirectly = [&] {
    const auto start = Clock::now();
    direct.sell();
    directTimes.push_back(bench::micros(Clock::now() - start));
  };
  bool tillFirst = true;
  for (auto _ : state) {
    if (tillFirst) {
      sellAtTheTill();
      sellDirectly();
    } else {
      sellDirectly();
      sellAtTheTill();
    }
    tillFirst = !tillFirst;
  }
  latencies.report(state);
  state.counters["committed_us"] = bench::median(committed);
  state.counters["direct_median_us"] = bench::median(directTimes);
  bench::pairedMedians()[what] = {latencies.median(), bench::median(directTimes)};
}

// The storage layer's own write of that sale, its ticket number given.
void storageSales(benchmark::State& state, Till& till) {
  const std::vector<Product> products = saleProducts(till);
  bench::Latencies latencies;
  qint64 number = 0;
  for (auto _ : state) {
    NewSale sale = cashSale(products);
    sale.ticketNumber = ++number;
    const auto start = Clock::now();
    till.database.saveSale(sale);
    latencies.add(state, Clock::now() - start);
  }
  latencies.report(state);
}

void SqliteTillSale(benchmark::State& state) {
  static Till till(bench::sqliteFile("till.db"), kSaleLines + 1);
  static Till direct(bench::sqliteFile("direct.db"), kSaleLines + 1);
  tillSales(state, "till_sale sqlite vs direct calls", till, direct);
}

void SqliteSaveSale(benchmark::State& state) {
  static Till till(bench::sqliteFile("storage.db"), kSaleLines + 1);
  storageSales(state, till);
}

void PostgresTillSale(benchmark::State& state) {
  static Till till(bench::postgresOf(bench::postgresDatabase("till_sale")), kSaleLines + 1);
  static Till direct(bench::postgresOf(bench::postgresDatabase("till_direct")), kSaleLines + 1);
  tillSales(state, "till_sale postgres vs direct calls", till, direct);
}

void PostgresSaveSale(benchmark::State& state) {
  static Till till(bench::postgresOf(bench::postgresDatabase("till_storage")), kSaleLines + 1);
  storageSales(state, till);
}

BENCHMARK(TypingOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(TypingPlainScan)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanPlainScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteTillSale)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kSales);
BENCHMARK(SqliteSaveSale)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kSales);

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Every sale on SQLite logs that its ticket number was drawn without the counter's lock; the
  // figures are easier to read without those lines.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  if (!qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) {
    benchmark::RegisterBenchmark("PostgresTillSale", zivora::PostgresTillSale)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(zivora::kSales);
    benchmark::RegisterBenchmark("PostgresSaveSale", zivora::PostgresSaveSale)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(zivora::kSales);
  } else {
    std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL runs do not run.\n");
  }
  return zivora::bench::runWithRatios(argc, argv,
                                      {{"till_search typing", {"TypingOurs", "TypingPlainScan"}},
                                       {"till_search scan", {"ScanOurs", "ScanPlainScan"}},
                                       {"till_sale sqlite", {"SqliteTillSale", "SqliteSaveSale"}},
                                       {"till_sale postgres", {"PostgresTillSale", "PostgresSaveSale"}}});
}
