// The customers page's first page (CustomerListRepository: the first 200 of 20,000 customers by name with what each
// owes over 100,000 debts, one query) against the same statement written by hand on the raw engine API, on SQLite and
// (with ZIVORA_TEST_PG) PostgreSQL; times are medians of repetitions. Before timing, the program stops with an error
// when the pages read one after another do not give, customer by customer, the whole list's GROUP BY written by hand.
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/stored_forms.h"
#include "core/utils/paged_table_model.h"
#include "modules/customers/repositories/customer_list_repository.h"
#include "compared_shop.h"

namespace zivora {
namespace {

using app::CustomerLine;
using app::CustomerListRepository;
using bench::noise;
using bench::RowSink;

constexpr qint64 kCustomers = 20000;
constexpr qint64 kDebts = 100000;
constexpr int kRepetitions = 9;
// As the page reads its list.
constexpr int kPage = PagedTableModel::pageSize;

[[noreturn]] void die(const QString& message) { bench::die("customers_page", message); }

// The number is padded to twelve digits, so ids sort as text in the order of their numbers, and
// eachDebt rebuilds from a number the very id eachCustomer stored: customerId(42) ends in
// 000000000042.
QString customerId(qint64 n) { return QStringLiteral("00000000-0000-7000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); }
// Rows follow each other 613 seconds apart, which spreads the customers over about 142 days and
// the debts over about 710.
QDateTime moment(qint64 n) { return QDateTime(QDate(2024, 1, 1), QTime(9, 0)).addSecs(n * 613); }

void eachCustomer(const RowSink& sink) {
  for (qint64 i = 0; i < kCustomers; ++i) {
    // Names are drawn from a million numbers, so two customers may share one; the order by name
    // then needs the id to settle ties, or pages could repeat or skip a customer.
    CustomersCompanion row = CustomersCompanion::insert({.id = customerId(i),
                                                         .name = QStringLiteral("Client %1").arg(noise(quint64(i), 1) % 1000000),
                                                         .phone = QStringLiteral("05%1").arg(i, 8, 10, QLatin1Char('0')),
                                                         .points = qint64(noise(quint64(i), 2) % 500),
                                                         .totalSpent = double(noise(quint64(i), 3) % 100000) / 4,
                                                         .createdAt = moment(i)});
    // Every row sets the same columns: one customer in ten is a reseller.
    row.customerType = i % 10 ? QStringLiteral("individual") : QStringLiteral("revendeur");
    row.discountPct = i % 10 ? 0.0 : 10.0;
    sink(row.columnMap());
  }
}

// Three debts in four name a customer; a debt in three is paid, a debt in five part paid.
void eachDebt(const RowSink& sink) {
  for (qint64 i = 0; i < kDebts; ++i) {
    // One draw decides the whole debt. With bits = 10 the amount is 110 / 4 = 27.50, 10 % 3 leaves
    // it unpaid, 10 % 4 names a customer, (10 >> 8) % 20000 makes that customer 0, and 10 % 5 == 0
    // makes it part paid.
    const quint64 bits = noise(quint64(i), 4);
    // Amounts are quarters from 25.00 to 100024.75, which a double holds exactly, so turning them
    // into centimes loses nothing.
    const double amount = double(100 + bits % 400000) / 4;
    const bool paid = bits % 3 == 0;
    CustomerDebtsCompanion row =
        CustomerDebtsCompanion::insert({.id = QStringLiteral("debt-%1").arg(i),
                                        .customerId = bits % 4 ? std::optional(customerId(qint64((bits >> 8) % kCustomers)))
                                                               : std::nullopt,
                                        .customerName = QStringLiteral("Client"),
                                        .amount = amount,
                                        .isPaid = paid,
                                        .dueDate = moment(i).addDays(15),
                                        .createdAt = moment(i)});
    // Rounded down to a whole amount: 27.50 gives 9, leaving 1850 centimes owed. As no amount is
    // under 25, a part payment is above zero and below the debt.
    row.paidAmount = paid ? amount : (bits % 5 == 0 ? std::floor(amount / 3) : 0.0);
    sink(row.columnMap());
  }
}

const std::vector<bench::TableFill>& tables() {
  static const std::vector<bench::TableFill> all = {{"customers", eachCustomer}, {"customer_debts", eachDebt}};
  return all;
}

// The statements written by hand: the customers by name (ties by id), each with what its unpaid
// debts still owe, in centimes; the whole list, and its first page. The unpaid flag is written as
// each engine stores it.
std::string wholeListSql(bool postgres) {
  // Debts are grouped before the join, so a customer with several debts still gets one line, and
  // COALESCE gives 0 to one with no unpaid debt. Each amount is rounded to centimes before the
  // subtraction, so the sum stays whole.
  return std::string(
             "SELECT c.id, c.name, c.phone, c.email, c.address, c.customer_type, c.discount_pct, c.points, "
             "c.total_spent, c.created_at, COALESCE(d.owed, 0) FROM customers c LEFT JOIN (SELECT customer_id, "
             "SUM(ROUND(amount * 100) - ROUND(paid_amount * 100)) AS owed FROM customer_debts WHERE is_paid = ") +
         (postgres ? "false" : "0") +
         " AND customer_id IS NOT NULL GROUP BY customer_id) d ON d.customer_id = c.id ORDER BY c.name, c.id";
}

std::string firstPageSql(bool postgres) {
  // The page is cut before any debt is summed, so only the debts of its own customers are grouped.
  // The order is written again at the end because a join need not keep that of the WITH query. The
  // columns must stay in the order of wholeListSql, as both results are read by the same code.
  return "WITH page AS (SELECT * FROM customers ORDER BY name, id LIMIT " + std::to_string(kPage) +
         ") SELECT page.id, page.name, page.phone, page.email, page.address, page.customer_type, page.discount_pct, "
         "page.points, page.total_spent, page.created_at, COALESCE(d.owed, 0) FROM page LEFT JOIN (SELECT "
         "customer_id, SUM(ROUND(amount * 100) - ROUND(paid_amount * 100)) AS owed FROM customer_debts WHERE "
         "is_paid = " + (postgres ? "false" : "0") +
         " AND customer_id IN (SELECT id FROM page) GROUP BY customer_id) d ON d.customer_id = page.id "
         "ORDER BY page.name, page.id";
}

// Filled by position in Raw::lines, so the fields must keep the order of the selected columns.
struct HandLine {
  QString id, name, phone;
  std::optional<QString> email, address;
  QString type;
  double discount;
  qint64 points;
  double spent;
  QDateTime createdAt;
  qint64 owedCentimes;
};

// Lets Shop hold either engine's connection through one pointer; the virtual destructor is needed
// because the object is deleted through this base.
class RawEngine {
 public:
  virtual ~RawEngine() = default;
  virtual std::vector<HandLine> wholeList() = 0;
  virtual std::vector<HandLine> firstPage() = 0;
};

template <typename Connection>
class Raw final : public RawEngine {
 public:
  // The address is a file path or PostgreSQL parameters, whichever the connection takes. Both
  // statements are built here, once, so the timed runs don't pay for it.
  template <typename Address>
  Raw(const Address& address, bool postgres)
      : connection_(address), wholeList_(wholeListSql(postgres)), firstPage_(firstPageSql(postgres)) {}

  std::vector<HandLine> wholeList() override { return lines(wholeList_, kCustomers); }
  std::vector<HandLine> firstPage() override { return lines(firstPage_, kPage); }

 private:
  // `expected` only reserves room and sets no limit on the rows. Columns are read by index: 3 and
  // 4, email and address, may be null, and 10 is read as a real because SQLite's ROUND gives one;
  // its value is whole, so the cast drops nothing.
  std::vector<HandLine> lines(const std::string& sql, qint64 expected) {
    std::vector<HandLine> all;
    all.reserve(size_t(expected));
    connection_.run(sql.c_str(), {}, [&](const auto& c) {
      all.push_back({c.text(0), c.text(1), c.text(2), c.isNull(3) ? std::nullopt : std::optional(c.text(3)),
                     c.isNull(4) ? std::nullopt : std::optional(c.text(4)), c.text(5), c.real(6), c.integer(7),
                     c.real(8), dateTimeFromStoredSeconds(c.integer(9)), qint64(c.real(10))});
    });
    return all;
  }

  Connection connection_;
  std::string wholeList_;
  std::string firstPage_;
};

// The base has filled the database and opened `raw` before the constructor's body runs, so the
// check reads finished tables through both connections. It takes place when the shop is first
// asked for, ahead of the timed loop.
struct Shop : bench::ComparedShop<RawEngine> {

  Shop(const char* engine, DatabaseService::ExecutorFactory factory, const std::function<void()>& fill,
       const std::function<std::unique_ptr<RawEngine>()>& open)
      : ComparedShop("customers_page", std::move(factory), fill, open) {
    std::vector<CustomerLine> ours;
    while (true) {
      // Each page starts after the last line read so far, and the first has none to start from.
      // The pointer is taken afresh every round because the insert below may move the lines.
      const std::vector<CustomerLine> page =
          CustomerListRepository::page(service, {}, ours.empty() ? nullptr : &ours.back(), kPage);
      ours.insert(ours.end(), page.begin(), page.end());
      // A page that isn't full is the last. When the customers fill whole pages, as 20,000 do at
      // 200 a page, one more empty page ends the loop.
      if (page.size() < size_t(kPage)) break;
    }
    const std::vector<HandLine> hand = raw->wholeList();
    // Equal sizes are required first, so that the loop below can index both lists with one
    // counter.
    if (ours.size() != size_t(kCustomers) || hand.size() != ours.size()) die("not every customer is listed");
    qint64 owed = 0;
    int owing = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      // Lines are compared at the same position, so a difference in order stops the program as
      // well as a wrong debt. The repository's debt is rounded to centimes to compare whole
      // numbers rather than doubles.
      if (ours[i].customer.id != hand[i].id || std::llround(ours[i].remainingDebt * 100) != hand[i].owedCentimes) {
        die(QStringLiteral("the hand-written query does not give the repository's figures on %1").arg(engine));
      }
      owed += hand[i].owedCentimes;
      // Adds one for a customer who still owes something.
      owing += hand[i].owedCentimes > 0;
    }
    std::printf("check %s: %lld customers, %d owing %.2f DA in all\n", engine, kCustomers, owing, double(owed) / 100);
    std::fflush(stdout);
  }
};

Shop& sqliteShop() {
  return bench::sqliteShop<Shop>("customers.db", tables(), 500, [](const QString& path) {
    // The flag must match the connection's type, since it picks how the statements spell the
    // unpaid value: 0 here, false on PostgreSQL.
    return std::make_unique<Raw<bench::SqliteConnection>>(path, false);
  });
}

Shop& postgresShop() {
  return bench::postgresShop<Shop>("customers_page", tables(), [](const PostgresConnectionParams& params) {
    return std::make_unique<Raw<bench::PostgresConnection>>(params, true);
  });
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  // Wraps either side in the same loop, so that both are measured alike. Each gives the size of
  // the list it read, and DoNotOptimize keeps that result from being discarded.
  const auto timed = [](auto list) {
    return [list](benchmark::State& state, Shop& s) {
      for (auto _ : state) benchmark::DoNotOptimize(list(s));
    };
  };
  // Both sides read the first page only, five times a repetition, so 45 times per engine over the
  // nine repetitions.
  return bench::compareOnEngines<Shop>(argc, argv, "customers_page", sqliteShop, postgresShop,
                                       timed([](Shop& s) { return CustomerListRepository::page(s.service, {}, nullptr, kPage).size(); }),
                                       timed([](Shop& s) { return s.raw->firstPage().size(); }), 5, kRepetitions,
                                       benchmark::kMillisecond);
}
