// What the benchmarks timing the program's reads against the same queries written by hand share: the shop each
// opens on SQLite and PostgreSQL, the engines to run on and the registration of each side of a comparison.
#pragma once

#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/database/database_service.h"
#include "core/database/postgres_executor.h"
#include "core/database/sqlite_executor.h"
#include "core/services/local_store.h"
#include "core/utils/local_time_zone.h"
#include "filled_shop.h"
#include "table_fill.h"

namespace zivora::bench {

// The filled database and beside it, `raw`, a connection of its own for the hand-written queries.
template <typename RawEngine>
struct ComparedShop : FilledShop {
  std::unique_ptr<RawEngine> raw;

  ComparedShop(const char* program, DatabaseService::ExecutorFactory factory, const std::function<void()>& fill,
               const std::function<std::unique_ptr<RawEngine>()>& open)
      : FilledShop(program, std::move(factory), fill), raw(open()) {}
};

// The shop on SQLite, made on first use in the file `file` of a folder of its own and filled in
// batches of `batchRows` rows; `open(path)` gives its raw connection.
template <typename Shop, typename Open>
Shop& sqliteShop(const char* file, const std::vector<TableFill>& tables, int batchRows, Open open) {
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QLatin1String(file));
  static Shop shop(
      "sqlite", [](const LocalStore&) { return std::make_shared<SqliteExecutor>(path); },
      [&] { fillSqlite(path, tables, batchRows); }, [&] { return open(path); });
  return shop;
}

// The shop on a PostgreSQL database of its own named after `database`, made on first use;
// `open(params)` gives its raw connection.
template <typename Shop, typename Open>
Shop& postgresShop(const char* database, const std::vector<TableFill>& tables, Open open) {
  static const PostgresConnectionParams params = postgresDatabase(database);
  static Shop shop(
      "postgres", [](const LocalStore&) { return std::make_shared<PostgresExecutor>(params); },
      [&] { fillPostgres(params, tables); }, [&] { return open(params); });
  return shop;
}

// The engines to run on, each with its shop: SQLite, and PostgreSQL when ZIVORA_TEST_PG names one.
template <typename Shop>
std::vector<std::pair<const char*, Shop& (*)()>> engines(Shop& (*sqlite)(), Shop& (*postgres)()) {
  std::vector<std::pair<const char*, Shop& (*)()>> all = {{"sqlite", sqlite}};
  if (!qEnvironmentVariableIsEmpty("ZIVORA_TEST_PG")) all.emplace_back("postgres", postgres);
  else std::printf("ZIVORA_TEST_PG is not set: the PostgreSQL runs do not run.\n");
  return all;
}

// Registers one side of a comparison, `iterations` runs of `body` a repetition, of which only the
// aggregates are reported.
inline void registerSide(const std::string& name, std::function<void(benchmark::State&)> body,
                         benchmark::IterationCount iterations, int repetitions, benchmark::TimeUnit unit) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(body))
      ->Iterations(iterations)
      ->Repetitions(repetitions)
      ->ReportAggregatesOnly(true)
      ->Unit(unit);
}

// Registers on each engine `<what>_<engine>_ours` and `<what>_<engine>_hand`, timing `ours` and
// `hand` on the engine's shop, runs them and ends with the ratio line "<what> <engine>" of each engine.
template <typename Shop>
int compareOnEngines(int argc, char** argv, const std::string& what, Shop& (*sqlite)(), Shop& (*postgres)(),
                     const std::function<void(benchmark::State&, Shop&)>& ours,
                     const std::function<void(benchmark::State&, Shop&)>& hand, benchmark::IterationCount iterations,
                     int repetitions, benchmark::TimeUnit unit) {
  // As the program reads its dates.
  readLocalTimeZoneOnce();
  std::vector<std::array<std::string, 3>> comparisons;  // what, ours, hand-written
  for (const auto& [engine, shop] : engines(sqlite, postgres)) {
    const std::string name = what + "_" + engine;
    for (const auto& [side, run] : {std::pair(name + "_ours", ours), std::pair(name + "_hand", hand)}) {
      registerSide(side, [shop = shop, run = run](benchmark::State& state) { run(state, shop()); }, iterations, repetitions,
                   unit);
    }
    comparisons.push_back({what + " " + engine, name + "_ours", name + "_hand"});
  }
  return runComparisons(argc, argv, comparisons);
}

}  // namespace zivora::bench
