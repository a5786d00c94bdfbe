// The sales of one day, the sales of one month and a search by reference among 1,000,000 sales
// of 3 lines each, through DatabaseService against the same query written by hand on the raw
// engine API, on SQLite and (with ZIVORA_TEST_PG) PostgreSQL; times are medians of repetitions.
// Before timing, each look-up's plan is printed, and the program stops with an error when a
// look-up reads the whole sales table or when the hand-written query gives other sales.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/sale_reference.h"
#include "core/database/stored_forms.h"
#include "compared_shop.h"

namespace zivora {
namespace {

constexpr qint64 kSales = 1000000;
constexpr int kLinesPerSale = 3;
constexpr int kDays = 3 * 365;
constexpr int kBatchRows = 500;
constexpr int kRepetitions = 9;
static_assert(sizeof SaleReference::kAlphabet - 1 == 32, "a reference character takes 5 bits");

using bench::noise;
using bench::Plan;
using bench::RowSink;

[[noreturn]] void die(const QString& message) { bench::die("sales_queries", message); }

QDate firstDay() { return QDate(2022, 1, 1); }

// Ids as long as the program's UUIDs but rising row after row, so that filling appends to the
// key indexes; no query here looks a row up by its id.
QString rowId(int kind, qint64 n) {
  return QStringLiteral("00000000-0000-7000-800%1-%2").arg(kind).arg(n, 12, 10, QLatin1Char('0'));
}
QString saleId(qint64 sale) { return rowId(0, sale); }

QString reference(qint64 sale) {
  quint64 bits = noise(sale, 1);
  QString text(SaleReference::kLength, Qt::Uninitialized);
  for (QChar& c : text) {
    c = QLatin1Char(SaleReference::kAlphabet[bits & 31]);
    bits >>= 5;
  }
  return text;
}

struct Line {
  int product;
  qint64 quantity;
  double unitPrice;
  double subtotal() const { return double(quantity) * unitPrice; }
};

Line line(qint64 sale, int k) {
  const quint64 n = noise(sale * kLinesPerSale + k, 2);
  return {int(n % 200), qint64(1 + (n >> 16) % 3), 50.0 * double(1 + (n >> 32) % 40)};
}

// Each sale in the order a till stores them: moments rising over three years (about 913 a day),
// ticket numbers from 1 each day, a quarter paid by card, a fifth to a loyalty customer.
void eachSale(const RowSink& sink) {
  const qint64 start = QDateTime(firstDay(), QTime(0, 0)).toSecsSinceEpoch();
  const qint64 step = (QDateTime(firstDay().addDays(kDays), QTime(0, 0)).toSecsSinceEpoch() - start) / kSales;
  QDate day;
  qint64 ticket = 0;
  for (qint64 i = 0; i < kSales; ++i) {
    const QDateTime soldAt = dateTimeFromStoredSeconds(start + i * step + qint64(noise(i, 3) % quint64(step)));
    if (soldAt.date() != day) {
      day = soldAt.date();
      ticket = 0;
    }
    double total = 0;
    for (int k = 0; k < kLinesPerSale; ++k) total += line(i, k).subtotal();
    const quint64 n = noise(i, 4);
    const bool card = n % 4 == 0;
    const bool loyal = (n >> 8) % 5 == 0;
    const int seller = int((n >> 16) % 6);
    const double received = card ? total : std::ceil(total / 500) * 500;
    sink(SalesCompanion::insert(
             {.id = saleId(i),
              .reference = reference(i),
              .ticketNumber = ++ticket,
              .total = total,
              .discount = 0.0,
              .paymentMethod = card ? QStringLiteral("card") : QStringLiteral("cash"),
              .tpeReference = card ? std::optional(QString::number(n >> 24)) : std::nullopt,
              .amountReceived = received,
              .amountChange = received - total,
              .soldAt = soldAt,
              .processedBy = QStringLiteral("user-%1").arg(seller),
              .processedByName = QStringLiteral("Caissier %1").arg(seller),
              .customerId = loyal ? std::optional(QStringLiteral("client-%1").arg((n >> 32) % 5000)) : std::nullopt,
              .pointsEarned = loyal ? qint64(total / 100) : 0,
              .pointsRedeemed = 0,
              .discountFromPoints = 0.0,
              .cashSessionId = QStringLiteral("session-%1").arg(day.toJulianDay())})
             .columnMap());
  }
}

void eachLine(const RowSink& sink) {
  for (qint64 i = 0; i < kSales; ++i) {
    for (int k = 0; k < kLinesPerSale; ++k) {
      const Line l = line(i, k);
      sink(SaleItemsCompanion::insert({.id = rowId(1, i * kLinesPerSale + k),
                                       .saleId = saleId(i),
                                       .productId = QStringLiteral("prod-%1").arg(l.product),
                                       .variantId = std::nullopt,
                                       .productName = QStringLiteral("Produit %1").arg(l.product),
                                       .quantity = l.quantity,
                                       .unitPrice = l.unitPrice,
                                       .subtotal = l.subtotal(),
                                       .details = std::nullopt})
               .columnMap());
    }
  }
}

const std::vector<bench::TableFill> kTables = {{"sales", eachSale}, {"sale_items", eachLine}};

using bench::Param;

// The statements the service sends, written out by hand with numbered placeholders.
const char* const kBetweenSql = "SELECT * FROM \"sales\" WHERE sold_at >= ?1 AND sold_at < ?2 ORDER BY sold_at DESC";
const char* const kReferenceSql = "SELECT * FROM \"sales\" WHERE reference = ?1 LIMIT 1";

template <typename Cells>
std::optional<QString> optionalText(const Cells& cells, int i) {
  if (cells.isNull(i)) return std::nullopt;
  return cells.text(i);
}

// A sale from the columns of "SELECT * FROM sales", read by position.
template <typename Cells>
Sale saleOf(const Cells& c) {
  return Sale{.id = c.text(0),
              .reference = c.text(1),
              .ticketNumber = c.integer(2),
              .total = c.real(3),
              .discount = c.real(4),
              .paymentMethod = c.text(5),
              .tpeReference = optionalText(c, 6),
              .amountReceived = c.real(7),
              .amountChange = c.real(8),
              .soldAt = dateTimeFromStoredSeconds(c.integer(9)),
              .processedBy = optionalText(c, 10),
              .processedByName = optionalText(c, 11),
              .customerId = optionalText(c, 12),
              .pointsEarned = c.integer(13),
              .pointsRedeemed = c.integer(14),
              .discountFromPoints = c.real(15),
              .synced = c.boolean(16),
              .cashSessionId = optionalText(c, 17),
              .consumptionType = optionalText(c, 18),
              .pagerNumber = optionalText(c, 19),
              .diningTable = optionalText(c, 20)};
}

// The hand-written side: the query on a connection of its own, and the plan the engine makes.
class RawEngine {
 public:
  virtual ~RawEngine() = default;
  virtual std::vector<Sale> sales(const char* sql, const std::vector<Param>& params) = 0;
  virtual Plan plan(const char* sql, const std::vector<Param>& params) = 0;
};

template <typename Connection>
class Raw final : public RawEngine {
 public:
  template <typename Address>
  explicit Raw(const Address& address) : connection_(address) {}

