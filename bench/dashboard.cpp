// The dashboard's figures for the month (takings, sales, the five newest, the catalogue's size and its low stock) with
// 15,000 sales in the month among a year of sales and 20,000 products with their variants, read by the dashboard's
// repository against the same queries written by hand on the raw engine API, on SQLite and (with ZIVORA_TEST_PG)
// PostgreSQL; times are medians of repetitions. The plans are printed first, and the program stops when the
// hand-written queries give other figures.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "modules/dashboard/repositories/dashboard_repository.h"
#include "compared_shop.h"

namespace zivora {
namespace {

using app::CatalogueFigures;
using app::SalesFigures;
using bench::noise;
using bench::Plan;
using bench::RowSink;

// Sales 0 to 14,999 fall in the month and 15,000 to 149,999 before it. The check in Shop compares
// the repository's count with kMonthSales exactly, so the fill must put no other sale at or after
// the month's start.
constexpr qint64 kMonthSales = 15000;
constexpr qint64 kEarlierSales = 135000;
constexpr qint64 kProducts = 20000;
constexpr int kRepetitions = 9;
// The limit is exclusive: a stock of 4 is low and 5 is not. The fill draws stocks from -5 to 54,
// so ten of the sixty possible values count as low.
constexpr int kThreshold = 5;

[[noreturn]] void die(const QString& message) { bench::die("dashboard", message); }

// Midnight in local time. The fill and both sides' queries take the month's start from here, so
// they agree on it whatever the machine's time zone.
QDateTime monthStart() { return QDateTime(QDate(2026, 3, 1), QTime(0, 0)); }

// Drawn with % 10, so the array must keep ten entries. Two of the ten are debt, which counts as a
// sale but adds nothing to the takings.
const char* const kMethods[] = {"cash", "cash", "cash", "cash", "cash", "cash", "card", "tpe", "debt", "debt"};

// The month's sales spread over its 31 days, the earlier ones over the eleven months before it.
void eachSale(const RowSink& sink) {
  for (qint64 i = 0; i < kMonthSales + kEarlierSales; ++i) {
    const bool inMonth = i < kMonthSales;
    // The earlier span is 365 - 31 = 334 days, which reaches back from 1 March 2026 to 1 April
    // 2025.
    const qint64 span = inMonth ? 31LL * 86400 : 334LL * 86400;
    const qint64 offset = qint64(noise(quint64(i), 1) % quint64(span));
    // The extra second keeps earlier sales strictly before the month: offset 0 gives 23:59:59 on
    // 28 February. Without it that sale would satisfy sold_at >= ? and upset the expected count.
    const QDateTime soldAt = inMonth ? monthStart().addSecs(offset) : monthStart().addSecs(-1 - offset);
    // Totals are quarters from 12.50 to 20,012.25, which a double holds exactly, so total * 100 is
    // a whole number before the query rounds it.
    SalesCompanion row = SalesCompanion::insert({.id = QStringLiteral("sale-%1").arg(i),
                                                 .reference = QString::number(i, 36),
                                                 .ticketNumber = i % 1000,
                                                 .total = double(50 + noise(quint64(i), 2) % 80000) / 4,
                                                 .discount = 0.0,
                                                 .paymentMethod = QLatin1String(kMethods[noise(quint64(i), 3) % 10]),
                                                 .soldAt = soldAt,
                                                 .pointsEarned = 0,
                                                 .pointsRedeemed = 0,
                                                 .discountFromPoints = 0.0});
    row.processedByName = QStringLiteral("Caissier %1").arg(noise(quint64(i), 4) % 6);
    sink(row.columnMap());
  }
}

// One product in five has two variants, which the figures never count.
void eachProduct(const RowSink& sink) {
  // Counts rows rather than products, so a variant draws its own stock instead of repeating its
  // parent's. It ends at 28,000.
  qint64 n = 0;
  for (qint64 i = 0; i < kProducts; ++i) {
    const QString id = QStringLiteral("product-%1").arg(i);
    const auto add = [&](const QString& productId, const std::optional<QString>& parent) {
      ProductsCompanion row = ProductsCompanion::insert({.id = productId,
                                                         .type = parent ? "variation" : "simple",
                                                         .name = productId,
                                                         .slug = productId,
                                                         .isVariable = false,
                                                         .stock = 0,
                                                         .warehouseStock = qint64(noise(quint64(n++), 5) % 60) - 5});
      // A null parent marks a product of the catalogue, and the hand-written query selects on just
      // that.
      row.parentId = parent;
      sink(row.columnMap());
    };
    add(id, std::nullopt);
    // Products 0, 5, 10 and so on get variants: 4,000 products and 8,000 more rows, while the
    // expected catalogue size stays 20,000.
    if (i % 5 == 0) {
      add(id + QStringLiteral("-a"), id);
      add(id + QStringLiteral("-b"), id);
    }
  }
}

const std::vector<bench::TableFill>& tables() {
  static const std::vector<bench::TableFill> all = {{"sales", eachSale}, {"products", eachProduct}};
  return all;
}

// The statements the repository sends, written out by hand.
const char* const kSalesFigures =
    "SELECT COUNT(*), CAST(COALESCE(SUM(CASE WHEN payment_method <> ? THEN ROUND(total * 100) ELSE 0 END), 0) AS "
    "BIGINT) FROM sales WHERE sold_at >= ?";
// The ids come newest first, and the comparison of the two lists depends on that order.
const char* const kNewest = "SELECT id FROM sales WHERE sold_at >= ? ORDER BY sold_at DESC LIMIT 5";
// SUM over no rows is NULL, which COALESCE turns into 0; COUNT needs no such care.
const char* const kCatalogue =
    "SELECT COUNT(*), COALESCE(SUM(CASE WHEN warehouse_stock < ? THEN 1 ELSE 0 END), 0) FROM products WHERE "
    "parent_id IS NULL";

// Both sides are reduced to this form and compared field by field. The takings are compared as
// exact doubles, which works because the hand-written side sums whole centimes and divides once at
// the end.
struct Figures {
  qint64 count = 0;
  double takings = 0;
  QStringList recent;
  qint64 products = 0;
  qint64 lowStock = 0;
  bool operator==(const Figures&) const = default;
};

// Lets Shop hold the hand-written side without knowing the engine. The virtual call is made once
// for a whole set of figures, not for each row.
class RawEngine {
 public:
  virtual ~RawEngine() = default;
  virtual Figures figures() = 0;
  virtual Plan plan(const char* sql, const std::vector<bench::Param>& params) = 0;
};

// The order follows the question marks in kSalesFigures: first the payment method left out of the
// takings, then the month's start as stored seconds.
std::vector<bench::Param> salesParams() { return {QByteArray("debt"), storedSeconds(monthStart())}; }
std::vector<bench::Param> newestParams() { return {storedSeconds(monthStart())}; }
std::vector<bench::Param> catalogueParams() { return {qint64(kThreshold)}; }

template <typename Connection>
class Raw final : public RawEngine {
 public:
  // The address is a file path for SQLite and a list of connection keywords for PostgreSQL; the
  // connection type decides what it accepts.
  template <typename Address>
  explicit Raw(const Address& address) : connection_(address) {}

