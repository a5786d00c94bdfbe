// Tills on a slow shop network: a delay proxy of its own (a set round trip, half each way) in front
// of the ZIVORA_TEST_PG server. 1, 2, 4 and 8 tills, each its own connection, sell flat out through
// DatabaseService::saveSale for a few seconds at 0, 10, 25 and 50 ms round trip: sales per second
// and the median and p99 of one sale's storage. Then 8 tills open an up-to-date database together
// through the proxy: how many opened and when the last one did. Then a till's whole start (its
// window, router, restored sign-in and the main shell's first loads, each till a process of its
// own under the offscreen platform), alone and 8 together: when the last one was ready and the
// most round trips one took, and of those, before its shell opened. Then the cash drawers: 8
// stations open their sessions together (how many opened and when the last one did), 7 tills
// sell flat out while an eighth station opens and closes its drawer again and again: the median
// of the sales made during an opening, during a closing and during neither, and the first two
// over the last; and the 8 stations close their drawers in the same second while 8 tills sell: when
// the last closing ended, and the median and slowest sale during the closings against the median
// around them. Run by hand (ZIVORA_NETWORK_SECONDS sets each selling point's time, 3 s by
// default).
#include <QDebug>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "cash_station.h"
#include "support/delay_proxy.h"
#include "latencies.h"
#include "postgres_bench_database.h"
#include "selling_till.h"
#include "service_engines.h"
#include "till_start.h"

