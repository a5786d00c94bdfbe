// The figures of one cash session (CashSummary) among 1,000,000 sales of two tills over two years, with their returns,
// debt, rental and event-order payments and movements, read by the cash register's repository against the same five
// queries written by hand on the raw engine API, on SQLite and (with ZIVORA_TEST_PG) PostgreSQL; times are medians
// of repetitions. Before timing, each query's plan is printed, and the program stops with an error when a query
// reads a whole table or when the hand-written queries give other figures.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "modules/cash_register/repositories/cash_session_repository.h"
#include "compared_shop.h"

namespace zivora {
namespace {

using app::CashSummary;
using bench::noise;
using bench::Plan;
using bench::RowSink;

constexpr qint64 kSales = 1000000;
constexpr int kDays = 2 * 365;
// The first days come from before the tills had sessions: their money rows carry none.
constexpr int kDaysWithoutSessions = 60;
constexpr int kStations = 2;
constexpr qint64 kReturns = 20000;
constexpr qint64 kPayments = 10000;
constexpr int kLookups = 30;
constexpr int kRepetitions = 9;

[[noreturn]] void die(const QString& message) { bench::die("cash_summary", message); }

QDate firstDay() { return QDate(2024, 1, 1); }
QDateTime opening(int day) { return QDateTime(firstDay().addDays(day), QTime(8, 0)); }
QDateTime closing(int day) { return QDateTime(firstDay().addDays(day), QTime(20, 0)); }

QString rowId(int kind, qint64 n) {
  return QStringLiteral("00000000-0000-7000-800%1-%2").arg(kind).arg(n, 12, 10, QLatin1Char('0'));
}
QString sessionId(int day, int station) { return QStringLiteral("session-%1-%2").arg(day).arg(station); }

// Where the n-th of `count` rows falls: a day, a station, a moment of its opening hours, and the
// session it is stamped with (none before sessions, and for one row in a hundred of a till
// working without one).
struct Placement {
  int day;
  int station;
  QDateTime moment;
  std::optional<QString> session;
};

Placement place(qint64 n, qint64 count, quint64 salt) {
  const quint64 bits = noise(quint64(n), salt);
  const int day = int(n * kDays / count);
  const int station = int(bits % kStations);
  const QDateTime moment = opening(day).addSecs(qint64((bits >> 8) % (12 * 3600)));
  const bool stamped = day >= kDaysWithoutSessions && (bits >> 40) % 100 != 0;
  return {day, station, moment, stamped ? std::optional(sessionId(day, station)) : std::nullopt};
}

const char* const kMethods[] = {"cash", "cash", "cash", "cash", "cash", "cash", "card", "tpe", "debt", "voucher"};

double amount(qint64 n, quint64 salt) { return double(50 + (noise(quint64(n), salt) >> 20) % 8000) / 4; }

void eachSession(const RowSink& sink) {
  for (int day = kDaysWithoutSessions; day < kDays; ++day) {
    for (int station = 0; station < kStations; ++station) {
      CashSessionsCompanion row = CashSessionsCompanion::insert({.id = sessionId(day, station),
                                                                 .number = qint64(day * kStations + station),
                                                                 .station = QStringLiteral("Caisse %1").arg(station + 1),
                                                                 .openedAt = opening(day),
                                                                 .openingFloat = 5000.0});
      row.closedAt = closing(day);
      row.keptForNext = 5000.0;
      sink(row.columnMap());
    }
  }
}

// One sale in ten carries a discount, and one in fifty only takes goods back: its total is
// negative, what the cashier handed back.
void eachSale(const RowSink& sink) {
  for (qint64 i = 0; i < kSales; ++i) {
    const Placement at = place(i, kSales, 1);
    const quint64 kind = noise(quint64(i), 10) % 50;
    const double total = kind == 0 ? -amount(i, 2) / 2 : amount(i, 2);
    sink(SalesCompanion::insert({.id = rowId(0, i),
                                 .reference = QString::number(i, 36),
                                 .ticketNumber = i % 1000,
                                 .total = total,
                                 .discount = kind % 10 == 1 ? std::round(total * 10) / 100 : 0.0,
                                 .paymentMethod = QLatin1String(kMethods[noise(quint64(i), 3) % 10]),
                                 .soldAt = at.moment,
                                 .pointsEarned = 0,
                                 .pointsRedeemed = 0,
                                 .discountFromPoints = 0.0,
                                 .cashSessionId = at.session})
             .columnMap());
  }
}

void eachReturn(const RowSink& sink) {
  for (qint64 i = 0; i < kReturns; ++i) {
    const Placement at = place(i, kReturns, 4);
    sink(ReturnsCompanion::insert({.id = rowId(1, i),
                                   .ticketNumber = i % 100,
                                   .returnType = noise(quint64(i), 5) % 5 ? "refund" : "exchange",
                                   .total = amount(i, 6) / 4,
                                   .returnedAt = at.moment,
                                   .cashSessionId = at.session})
             .columnMap());
  }
}

void eachDebtPayment(const RowSink& sink) {
  for (qint64 i = 0; i < kPayments; ++i) {
    const Placement at = place(i, kPayments, 7);
    sink(DebtPaymentsCompanion::insert({.id = rowId(2, i),
                                        .debtType = noise(quint64(i), 8) % 5 ? "customer" : "supplier",
                                        .debtId = rowId(9, i / 3),
                                        .amount = amount(i, 9),
                                        .createdAt = at.moment,
                                        .cashSessionId = at.session})
             .columnMap());
  }
}

template <typename Companion>
void eachPayment(const RowSink& sink, int kind, quint64 salt) {
  for (qint64 i = 0; i < kPayments / 2; ++i) {
    const Placement at = place(i, kPayments / 2, salt);
    Companion row;
    row.id = rowId(kind, i);
    row.amount = amount(i, salt + 1);
    row.method = noise(quint64(i), salt + 2) % 4 ? QStringLiteral("cash") : QStringLiteral("card");
    row.paidAt = at.moment;
    row.cashSessionId = at.session;
    if constexpr (std::is_same_v<Companion, RentalPaymentsCompanion>) {
      row.rentalId = rowId(8, i / 2);
    } else {
      row.orderId = rowId(8, i / 2);
    }
    sink(row.columnMap());
  }
}

void eachMovement(const RowSink& sink) {
  qint64 n = 0;
  for (int day = kDaysWithoutSessions; day < kDays; ++day) {
    for (int station = 0; station < kStations; ++station) {
      for (const char* type : {"in", "out"}) {
        sink(CashMovementsCompanion::insert({.id = rowId(5, n),
                                             .sessionId = sessionId(day, station),
                                             .type = type,
                                             .amount = amount(n, 20),
                                             .reason = QStringLiteral("Monnaie"),
                                             .createdAt = opening(day).addSecs(3600 * (n % 11 + 1))})
                 .columnMap());
        ++n;
      }
    }
  }
}

const std::vector<bench::TableFill>& tables() {
  static const std::vector<bench::TableFill> all = {
      {"cash_sessions", eachSession},
      {"sales", eachSale},
      {"returns", eachReturn},
      {"debt_payments", eachDebtPayment},
      {"rental_payments", [](const RowSink& sink) { eachPayment<RentalPaymentsCompanion>(sink, 3, 30); }},
      {"event_order_payments", [](const RowSink& sink) { eachPayment<EventOrderPaymentsCompanion>(sink, 4, 40); }},
      {"cash_movements", eachMovement},
  };
  return all;
}

// The statements the repository sends, written out by hand: the session's stamped rows, then the
// unstamped rows of its window. Parameters: [filter], id, [filter], start, end.
struct HandQuery {
  const char* sql;
  const char* filter;  // the bound value of the filter, or none
};
// A sale counts what it charged, its total less its discount, plus what the goods its cart took back
// took off debts and the value of their points spent since; a cash sale that charged less than
// nothing handed that back. Returns are counted through the sales that took the goods back.
const HandQuery kSaleRows = {
    "SELECT payment_method, total, discount, debt_deducted, points_kept_back FROM sales WHERE cash_session_id = ? "
    "UNION ALL SELECT payment_method, total, discount, debt_deducted, points_kept_back FROM sales "
    "WHERE cash_session_id IS NULL AND sold_at BETWEEN ? AND ?",
    nullptr};
const HandQuery kSums[] = {
    {"SELECT amount FROM debt_payments WHERE debt_type = ? AND cash_session_id = ? UNION ALL SELECT amount FROM "
     "debt_payments WHERE debt_type = ? AND cash_session_id IS NULL AND created_at BETWEEN ? AND ?",
     "customer"},
    {"SELECT amount FROM rental_payments WHERE method = ? AND cash_session_id = ? UNION ALL SELECT amount FROM "
     "rental_payments WHERE method = ? AND cash_session_id IS NULL AND paid_at BETWEEN ? AND ?",
     "cash"},
    {"SELECT amount FROM event_order_payments WHERE method = ? AND cash_session_id = ? UNION ALL SELECT amount FROM "
     "event_order_payments WHERE method = ? AND cash_session_id IS NULL AND paid_at BETWEEN ? AND ?",
     "cash"},
};
const HandQuery kMovements = {"SELECT * FROM cash_movements WHERE session_id = ? ORDER BY created_at", nullptr};

// The query's parameters in the order it names them.
std::vector<bench::Param> paramsOf(const HandQuery& query, const CashSession& session, bool window) {
  std::vector<bench::Param> params;
  if (query.filter) params.emplace_back(QByteArray(query.filter));
  params.emplace_back(session.id.toUtf8());
  if (!window) return params;
  if (query.filter) params.emplace_back(QByteArray(query.filter));
  params.emplace_back(storedSeconds(session.openedAt));
  params.emplace_back(storedSeconds(*session.closedAt));
  return params;
}

qint64 centimesOf(double amount) { return std::llround(amount * 100.0); }

template <typename Cells>
CashMovement movementOf(const Cells& c) {
  return CashMovement{.id = c.text(0),
                      .sessionId = c.text(1),
                      .type = c.text(2),
                      .amount = c.real(3),
                      .reason = c.text(4),
                      .createdAt = dateTimeFromStoredSeconds(c.integer(5)),
                      .createdBy = c.isNull(6) ? std::nullopt : std::optional(c.text(6))};
}

// The hand-written side: the five queries on a connection of its own, adding up as the repository does.
class RawEngine {
 public:
  virtual ~RawEngine() = default;
  virtual CashSummary summary(const CashSession& session) = 0;
  virtual Plan plan(const HandQuery& query, const CashSession& session, bool window) = 0;
};

template <typename Connection>
class Raw final : public RawEngine {
 public:
  template <typename Address>
  explicit Raw(const Address& address) : connection_(address) {}

