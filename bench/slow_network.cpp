// Tills on a slow shop network: a delay proxy of its own (a set round trip, half each way) in front
// of the ZIVORA_TEST_PG server. 1, 2, 4 and 8 tills, each its own connection, sell flat out through
// DatabaseService::saveSale for a few seconds at 0, 10, 25 and 50 ms round trip: sales per second
// and the median and p99 of one sale's storage. Then 8 tills open an up-to-date database together
// through the proxy: how many opened and when the last one did. Then a till's whole start (its
// window, router, restored sign-in and the main shell's first loads, each till a process of its
// own under the offscreen platform), alone and 8 together: when the last one was ready and the
// most round trips one took, and of those, before its shell opened. Run by hand
// (ZIVORA_NETWORK_SECONDS sets each point's selling time, 3 s by default).
#include <QDebug>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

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

// Eight fresh tills open the up-to-date database at once, each over its own connection.
void Opening(benchmark::State& state) {
  Network& shop = network();
  shop.proxy->setRoundTrip(std::chrono::milliseconds(state.range(0)));
  for (auto _ : state) {
    std::vector<double> opened(kMostTills, -1);
    const auto start = Clock::now();
    std::vector<std::thread> opening;
    for (int t = 0; t < kMostTills; ++t) {
      opening.emplace_back([&, t] {
        QTemporaryDir dir;
        LocalStore store(dir.path());
        DatabaseService service(store, bench::postgresOf(shop.proxied));
        try {
          // The opening's checks run at the first statement.
          if (!service.initDb() && service.db()->getSetting(QStringLiteral("seeded"))) {
            opened[t] = std::chrono::duration<double>(Clock::now() - start).count();
          }
        } catch (const std::exception& error) {
          std::fprintf(stderr, "a till did not open: %s\n", error.what());
        }
      });
    }
    for (std::thread& thread : opening) thread.join();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    int count = 0;
    double last = 0;
    for (double at : opened) {
      if (at < 0) continue;
      ++count;
      last = std::max(last, at);
    }
    state.counters["opened"] = count;
    state.counters["last_open_s"] = last;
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
  for (const int roundTrip : kRoundTrips) {
    benchmark::RegisterBenchmark("Opening8", Opening)
        ->ArgNames({"rtt_ms"})
        ->Arg(roundTrip)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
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