  Figures figures() override {
    Figures f;
    // An aggregate without GROUP BY gives exactly one row, so the callback can assign. The sum
    // arrives in centimes: 1234550 becomes 12345.50.
    connection_.run(kSalesFigures, salesParams(), [&](const auto& cells) {
      f.count = cells.integer(0);
      f.takings = double(cells.integer(1)) / 100;
    });
    // Called once for each row, at most five times, so it appends where the other two callbacks
    // assign.
    connection_.run(kNewest, newestParams(), [&](const auto& cells) { f.recent << cells.text(0); });
    connection_.run(kCatalogue, catalogueParams(), [&](const auto& cells) {
      f.products = cells.integer(0);
      f.lowStock = cells.integer(1);
    });
    return f;
  }

  Plan plan(const char* sql, const std::vector<bench::Param>& params) override { return connection_.plan(sql, params); }

 private:
  Connection connection_;
};

struct Shop : bench::ComparedShop<RawEngine> {
  // The base class is built before this member, so the service is already there to bind to.
  app::DashboardRepository dashboard{service};

  Shop(const char* engine, DatabaseService::ExecutorFactory factory, const std::function<void()>& fill,
       const std::function<std::unique_ptr<RawEngine>()>& open)
      : ComparedShop("dashboard", std::move(factory), fill, open) {
    const std::pair<const char*, std::vector<bench::Param>> all[] = {
        {kSalesFigures, salesParams()}, {kNewest, newestParams()}, {kCatalogue, catalogueParams()}};
    for (const auto& [sql, params] : all) {
      // Skips the seven characters of "SELECT " and prints the next forty, so the newest sales
      // appear as "id FROM sales WHERE sold_at >= ? ORDER B". A statement that began otherwise
      // would lose part of its text.
      for (const QString& line : raw->plan(sql, params).lines) std::printf("plan %s %.40s: %s\n", engine, sql + 7, qPrintable(line));
    }
    const Figures ours = figures();
    // The first two tests hold the repository to the sizes of the fill, which catches a mistake
    // made alike on both sides; the last compares every figure.
    if (ours.count != kMonthSales || ours.products != kProducts || !(ours == raw->figures())) {
      die(QStringLiteral("the hand-written queries do not give the repository's figures on %1").arg(engine));
    }
    std::printf("check %s: %lld sales, %.2f DA taken, %lld products, %lld low\n", engine, ours.count, ours.takings,
                ours.products, ours.lowStock);
    // Output to a pipe is buffered, so the flush gets the plans and the check out before the
    // timing starts.
    std::fflush(stdout);
  }