  CashSummary summary(const CashSession& session) override {
    CashSummary s{.session = session, .movements = {}};
    qint64 cash = 0, handedBack = 0, card = 0, credit = 0;
    connection_.run(kSaleRows.sql, paramsOf(kSaleRows, session, true), [&](const auto& cells) {
      const QString method = cells.text(0);
      const qint64 c = centimesOf(cells.real(1)) - centimesOf(cells.real(2)) + centimesOf(cells.real(3)) +
                       centimesOf(cells.real(4));
      if (method == QLatin1String("cash")) {
        if (c < 0) {
          handedBack -= c;
        } else if (c > 0 || centimesOf(cells.real(1)) >= 0) {
          cash += c;
          ++s.cashSalesCount;
        }
      } else if (method == QLatin1String("tpe") || method == QLatin1String("card")) {
        card += c;
      } else if (method == QLatin1String("debt")) {
        credit += c;
      }
    });
    s.cashSales = double(cash) / 100;
    s.refunds = double(handedBack) / 100;
    s.cardSales = double(card) / 100;
    s.creditSales = double(credit) / 100;
    double* sums[] = {&s.debtCollections, &s.rentalCash, &s.orderCash};
    for (int i = 0; i < 3; ++i) {
      qint64 total = 0;
      connection_.run(kSums[i].sql, paramsOf(kSums[i], session, true),
                      [&](const auto& cells) { total += centimesOf(cells.real(0)); });
      *sums[i] = double(total) / 100;
    }
    connection_.run(kMovements.sql, paramsOf(kMovements, session, false),
                    [&](const auto& cells) { s.movements.push_back(movementOf(cells)); });
    return s;
  }