namespace zivora {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMostTills = 8;
constexpr int kRoundTrips[] = {0, 10, 25, 50};
constexpr int kTillCounts[] = {1, 2, 4, 8};

// The benchmark's own program, run again as each starting till.
const char* program = nullptr;

struct Network {
  PostgresConnectionParams direct;
  std::unique_ptr<test::DelayProxy> proxy;
  PostgresConnectionParams proxied;
  std::vector<std::unique_ptr<bench::SellingTill>> tills;
  std::vector<std::unique_ptr<bench::CashStation>> stations;
};

Network& network() {
  static Network shop = [] {
    Network made;
    made.direct = bench::postgresDatabase("network");
    {
      bench::SellingTill seeding(bench::postgresOf(made.direct));
      test::WholeStart::seedShop(seeding.service);
    }
    int port = 0;
    for (const auto& [keyword, value] : made.direct) {
      if (keyword == "port") port = value.toInt();
    }
    made.proxy = std::make_unique<test::DelayProxy>(port);
    for (const auto& [keyword, value] : made.direct) {
      if (keyword == "host" || keyword == "hostaddr") continue;
      made.proxied.emplace_back(keyword, keyword == "port" ? QByteArray::number(made.proxy->port()) : value);
    }
    made.proxied.emplace_back("host", "127.0.0.1");
    // The tills selling open without delay: their opening is measured on its own.
    for (int i = 0; i < kMostTills; ++i) {
      made.tills.push_back(std::make_unique<bench::SellingTill>(bench::postgresOf(made.proxied)));
      made.stations.push_back(
          std::make_unique<bench::CashStation>(bench::postgresOf(made.proxied), QStringLiteral("Poste %1").arg(i)));
    }
    return made;
  }();
  return shop;
}

std::chrono::seconds sellingTime() {
  const int seconds = qEnvironmentVariableIntValue("ZIVORA_NETWORK_SECONDS");
  return std::chrono::seconds(seconds > 0 ? seconds : 3);
}

void Selling(benchmark::State& state) {
  const int tills = int(state.range(0));
  Network& shop = network();
  shop.proxy->setRoundTrip(std::chrono::milliseconds(state.range(1)));
  std::vector<std::vector<double>> times(tills);
  for (auto _ : state) {
    const auto start = Clock::now();
    const auto end = start + sellingTime();
    std::vector<std::thread> selling;
    for (int t = 0; t < tills; ++t) {
      selling.emplace_back([&, t] {
        DatabaseService& service = shop.tills[t]->service;
        while (Clock::now() < end) {
          const NewSale sale = bench::cart();
          const auto began = Clock::now();
          service.saveSale(sale);
          times[t].push_back(bench::micros(Clock::now() - began) / 1000);
        }
      });
    }
    for (std::thread& thread : selling) thread.join();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::vector<double> all;
    for (const auto& one : times) all.insert(all.end(), one.begin(), one.end());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["sales_per_s"] = double(all.size()) / seconds;
    state.counters["median_ms"] = bench::median(all);
    state.counters["p99_ms"] = bench::p99(all);
  }
  shop.proxy->setRoundTrip(std::chrono::milliseconds(0));
}

// Runs `step(t)` on the eight tills at once, each on a thread of its own: how many of them did it (gave true) and
// when the last one did, in seconds from the start.
std::pair<int, double> together(const std::function<bool(int)>& step) {
  std::vector<double> done(kMostTills, -1);
  const auto start = Clock::now();
  std::vector<std::thread> running;
  for (int t = 0; t < kMostTills; ++t) {
    running.emplace_back([&, t] {
      try {
        if (step(t)) done[size_t(t)] = std::chrono::duration<double>(Clock::now() - start).count();
      } catch (const std::exception& error) {
        std::fprintf(stderr, "a till did not get through: %s\n", error.what());
      }
    });
  }
  for (std::thread& thread : running) thread.join();
  int count = 0;
  double last = 0;
  for (double at : done) {
    if (at < 0) continue;
    ++count;
    last = std::max(last, at);
  }
  return {count, last};
}

// Runs `open(t)` on the eight tills at once as one iteration of the benchmark: how many of them opened and when the
// last one did.
void openingTogether(benchmark::State& state, const std::function<bool(int)>& open) {
  const auto [count, last] = together(open);
  state.SetIterationTime(last);
  state.counters["opened"] = count;
  state.counters["last_open_s"] = last;
}

// Eight fresh tills open the up-to-date database at once, each over its own connection.
void Opening(benchmark::State& state) {
  Network& shop = network();
  shop.proxy->setRoundTrip(std::chrono::milliseconds(state.range(0)));
  for (auto _ : state) {
    openingTogether(state, [&shop](int) {
      QTemporaryDir dir;
      LocalStore store(dir.path());
      DatabaseService service(store, bench::postgresOf(shop.proxied));
      // The opening's checks run at the first statement.
      return !service.initDb() && service.db()->getSetting(QStringLiteral("seeded"));
    });
  }
  shop.proxy->setRoundTrip(std::chrono::milliseconds(0));
}

// A station name under which no session was opened yet in this run.
QString freshStation(int station) {
  static int runs = 0;
  return QStringLiteral("Poste %1-%2").arg(++runs).arg(station);
}

// Eight stations open their cash sessions at once, each over its own connection.
void CashOpening(benchmark::State& state) {
  Network& shop = network();
  for (int t = 0; t < kMostTills; ++t) shop.stations[size_t(t)]->name(freshStation(t));
  shop.proxy->setRoundTrip(std::chrono::milliseconds(state.range(0)));
  for (auto _ : state) {
    openingTogether(state, [&shop](int t) {
      shop.stations[size_t(t)]->open();
      return true;
    });
  }
  shop.proxy->setRoundTrip(std::chrono::milliseconds(0));
}

using Span = std::pair<Clock::time_point, Clock::time_point>;

bool overlaps(const Span& sale, const std::vector<Span>& spans) {
  for (const Span& span : spans) {
    if (sale.first < span.second && span.first < sale.second) return true;
  }
  return false;
}

// Seven tills sell flat out while the eighth station opens its drawer, waits, closes it, waits, and again.
void SellingWhileOpeningAndClosing(benchmark::State& state) {
  constexpr int kSelling = kMostTills - 1;
  constexpr auto kPause = std::chrono::milliseconds(400);
  Network& shop = network();
  bench::CashStation& station = *shop.stations.back();
  station.name(freshStation(kMostTills));
  shop.proxy->setRoundTrip(std::chrono::milliseconds(state.range(0)));
  for (auto _ : state) {
    std::vector<std::vector<Span>> sales(kSelling);
    std::vector<Span> openings;
    std::vector<Span> closings;
    const auto start = Clock::now();
    const auto end = start + sellingTime();
    std::vector<std::thread> selling;
    for (int t = 0; t < kSelling; ++t) {
      selling.emplace_back([&, t] {
        DatabaseService& service = shop.tills[size_t(t)]->service;
        while (Clock::now() < end) {
          const NewSale sale = bench::cart();
          const auto began = Clock::now();
          service.saveSale(sale);
          sales[size_t(t)].emplace_back(began, Clock::now());
        }
      });
    }
    try {
      for (bool open = false; Clock::now() + kPause < end; open = !open) {
        std::this_thread::sleep_for(kPause);
        const auto began = Clock::now();
        open ? station.close() : station.open();
        (open ? closings : openings).emplace_back(began, Clock::now());
      }
    } catch (const std::exception& error) {
      std::fprintf(stderr, "the station's drawer failed: %s\n", error.what());
    }
    for (std::thread& thread : selling) thread.join();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::vector<double> usual;
    std::vector<double> duringOpening;
    std::vector<double> duringClosing;
    for (const auto& till : sales) {
      for (const Span& sale : till) {
        const double ms = bench::micros(sale.second - sale.first) / 1000;
        const bool opening = overlaps(sale, openings);
        const bool closing = overlaps(sale, closings);
        if (opening) duringOpening.push_back(ms);
        if (closing) duringClosing.push_back(ms);
        if (!opening && !closing) usual.push_back(ms);
      }
    }
    const double usualMedian = bench::median(usual);
    state.counters["openings"] = double(openings.size());
    state.counters["closings"] = double(closings.size());
    state.counters["usual_ms"] = usualMedian;
    state.counters["opening_ms"] = bench::median(duringOpening);
    state.counters["closing_ms"] = bench::median(duringClosing);
    state.counters["opening_x"] = usualMedian > 0 ? bench::median(duringOpening) / usualMedian : 0;
    state.counters["closing_x"] = usualMedian > 0 ? bench::median(duringClosing) / usualMedian : 0;
  }
  shop.proxy->setRoundTrip(std::chrono::milliseconds(0));
}

// The eight stations close their drawers in the same second while the eight tills sell flat out: when the last
// closing ended, and the sales made during the closings against those made before and after them.
void CashClosing8WhileSelling(benchmark::State& state) {
  constexpr auto kAround = std::chrono::milliseconds(1000);
  Network& shop = network();
  for (int t = 0; t < kMostTills; ++t) {
    shop.stations[size_t(t)]->name(freshStation(t));
    shop.stations[size_t(t)]->open();
  }
  shop.proxy->setRoundTrip(std::chrono::milliseconds(state.range(0)));
  for (auto _ : state) {
    std::vector<std::vector<Span>> sales(kMostTills);
    std::atomic<bool> selling{true};
    std::vector<std::thread> tills;
    for (int t = 0; t < kMostTills; ++t) {
      tills.emplace_back([&, t] {
        DatabaseService& service = shop.tills[size_t(t)]->service;
        while (selling) {
          const NewSale sale = bench::cart();
          const auto began = Clock::now();
          service.saveSale(sale);
          sales[size_t(t)].emplace_back(began, Clock::now());
        }
      });
    }
    std::this_thread::sleep_for(kAround);
    // Started at the beginning of a second, so that all of them close in it.
    const auto now = std::chrono::system_clock::now();
    std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(now));
    const auto began = Clock::now();
    const auto [closed, last] = together([&shop](int t) {
      shop.stations[size_t(t)]->close();
      return true;
    });
    const std::vector<Span> closings{{began, Clock::now()}};
    std::this_thread::sleep_for(kAround);
    selling = false;
    for (std::thread& till : tills) till.join();
    state.SetIterationTime(last);
    std::vector<double> usual;
    std::vector<double> during;
    for (const auto& till : sales) {
      for (const Span& sale : till) {
        (overlaps(sale, closings) ? during : usual).push_back(bench::micros(sale.second - sale.first) / 1000);
      }
    }
    const double usualMedian = bench::median(usual);
    state.counters["closed"] = closed;
    state.counters["last_close_s"] = last;
    state.counters["usual_ms"] = usualMedian;
    state.counters["closing_ms"] = bench::median(during);
    state.counters["closing_x"] = usualMedian > 0 ? bench::median(during) / usualMedian : 0;
    state.counters["closing_max_ms"] = during.empty() ? 0 : *std::max_element(during.begin(), during.end());
  }
  shop.proxy->setRoundTrip(std::chrono::milliseconds(0));
}

