// What the benchmarks timing a list page's load share: the page's first figures, read from its repository's views or
// by the same queries written by hand, the shop that checks both sides agree before timing, and the comparison run on
// each engine. A page is described by a `Page` type holding:
//   kName          the program's name, that of its SQLite file, its PostgreSQL database and its benchmarks;
//   kNoun, kRows   what the rows are called in the check line, and how many the fill makes;
//   tables()       the fill;
//   ours(service)  the figures as the page reads them;
//   handWritten(connection), a template over the raw connection: the figures by the hand-written queries.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "compared_shop.h"

namespace zivora::bench {

// What a list page shows first: how many rows, how many of them are open and what those still owe, in centimes, and
// how many lines the rows hold.
struct ListFigures {
  qint64 rows = 0;
  qint64 open = 0;
  qint64 owedCentimes = 0;
  qint64 lines = 0;

  void add(qint64 rowLines, bool isOpen, qint64 owingCentimes) {
    ++rows;
    lines += rowLines;
    if (!isOpen) return;
    ++open;
    owedCentimes += owingCentimes;
  }
  bool operator==(const ListFigures&) const = default;
};

// The figures of a repository's views, each with its `items`, `isOpen()` and `balance()`.
template <typename Views>
ListFigures figuresOf(const Views& views) {
  ListFigures figures;
  for (const auto& view : views) figures.add(qint64(view.items.size()), view.isOpen(), centimes(view.balance()));
  return figures;
}

class RawList {
 public:
  virtual ~RawList() = default;
  virtual ListFigures figures() = 0;
};

// The hand-written side on a connection of its own.
template <typename Page, typename Connection>
class RawListOf final : public RawList {
 public:
  template <typename Address>
  explicit RawListOf(const Address& address) : connection_(address) {}

  ListFigures figures() override { return Page::handWritten(connection_); }

 private:
  Connection connection_;
};

// Stops the program when the page does not list every row or the hand-written queries give other figures.
template <typename Page>
struct ListShop : ComparedShop<RawList> {
  ListShop(const char* engine, DatabaseService::ExecutorFactory factory, const std::function<void()>& fill,
           const std::function<std::unique_ptr<RawList>()>& open)
      : ComparedShop(Page::kName, std::move(factory), fill, open) {
    const ListFigures mine = Page::ours(service);
    if (mine.rows != Page::kRows || !(mine == raw->figures())) {
      die(Page::kName,
          QStringLiteral("the hand-written queries do not give the repository's figures on %1").arg(engine));
    }
    std::printf("check %s: %lld %s, %lld open owing %.2f DA\n", engine, mine.rows, Page::kNoun, mine.open,
                double(mine.owedCentimes) / 100);
    std::fflush(stdout);
  }
};

// main() of a list page's benchmark: the page's load against the hand-written queries on each engine, three loads a
// repetition, medians of nine, in milliseconds.
template <typename Page>
int compareListLoads(int argc, char** argv) {
  using Shop = ListShop<Page>;
  static const std::string file = std::string(Page::kName) + ".db";
  Shop& (*sqlite)() = []() -> Shop& {
    return sqliteShop<Shop>(file.c_str(), Page::tables(), 500, [](const QString& path) {
      return std::make_unique<RawListOf<Page, SqliteConnection>>(path);
    });
  };
  Shop& (*postgres)() = []() -> Shop& {
    return postgresShop<Shop>(Page::kName, Page::tables(), [](const PostgresConnectionParams& params) {
      return std::make_unique<RawListOf<Page, PostgresConnection>>(params);
    });
  };
  return compareOnEngines<Shop>(
      argc, argv, Page::kName, sqlite, postgres,
      [](benchmark::State& state, Shop& s) {
        for (auto _ : state) benchmark::DoNotOptimize(Page::ours(s.service));
      },
      [](benchmark::State& state, Shop& s) {
        for (auto _ : state) benchmark::DoNotOptimize(s.raw->figures());
      },
      3, 9, benchmark::kMillisecond);
}

}  // namespace zivora::bench