  Plan plan(const HandQuery& query, const CashSession& session, bool window) override {
    return connection_.plan(query.sql, paramsOf(query, session, window));
  }

 private:
  Connection connection_;
};

bool sameFigures(const CashSummary& a, const CashSummary& b) {
  return a.session == b.session && a.cashSales == b.cashSales && a.cashSalesCount == b.cashSalesCount &&
         a.cardSales == b.cardSales && a.creditSales == b.creditSales && a.refunds == b.refunds &&
         a.debtCollections == b.debtCollections && a.rentalCash == b.rentalCash && a.orderCash == b.orderCash &&
         a.movements == b.movements;
}

// The shop holding two years of two tills, with the sessions looked up.
struct Shop : bench::ComparedShop<RawEngine> {
  app::CashSessionRepository sessions{service};
  std::vector<CashSession> lookups;

  Shop(const char* engine, DatabaseService::ExecutorFactory factory, const std::function<void()>& fill,
       const std::function<std::unique_ptr<RawEngine>()>& open)
      : ComparedShop("cash_summary", std::move(factory), fill, open) {
    for (int n = 0; n < kLookups; ++n) {
      const int day = kDaysWithoutSessions + n * (kDays - kDaysWithoutSessions) / kLookups;
      const auto database = service.db();
      lookups.push_back(
          sql::selectOne(*database, database->cashSessions(), "WHERE id = ?", {sessionId(day, n % kStations)}).value());
    }
    check(engine);
  }