// The configuration a till stores to reach the database through the proxy.
DbConfig throughProxy(const Network& shop) {
  QString database;
  QString user;
  QString password;
  for (const auto& [keyword, value] : shop.direct) {
    if (keyword == "dbname") database = QString::fromUtf8(value);
    if (keyword == "user") user = QString::fromUtf8(value);
    if (keyword == "password") password = QString::fromUtf8(value);
  }
  return DbConfig(QStringLiteral("127.0.0.1"), shop.proxy->port(), database, user, password);
}

// Tills that start together, each from its window to its main shell's first loads.
void Starting(benchmark::State& state) {
  Network& shop = network();
  shop.proxy->setRoundTrip(std::chrono::milliseconds(state.range(1)));
  for (auto _ : state) {
    const std::vector<bench::StartFigures> figures =
        bench::startTills(program, throughProxy(shop), int(state.range(0)));
    int started = 0;
    double last = 0;
    qint64 mostTrips = 0;
    qint64 mostBeforeShell = 0;
    for (const bench::StartFigures& till : figures) {
      if (till.seconds < 0) continue;
      ++started;
      last = std::max(last, till.seconds);
      mostTrips = std::max(mostTrips, till.roundTrips);
      mostBeforeShell = std::max(mostBeforeShell, till.roundTripsBeforeShell);
    }
    state.SetIterationTime(last);
    state.counters["started"] = started;
    state.counters["last_ready_s"] = last;
    state.counters["round_trips"] = double(mostTrips);
    state.counters["before_shell"] = double(mostBeforeShell);
  }
  shop.proxy->setRoundTrip(std::chrono::milliseconds(0));
}