  std::vector<Sale> sales(const char* sql, const std::vector<Param>& params) override {
    std::vector<Sale> rows;
    connection_.run(sql, params, [&](const auto& cells) { rows.push_back(saleOf(cells)); });
    return rows;
  }
  Plan plan(const char* sql, const std::vector<Param>& params) override { return connection_.plan(sql, params); }

 private:
  Connection connection_;
};

// One look-up, asked of the service and of the hand-written query for each of its inputs in turn.
struct Lookup {
  const char* name;
  const char* sql;
  size_t inputs;
  int rounds;  // times each input is asked per repetition
  std::function<std::vector<Sale>(const DatabaseService&, size_t)> ours;
  std::function<std::vector<Param>(size_t)> params;
};

struct Period {
  QDateTime from;
  QDateTime to;
};

Lookup periodLookup(const char* name, std::vector<Period> periods, int rounds) {
  return {name, kBetweenSql, periods.size(), rounds,
          [periods](const DatabaseService& service, size_t n) {
            return service.getSalesBetween(periods[n].from, periods[n].to);
          },
          [periods](size_t n) {
            return std::vector<Param>{storedSeconds(periods[n].from), storedSeconds(periods[n].to)};
          }};
}

// Thirty days and twelve months spread over the three years; a thousand references typed in
// lower case between blanks, as the history search accepts them.
const std::vector<Lookup>& lookups() {
  static const std::vector<Lookup> all = [] {
    std::vector<Period> days, months;
    for (int n = 0; n < 30; ++n) {
      const QDate day = firstDay().addDays(7 + n * (kDays / 30));
      days.push_back({QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
    }
    for (int n = 0; n < 12; ++n) {
      const QDate month = firstDay().addMonths(1 + n * 3);
      months.push_back({QDateTime(month, QTime(0, 0)), QDateTime(month.addMonths(1), QTime(0, 0))});
    }
    QStringList texts;
    for (int n = 0; n < 1000; ++n) texts << u' ' + reference(n * 997).toLower() + u' ';
    return std::vector<Lookup>{
        periodLookup("day", std::move(days), 3),
        periodLookup("month", std::move(months), 1),
        {"reference", kReferenceSql, size_t(texts.size()), 10,
         [texts](const DatabaseService& service, size_t n) { return service.searchSales(texts[qsizetype(n)]); },
         [texts](size_t n) { return std::vector<Param>{texts[qsizetype(n)].trimmed().toUpper().toUtf8()}; }}};
  }();
  return all;
}

std::vector<Sale> byId(std::vector<Sale> sales) {
  std::ranges::sort(sales, {}, &Sale::id);
  return sales;
}

// The shop holding the sales history.
struct Shop : bench::ComparedShop<RawEngine> {

  Shop(const char* engine, DatabaseService::ExecutorFactory factory, const std::function<void()>& fill,
       const std::function<std::unique_ptr<RawEngine>()>& open)
      : ComparedShop("sales_queries", std::move(factory), fill, open) {
    for (const Lookup& lookup : lookups()) check(engine, lookup);
  }

  // Prints the plan; stops on a plan that reads the whole table, and on a hand-written query
  // that does not give the service's sales.
  void check(const char* engine, const Lookup& lookup) {
    const std::vector<Param> params = lookup.params(0);
    const Plan plan = raw->plan(lookup.sql, params);
    for (const QString& line : plan.lines) std::printf("plan %s %s: %s\n", lookup.name, engine, qPrintable(line));
    std::fflush(stdout);
    if (plan.scans) die(QStringLiteral("the %1 look-up reads the whole table on %2").arg(lookup.name, engine));
    const std::vector<Sale> ours = lookup.ours(service, 0);
    if (ours.empty() || byId(ours) != byId(raw->sales(lookup.sql, params))) {
      die(QStringLiteral("the hand-written %1 look-up does not give the service's sales on %2")
              .arg(lookup.name, engine));
    }
  }
};

Shop& sqliteShop() {
  return bench::sqliteShop<Shop>("sales.db", kTables, kBatchRows,
                                 [](const QString& path) { return std::make_unique<Raw<bench::SqliteConnection>>(path); });
}

Shop& postgresShop() {
  return bench::postgresShop<Shop>("sales_queries", kTables, [](const PostgresConnectionParams& params) {
    return std::make_unique<Raw<bench::PostgresConnection>>(params);
  });
}

void timeLookup(benchmark::State& state, size_t inputs, const std::function<std::vector<Sale>(size_t)>& ask) {
  size_t n = 0;
  double sales = 0;
  for (auto _ : state) {
    const std::vector<Sale> found = ask(n++ % inputs);
    sales += double(found.size());
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["sales"] = benchmark::Counter(sales, benchmark::Counter::kAvgIterations);
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  std::vector<std::array<std::string, 3>> comparisons;  // what, ours, hand-written
  for (const auto& [engine, shop] : bench::engines(sqliteShop, postgresShop)) {
    for (const Lookup& lookup : lookups()) {
      const std::string name = std::string(engine) + "_" + lookup.name;
      const auto add = [&](const std::string& side, auto ask) {
        bench::registerSide(
            side,
            [&lookup, shop = shop, ask](benchmark::State& state) {
              Shop& opened = shop();
              timeLookup(state, lookup.inputs, [&](size_t n) { return ask(opened, n); });
            },
            benchmark::IterationCount(lookup.inputs) * lookup.rounds, kRepetitions, benchmark::kMicrosecond);
      };
      add(name + "_ours", [&lookup](Shop& s, size_t n) { return lookup.ours(s.service, n); });
      add(name + "_hand", [&lookup](Shop& s, size_t n) { return s.raw->sales(lookup.sql, lookup.params(n)); });
      comparisons.push_back(
          {"sales_queries " + std::string(lookup.name) + " " + engine, name + "_ours", name + "_hand"});
    }
  }

  return bench::runComparisons(argc, argv, comparisons);
}