  // Two repository calls cover what the hand-written side reads with three statements. Whole sales
  // come back, and only their ids are kept for the comparison.
  Figures figures() const {
    const SalesFigures sales = dashboard.salesSince(monthStart(), std::nullopt);
    const CatalogueFigures catalogue = dashboard.catalogue(kThreshold);
    Figures f{.count = sales.count, .takings = sales.takings, .recent = {}, .products = catalogue.products,
              .lowStock = catalogue.lowStock};
    for (const Sale& sale : sales.recent) f.recent << sale.id;
    return f;
  }
};

Shop& sqliteShop() {
  return bench::sqliteShop<Shop>("dashboard.db", tables(), 500,
                                 [](const QString& path) { return std::make_unique<Raw<bench::SqliteConnection>>(path); });
}

Shop& postgresShop() {
  return bench::postgresShop<Shop>("dashboard", tables(), [](const PostgresConnectionParams& params) {
    return std::make_unique<Raw<bench::PostgresConnection>>(params);
  });
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  // Wraps either reader in the same loop, so both sides carry the same overhead. The reader is
  // captured by value because the returned function outlives this call.
  const auto timed = [](auto read) {
    return [read](benchmark::State& state, Shop& s) {
      for (auto _ : state) {
        const Figures figures = read(s);
        benchmark::DoNotOptimize(figures.takings);
      }
    };
  };
  // The repository's reader comes first and the hand-written one second, with 20 reads a
  // repetition.
  return bench::compareOnEngines<Shop>(argc, argv, "dashboard", sqliteShop, postgresShop,
                                       timed([](Shop& s) { return s.figures(); }),
                                       timed([](Shop& s) { return s.raw->figures(); }), 20, kRepetitions,
                                       benchmark::kMillisecond);
}