// One run at each round trip of the shop's network.
void registerAtEachRoundTrip(const char* name, void (*run)(benchmark::State&)) {
  for (const int roundTrip : kRoundTrips) {
    benchmark::RegisterBenchmark(name, run)
        ->ArgNames({"rtt_ms"})
        ->Arg(roundTrip)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
}

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
  if (qEnvironmentVariableIsSet(bench::kTillStartVariable)) return bench::startTill(argc, argv);
  program = argv[0];
  if (qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) {
    std::printf("ZIVORA_TEST_PG is not set: there is no server to put behind the delay proxy.\n");
    return 0;
  }
  qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
  for (const int roundTrip : kRoundTrips) {
    for (const int tills : kTillCounts) {
      benchmark::RegisterBenchmark("Selling", Selling)
          ->ArgNames({"tills", "rtt_ms"})
          ->Args({tills, roundTrip})
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kSecond);
    }
  }
  registerAtEachRoundTrip("Opening8", Opening);
  registerAtEachRoundTrip("CashOpening8", CashOpening);
  registerAtEachRoundTrip("SellingWhileOpeningAndClosing", SellingWhileOpeningAndClosing);
  registerAtEachRoundTrip("CashClosing8WhileSelling", CashClosing8WhileSelling);
  for (const int roundTrip : kRoundTrips) {
    for (const int tills : {1, kMostTills}) {
      benchmark::RegisterBenchmark("Starting", Starting)
          ->ArgNames({"tills", "rtt_ms"})
          ->Args({tills, roundTrip})
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kSecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
