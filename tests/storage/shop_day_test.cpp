// Tills of one shop whose computers keep other time zones, as a till left on Paris time in a shop of Algiers: the
// shop's zone is kept once for every till, its midnight starts the daily numbers of all of them, and a ticket's display
// code, and its look-up, read the shop's date.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <future>
#include <latch>
#include <memory>

#include "core/database/shop_time_zone.h"
#include "core/database/table_statements.h"
#include "support/sale_writes_support.h"

namespace zivora {
namespace {

using test::line;

class ShopDayTest : public test::WritesTest {
 protected:
  // A till of the shop whose computer keeps `zone`, its clock showing the test's moment.
  std::unique_ptr<DatabaseService> tillIn(const char* zone) {
    auto till = std::make_unique<DatabaseService>(store(), DatabaseService::ExecutorFactory{},
                                                  [this, kept = QTimeZone(zone)] { return moment.toTimeZone(kept); });
    EXPECT_EQ(till->initDb(), std::nullopt);
    return till;
  }

  std::optional<QString> storedZone() {
    return text(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {ShopTimeZone::settingKey});
  }

  static QDateTime inAlgiers(QDate day, QTime time) { return QDateTime(day, time, QTimeZone("Africa/Algiers")); }

  QDateTime moment = QDateTime::currentDateTime();
};

class SharedShopDayTest : public ShopDayTest {};

// A shop of Algiers whose second till is left on Paris time, an hour ahead in summer: each till sells and takes goods
// back around the midnight of Paris, then of Algiers. Every number left to the write counts in the shop's day: none
// comes twice in a day, none is skipped, and the next day starts again at 1.
TEST_P(SharedShopDayTest, TillsInTwoZonesNumberTheShopsDayWithoutRepeatOrGap) {
  const std::unique_ptr<DatabaseService> algiers = tillIn("Africa/Algiers");
  const std::unique_ptr<DatabaseService> paris = tillIn("Europe/Paris");
  addProduct(QStringLiteral("p"), 1000);
  const QDate ninth(2026, 7, 9);
  const QDate tenth(2026, 7, 10);
  const struct {
    const char* id;
    DatabaseService& till;
    QDateTime at;
    bool takesBack;
    qint64 number;
  } steps[] = {
      {"morning", *algiers, inAlgiers(ninth, QTime(8, 0)), false, 1},
      {"a-2150", *algiers, inAlgiers(ninth, QTime(21, 50)), false, 2},
      {"p-2240", *paris, inAlgiers(ninth, QTime(22, 40)), false, 3},
      {"p-2250-r", *paris, inAlgiers(ninth, QTime(22, 50)), true, 1},
      {"a-2259", *algiers, inAlgiers(ninth, QTime(22, 59)), false, 4},
      // Midnight in Paris.
      {"p-2310", *paris, inAlgiers(ninth, QTime(23, 10)), false, 5},
      {"p-2320-r", *paris, inAlgiers(ninth, QTime(23, 20)), true, 2},
      {"p-2330", *paris, inAlgiers(ninth, QTime(23, 30)), false, 6},
      {"a-2345-r", *algiers, inAlgiers(ninth, QTime(23, 45)), true, 3},
      {"a-2359", *algiers, inAlgiers(ninth, QTime(23, 59)), false, 7},
      // Midnight in Algiers: the shop's next day.
      {"p-0005", *paris, inAlgiers(tenth, QTime(0, 5)), false, 1},
      {"a-0020", *algiers, inAlgiers(tenth, QTime(0, 20)), false, 2},
      {"a-0025-r", *algiers, inAlgiers(tenth, QTime(0, 25)), true, 1},
      {"p-0030", *paris, inAlgiers(tenth, QTime(0, 30)), false, 3},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.id);
    moment = step.at;
    const QString id = QString::fromLatin1(step.id);
    if (step.takesBack) {
      NewReturn taken = test::takingBack(id, QStringLiteral("morning"), {line(QStringLiteral("p"), 1)});
      taken.ticketNumber = 0;
      step.till.saveReturn(taken);
      EXPECT_EQ(integer(QStringLiteral("SELECT ticket_number FROM returns WHERE id = ?"), {id}), step.number);
    } else {
      NewSale sale = test::cashSale(id, {line(QStringLiteral("p"), id == u"morning" ? 10 : 1)});
      sale.ticketNumber = 0;
      EXPECT_EQ(step.till.saveSale(sale).ticketNumber, step.number);
    }
  }
  EXPECT_EQ(storedZone(), QStringLiteral("Africa/Algiers")) << "the first till's zone is the shop's";

  // Sold at 23:30 in Algiers by the till on Paris time, where its clock read the 10th.
  moment = inAlgiers(ninth, QTime(23, 30));
  const QString code = DatabaseService::formatTicketDisplay(6, paris->now(), paris->shopTimeZone());
  EXPECT_EQ(code, QStringLiteral("09070006"));
  for (DatabaseService* till : {algiers.get(), paris.get()}) {
    const std::optional<Sale> found = till->findSaleByTicketOrReference(code);
    EXPECT_EQ(found ? found->id : QString(), QStringLiteral("p-2330")) << "the return dialog finds the ticket by its code";
    EXPECT_FALSE(till->findSaleByTicketOrReference(QStringLiteral("10070006")).has_value());
  }
}

// Two tills opening a new shop at once, each on its own time zone, keep the zone of the one whose row went in first.
TEST_P(SharedShopDayTest, TwoFirstTillsKeepOneZone) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    sql::deleteWhere(database(), database().settings(), QStringLiteral(R"("key" = ?)"), {ShopTimeZone::settingKey});
    const std::unique_ptr<DatabaseService> tills[] = {tillIn("Africa/Algiers"), tillIn("Europe/Paris")};
    for (const auto& till : tills) till->getSetting(QStringLiteral("store_name"));  // connected
    std::latch start(2);
    std::future<QTimeZone> kept[2];
    for (int i = 0; i < 2; ++i) {
      kept[i] = std::async(std::launch::async, [&start, &till = *tills[i]] {
        start.arrive_and_wait();
        return till.shopTimeZone();
      });
    }
    const QString first = QString::fromUtf8(kept[0].get().id());
    EXPECT_EQ(QString::fromUtf8(kept[1].get().id()), first);
    EXPECT_EQ(storedZone(), first);
    EXPECT_EQ(QString::fromUtf8(tills[0]->shopTimeZone().id()), first) << "kept";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedShopDayTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

// The shop's zone as each till reads it: on PostgreSQL the first till's, stored and read by the others; a SQLite
// file is one till's, whose own zone is the shop's, and it stores none.
TEST_P(ShopDayTest, TheFirstTillsZoneIsTheShopsOnPostgresqlAndEachTillsOwnOnSqlite) {
  const std::unique_ptr<DatabaseService> algiers = tillIn("Africa/Algiers");
  const std::unique_ptr<DatabaseService> paris = tillIn("Europe/Paris");
  EXPECT_EQ(algiers->tillTimeZone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(algiers->shopTimeZone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(paris->tillTimeZone(), QTimeZone("Europe/Paris"));
  if (isSqlite()) {
    EXPECT_EQ(paris->shopTimeZone(), QTimeZone("Europe/Paris"));
    EXPECT_EQ(storedZone(), std::nullopt);
  } else {
    EXPECT_EQ(paris->shopTimeZone(), QTimeZone("Africa/Algiers"));
    EXPECT_EQ(storedZone(), QStringLiteral("Africa/Algiers"));
  }
}

ZIVORA_ON_BOTH_ENGINES(ShopDayTest);

}  // namespace
}  // namespace zivora
