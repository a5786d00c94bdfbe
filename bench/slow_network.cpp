// Tills on a slow shop network: a delay proxy of its own (a set round trip, half each way) in front
// of the ZIVORA_TEST_PG server. 1, 2, 4 and 8 tills, each its own connection, sell flat out through
// DatabaseService::saveSale for a few seconds at 0, 10, 25 and 50 ms round trip: sales per second
// and the median and p99 of one sale's storage. Then 8 tills open an up-to-date database together
// through the proxy: how many opened and when the last one did. Run by hand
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

namespace zivora {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMostTills = 8;
constexpr int kRoundTrips[] = {0, 10, 25, 50};
constexpr int kTillCounts[] = {1, 2, 4, 8};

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
    { bench::SellingTill seeding(bench::postgresOf(made.direct)); }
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

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) {
  using namespace zivora;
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