  // Prints the plans; stops on a plan that reads a whole table, and on hand-written figures that
  // are not the repository's.
  void check(const char* engine) {
    const CashSession& session = lookups.front();
    std::vector<std::pair<const HandQuery*, bool>> all = {{&kSaleRows, true}, {&kMovements, false}};
    for (const HandQuery& query : kSums) all.emplace_back(&query, true);
    for (const auto& [query, window] : all) {
      const Plan plan = raw->plan(*query, session, window);
      for (const QString& line : plan.lines) {
        std::printf("plan %s %.40s: %s\n", engine, query->sql + 7, qPrintable(line));
      }
      if (plan.scans) die(QStringLiteral("a whole table is read on %1: %2").arg(engine, QLatin1String(query->sql)));
    }
    std::fflush(stdout);
    for (const CashSession& lookup : lookups) {
      const CashSummary ours = sessions.summary(lookup, {});
      if (ours.cashSalesCount == 0 || !sameFigures(ours, raw->summary(lookup))) {
        die(QStringLiteral("the hand-written queries do not give the repository's figures on %1").arg(engine));
      }
    }
    std::printf("check %s: %d sessions of about %lld sales each, expected cash of the first %.2f DA\n", engine,
                kLookups, kSales / ((kDays - kDaysWithoutSessions) * kStations),
                sessions.summary(lookups.front(), {}).expected());
  }
};

Shop& sqliteShop() {
  return bench::sqliteShop<Shop>("cash.db", tables(), 500,
                                 [](const QString& path) { return std::make_unique<Raw<bench::SqliteConnection>>(path); });
}

Shop& postgresShop() {
  return bench::postgresShop<Shop>("cash_summary", tables(), [](const PostgresConnectionParams& params) {
    return std::make_unique<Raw<bench::PostgresConnection>>(params);
  });
}

void timeSummaries(benchmark::State& state, const std::function<CashSummary(size_t)>& summarise) {
  size_t n = 0;
  double sales = 0;
  for (auto _ : state) {
    const CashSummary summary = summarise(n++ % kLookups);
    sales += double(summary.cashSalesCount);
    benchmark::DoNotOptimize(summary.cashSales);
  }
  state.counters["cash_sales"] = benchmark::Counter(sales, benchmark::Counter::kAvgIterations);
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  return bench::compareOnEngines<Shop>(
      argc, argv, "cash_summary", sqliteShop, postgresShop,
      [](benchmark::State& state, Shop& s) {
        timeSummaries(state, [&](size_t n) { return s.sessions.summary(s.lookups[n], {}); });
      },
      [](benchmark::State& state, Shop& s) { timeSummaries(state, [&](size_t n) { return s.raw->summary(s.lookups[n]); }); },
      kLookups * 4, kRepetitions, benchmark::kMillisecond);
}
