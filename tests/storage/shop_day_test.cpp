// Tills of one shop whose computers keep other time zones, as a till left on Paris time in a shop of Algiers: the
// shop's zone is kept once in its settings for every till, on either engine, and can be set right; its date starts the
// daily numbers of all of them, a ticket's display code and its look-up read it, and a day runs from the first moment
// of its date to the first moment of the next, whatever the clock does at midnight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTimeZone>
#include <future>
#include <latch>
#include <memory>

#include "core/database/daily_numbers.h"
#include "core/database/sale_refused.h"
#include "core/database/shop_time_zone.h"
#include "core/database/shop_time_zone_changed.h"
#include "core/database/shop_time_zone_not_changed.h"
#include "core/database/table_statements.h"
#include "shop_day_fixture.h"

namespace zivora {
namespace {

using test::line;
using test::ShopDayTest;

// A shop of Algiers whose second till is left on Paris time, an hour ahead in summer: each till sells and takes goods
// back around the midnight of Paris, then of Algiers. Every number left to the write counts in the shop's day: none
// comes twice in a day, none is skipped, and the next day starts again at 1.
TEST_P(ShopDayTest, TillsInTwoZonesNumberTheShopsDayWithoutRepeatOrGap) {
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
    EXPECT_EQ(found ? found->id : QString(), QStringLiteral("p-2330"))
        << "the return dialog finds the ticket by its code";
    EXPECT_FALSE(till->findSaleByTicketOrReference(QStringLiteral("10070006")).has_value());
  }
}

// The shop's zone is the first till's, stored in the shop's settings on either engine (a SQLite file too, so that it
// stays when the computer's zone changes), and read by every other till.
TEST_P(ShopDayTest, TheFirstTillsZoneIsTheShopsStartingValue) {
  const std::unique_ptr<DatabaseService> algiers = tillIn("Africa/Algiers");
  const std::unique_ptr<DatabaseService> paris = tillIn("Europe/Paris");
  EXPECT_EQ(algiers->tillTimeZone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(algiers->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(paris->tillTimeZone(), QTimeZone("Europe/Paris"));
  EXPECT_EQ(paris->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(storedZone(), QStringLiteral("Africa/Algiers"));
}

// The very case the zone is kept for, set up the wrong way round: the first till is a new PC left on Paris time in a
// shop of Algiers, so every till counts Paris's day, and the 9 July's last sales are already the 10th's. The
// administrator sets it right at 23:20 from the till of Algiers, while two tills on Paris time stay signed in. Each
// follows the change before its next number, a return as well as a sale: no code is printed twice, the numbers of a
// printed date never go back, the 10th runs on well past its numbers of before the change, and every ticket printed is
// found by the code it printed, from every till.
TEST_P(ShopDayTest, ATillNotSignedInAgainFollowsAChangeBeforeItsNextNumber) {
  const std::unique_ptr<DatabaseService> paris = tillIn("Europe/Paris");
  EXPECT_EQ(paris->shopTimeZone().zone(), QTimeZone("Europe/Paris")) << "the first till's zone";
  const std::unique_ptr<DatabaseService> kitchen = tillIn("Europe/Paris");
  const std::unique_ptr<DatabaseService> algiers = tillIn("Africa/Algiers");
  EXPECT_EQ(algiers->shopTimeZone().zone(), QTimeZone("Europe/Paris"));
  addProduct(QStringLiteral("p"), 1000);
  const QDate ninth(2026, 7, 9);
  const QDate tenth(2026, 7, 10);

  struct Printed {
    QString code;
    QString id;
    bool isReturn;
  };
  std::vector<Printed> printed;
  const auto sale = [&](DatabaseService& till, const char* id, QDateTime at) {
    moment = at;
    // The morning's sale holds the goods taken back later.
    NewSale sold = test::cashSale(QString::fromLatin1(id), {line(QStringLiteral("p"), printed.empty() ? 10 : 1)});
    sold.ticketNumber = 0;
    printed.push_back({till.saveSale(sold).displayCode(), QString::fromLatin1(id), false});
  };
  const auto takeBack = [&](DatabaseService& till, const char* id, QDateTime at) {
    moment = at;
    NewReturn taken =
        test::takingBack(QString::fromLatin1(id), QStringLiteral("a-0800"), {line(QStringLiteral("p"), 1)});
    taken.ticketNumber = 0;
    till.saveReturn(taken);
    const qint64 number =
        *integer(QStringLiteral("SELECT ticket_number FROM returns WHERE id = ?"), {QString::fromLatin1(id)});
    printed.push_back({DatabaseService::formatTicketDisplay(number, till.now(), till.shopTimeZone()),
                       QString::fromLatin1(id), true});
  };
  sale(*algiers, "a-0800", inAlgiers(ninth, QTime(8, 0)));
  sale(*algiers, "a-2250", inAlgiers(ninth, QTime(22, 50)));
  // Midnight in Paris: the shop's wrong zone starts the 10th in the middle of Algiers's evening.
  sale(*algiers, "a-2305", inAlgiers(ninth, QTime(23, 5)));
  sale(*paris, "p-2310", inAlgiers(ninth, QTime(23, 10)));
  takeBack(*kitchen, "k-2312-r", inAlgiers(ninth, QTime(23, 12)));

  moment = inAlgiers(ninth, QTime(23, 20));
  ASSERT_EQ(algiers->changeShopTimeZone(QTimeZone("Europe/Paris"), QTimeZone("Africa/Algiers")).zone(),
            QTimeZone("Africa/Algiers"));
  EXPECT_EQ(paris->shopTimeZone().zone(), QTimeZone("Europe/Paris")) << "not signed in again";

  // The tills on Paris time, signed in since the morning, count the 9th of Algiers from their next number on.
  takeBack(*paris, "p-2340-r", inAlgiers(ninth, QTime(23, 40)));
  sale(*kitchen, "k-2342", inAlgiers(ninth, QTime(23, 42)));
  sale(*paris, "p-2345", inAlgiers(ninth, QTime(23, 45)));
  EXPECT_EQ(paris->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(kitchen->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  // Midnight in Algiers: the 10th runs on from its numbers of before the change, well past them.
  DatabaseService* const tills[] = {paris.get(), kitchen.get(), algiers.get()};
  for (int minute = 20; minute < 80; minute += 10) {
    const QByteArray id = QByteArrayLiteral("t-") + QByteArray::number(minute);
    sale(*tills[minute / 10 % 3], id.constData(), inAlgiers(tenth, QTime(0, 0)).addSecs(minute * 60));
  }
  takeBack(*kitchen, "k-0130-r", inAlgiers(tenth, QTime(1, 30)));

  std::vector<QString> codes;
  for (const Printed& ticket : printed) codes.push_back(ticket.isReturn ? ticket.code + QStringLiteral("-r") : ticket.code);
  EXPECT_THAT(codes, ::testing::ElementsAre("09070001", "09070002", "10070001", "10070002", "10070001-r", "09070001-r",
                                            "09070003", "09070004", "10070003", "10070004", "10070005", "10070006",
                                            "10070007", "10070008", "10070002-r"))
      << "every code once, and the numbers of a printed date never go back";

  moment = inAlgiers(tenth, QTime(9, 0));
  for (DatabaseService* till : tills) {
    for (const Printed& ticket : printed) {
      if (ticket.isReturn) continue;
      const std::optional<Sale> found = till->findSaleByTicketOrReference(ticket.code);
      EXPECT_EQ(found ? found->id : QString(), ticket.id) << ticket.code.toStdString();
      if (found) {
        EXPECT_EQ(DatabaseService::formatTicketDisplay(found->ticketNumber, found->soldAt, till->shopTimeZone()),
                  ticket.code)
            << "the history shows the code printed";
      }
    }
  }
}

// A draw that finds the shop's zone changed again however often it is read anew gives no number, and says why in
// French rather than as an unexpected failure.
TEST_P(ShopDayTest, ADrawThatNeverFindsTheZoneKeptSaysWhy) {
  const std::unique_ptr<DatabaseService> algiers = tillIn("Africa/Algiers");
  const ShopTimeZone left(QTimeZone("Europe/Paris"));
  int reads = 0;
  NumberedDay day(left, moment, [&](const AppDatabase&) {
    ++reads;
    return left;
  });
  try {
    DailyNumbers::next(*algiers->db(), DailyNumbers::kSale, day);
    ADD_FAILURE() << "a number was drawn in a zone the shop does not keep";
  } catch (const ShopTimeZoneChanged& refused) {
    EXPECT_EQ(refused.message(),
              QStringLiteral("Le fuseau horaire de la boutique a été changé sur d’autres postes à chaque fois que ce "
                             "poste prenait le numéro du ticket : le ticket n’a pas été enregistré. Réessayez."));
  }
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(count(QStringLiteral("ticket_counters")), 0)
      << "nothing drawn";
}

// A change made on another till reaches this one wherever it shows, prints or looks up a code, before it has sold
// anything since: the look-up of a code printed in the new zone finds its sale.
TEST_P(ShopDayTest, ACodeLookedUpOnATillNotSignedInAgainIsReadInTheZoneKept) {
  const std::unique_ptr<DatabaseService> paris = tillIn("Europe/Paris");
  const std::unique_ptr<DatabaseService> algiers = tillIn("Africa/Algiers");
  addProduct(QStringLiteral("p"), 1000);
  const QDate ninth(2026, 7, 9);
  moment = inAlgiers(ninth, QTime(23, 20));
  EXPECT_EQ(paris->shopTimeZone().zone(), QTimeZone("Europe/Paris"));
  algiers->changeShopTimeZone(QTimeZone("Europe/Paris"), QTimeZone("Africa/Algiers"));
  moment = inAlgiers(ninth, QTime(23, 30));
  EXPECT_EQ(sell(*algiers, QStringLiteral("a-2330"), 1), QStringLiteral("09070001"));
  const std::optional<Sale> found = paris->findSaleByTicketOrReference(QStringLiteral("09070001"));
  EXPECT_EQ(found ? found->id : QString(), QStringLiteral("a-2330"));
  EXPECT_EQ(paris->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
}

// A name this computer does not know (written by a computer whose list of zones is newer, or by hand) counts as the
// till's own zone, which the store tab then shows; it is set right from there as any other, even to this till's own
// zone. The list of the zones left is shared by every till: a change keeps the entries this till cannot read, and
// records the zone left under the name the settings kept it by.
TEST_P(ShopDayTest, AZoneNameThisComputerDoesNotKnowIsSetRightAndTheZonesLeftKeptAsStored) {
  const std::unique_ptr<DatabaseService> algiers = tillIn("Africa/Algiers");
  const QString stored =
      QStringLiteral(R"([{"zone":"Europe/Kyiv_NotHere","until":1782864000},{"zone":"Europe/Paris","until":1783209600}])");
  const auto storedList = [&] {
    return text(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {ShopTimeZone::earlierKey});
  };
  algiers->setSetting(ShopTimeZone::earlierKey, stored);
  algiers->setSetting(ShopTimeZone::settingKey, QStringLiteral("Mars/Olympus"));
  moment = QDateTime(QDate(2026, 7, 9), QTime(22, 20), QTimeZone::utc());
  ASSERT_EQ(algiers->readShopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(algiers->changeShopTimeZone(QTimeZone("Africa/Algiers"), QTimeZone("Africa/Algiers")).zone(),
            QTimeZone("Africa/Algiers"))
      << "the settings did not keep it";
  EXPECT_EQ(storedZone(), QStringLiteral("Africa/Algiers"));
  EXPECT_EQ(storedList(), stored.chopped(1) + QStringLiteral(R"(,{"until":1783635600,"zone":"Mars/Olympus"}])"));

  // The zone the settings keep is refused as kept already, with nothing written.
  EXPECT_THROW(algiers->changeShopTimeZone(QTimeZone("Africa/Algiers"), QTimeZone("Africa/Algiers")),
               ShopTimeZoneNotChanged);
  // A list in a form this till cannot add to is left as it is, and the change refused.
  const QString unreadable = QStringLiteral(R"({"zones":[]})");
  algiers->setSetting(ShopTimeZone::earlierKey, unreadable);
  EXPECT_THROW(algiers->changeShopTimeZone(QTimeZone("Africa/Algiers"), QTimeZone("Africa/Tunis")),
               ShopTimeZoneNotChanged);
  EXPECT_EQ(storedZone(), QStringLiteral("Africa/Algiers"));
  EXPECT_EQ(storedList(), unreadable);
}

// A SQLite till whose computer is moved to Paris time (a system update, a repair) after selling in Algiers: the file
// keeps the shop's zone, so its printed codes still find their sales, the history shows them under the same codes, and
// its next sale counts on in the shop's day.
TEST_P(ShopDayTest, ATillWhoseComputerMovesKeepsItsPrintedCodes) {
  addProduct(QStringLiteral("p"), 1000);
  const QDate ninth(2026, 7, 9);
  moment = inAlgiers(ninth, QTime(23, 0));
  QString code;
  {
    const std::unique_ptr<DatabaseService> before = tillIn("Africa/Algiers");
    EXPECT_EQ(sell(*before, QStringLiteral("first"), 1), QStringLiteral("09070001"));
    moment = inAlgiers(ninth, QTime(23, 30));
    code = sell(*before, QStringLiteral("second"), 2);
    EXPECT_EQ(code, QStringLiteral("09070002"));
  }
  const std::unique_ptr<DatabaseService> moved = tillIn("Europe/Paris");
  EXPECT_EQ(moved->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  const std::optional<Sale> found = moved->findSaleByTicketOrReference(code);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, QStringLiteral("second"));
  EXPECT_EQ(DatabaseService::formatTicketDisplay(found->ticketNumber, found->soldAt, moved->shopTimeZone()), code);
  EXPECT_FALSE(moved->findSaleByTicketOrReference(QStringLiteral("10070002")).has_value());
  moment = inAlgiers(ninth, QTime(23, 45));
  EXPECT_EQ(sell(*moved, QStringLiteral("third"), 3), QStringLiteral("09070003"));
}

// Days whose clock skips midnight or reads 00:00 twice: a day runs from the first moment of its date to the first
// moment of the next.
TEST_P(ShopDayTest, ADayRunsFromTheFirstMomentOfItsDateToTheFirstOfTheNext) {
  addProduct(QStringLiteral("p"), 1000);
  {
    // Santiago skips the midnight of 6 September 2026: its 5 September ends at 23:59:59 (−04), the 6th starts at
    // 01:00 (−03). A sale without a cash session made as another till closes in that second is never moved into the
    // next day: at 23:59:58 it goes to the free second after the closing, at 23:59:59 there is none and it is refused.
    const std::unique_ptr<DatabaseService> santiago = tillIn("America/Santiago");
    const QDate fifth(2026, 9, 5);
    moment = in("America/Santiago", fifth, QTime(12, 0));
    EXPECT_EQ(sell(*santiago, QStringLiteral("noon"), 1), QStringLiteral("05090001"));
    openCashSession(QStringLiteral("closed-2358"), in("America/Santiago", fifth, QTime(8, 0)),
                    in("America/Santiago", fifth, QTime(23, 59, 58)));
    moment = in("America/Santiago", fifth, QTime(23, 59, 58));
    EXPECT_EQ(sell(*santiago, QStringLiteral("last"), 2), QStringLiteral("05090002"));
    EXPECT_EQ(integer(QStringLiteral("SELECT sold_at FROM sales WHERE id = 'last'")),
              in("America/Santiago", fifth, QTime(23, 59, 59)).toSecsSinceEpoch());
    const std::optional<Sale> last = santiago->findSaleByTicketOrReference(QStringLiteral("05090002"));
    EXPECT_EQ(last ? last->id : QString(), QStringLiteral("last"));
    openCashSession(QStringLiteral("closed-2359"), in("America/Santiago", fifth, QTime(23, 0)),
                    in("America/Santiago", fifth, QTime(23, 59, 59)));
    moment = in("America/Santiago", fifth, QTime(23, 59, 59));
    NewSale late = test::cashSale(QStringLiteral("too-late"), {line(QStringLiteral("p"), 1)});
    late.ticketNumber = 0;
    try {
      santiago->saveSale(late);
      ADD_FAILURE() << "stored in the next day";
    } catch (const SaleRefused& refusal) {
      EXPECT_EQ(refusal.reason(), SaleRefused::Reason::ClosingAhead);
    }
    moment = in("America/Santiago", QDate(2026, 9, 6), QTime(1, 0));
    EXPECT_EQ(sell(*santiago, QStringLiteral("sixth"), 1), QStringLiteral("06090001")) << "the next day starts at 1";
  }
  {
    // Havana puts its clocks back from 01:00 to 00:00 on 1 November 2026: the day counts on through both 00:00s.
    sql::deleteWhere(database(), database().settings(), QStringLiteral(R"("key" = ?)"), {ShopTimeZone::settingKey});
    const std::unique_ptr<DatabaseService> havana = tillIn("America/Havana");
    const QDateTime firstMidnight(QDate(2026, 11, 1), QTime(4, 0), QTimeZone::utc());
    const qint64 minutes[] = {0, 10, 59, 60, 70, 120};  // after the first 00:00
    qint64 number = 0;
    for (const qint64 minute : minutes) {
      moment = firstMidnight.addSecs(minute * 60);
      ++number;
      EXPECT_EQ(sell(*havana, QStringLiteral("havana-%1").arg(minute), number),
                QStringLiteral("0111%1").arg(number, 4, 10, QLatin1Char('0')))
          << moment.toTimeZone(QTimeZone("America/Havana")).toString(Qt::ISODate).toStdString();
    }
  }
}

ZIVORA_ON_BOTH_ENGINES(ShopDayTest);

class SharedShopDayTest : public ShopDayTest {};

// Two tills opening a new shop at once, each on its own time zone, keep the zone of the one whose row went in first.
TEST_P(SharedShopDayTest, TwoFirstTillsKeepOneZone) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    sql::deleteWhere(database(), database().settings(), QStringLiteral(R"("key" = ?)"), {ShopTimeZone::settingKey});
    const std::unique_ptr<DatabaseService> tills[] = {tillIn("Africa/Algiers"), tillIn("Europe/Paris")};
    for (const auto& till : tills) till->getSetting(QStringLiteral("store_name"));  // connected
    std::latch start(2);
    std::future<ShopTimeZone> kept[2];
    for (int i = 0; i < 2; ++i) {
      kept[i] = std::async(std::launch::async, [&start, &till = *tills[i]] {
        start.arrive_and_wait();
        return till.shopTimeZone();
      });
    }
    const QString first = QString::fromUtf8(kept[0].get().zone().id());
    EXPECT_EQ(QString::fromUtf8(kept[1].get().zone().id()), first);
    EXPECT_EQ(storedZone(), first);
    EXPECT_EQ(QString::fromUtf8(tills[0]->shopTimeZone().zone().id()), first) << "kept";
  }
}

// Two administrators setting the shop's zone at once from screens that showed the same zone: one change is stored,
// the other refused with nothing written, and the zone left is kept once.
TEST_P(SharedShopDayTest, TwoChangesAtOnceKeepOne) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    for (const QString& key : {ShopTimeZone::settingKey, ShopTimeZone::earlierKey}) {
      sql::deleteWhere(database(), database().settings(), QStringLiteral(R"("key" = ?)"), {key});
    }
    const std::unique_ptr<DatabaseService> tills[] = {tillIn("Europe/Paris"), tillIn("Africa/Algiers")};
    ASSERT_EQ(tills[0]->shopTimeZone().zone(), QTimeZone("Europe/Paris"));
    ASSERT_EQ(tills[1]->shopTimeZone().zone(), QTimeZone("Europe/Paris"));
    const char* wanted[] = {"Africa/Algiers", "Africa/Tunis"};
    std::latch start(2);
    std::future<bool> changed[2];
    for (int i = 0; i < 2; ++i) {
      changed[i] = std::async(std::launch::async, [&start, &till = *tills[i], zone = wanted[i]] {
        start.arrive_and_wait();
        try {
          till.changeShopTimeZone(QTimeZone("Europe/Paris"), QTimeZone(zone));
          return true;
        } catch (const ShopTimeZoneChanged&) {
          return false;
        }
      });
    }
    const bool first = changed[0].get();
    const bool second = changed[1].get();
    ASSERT_NE(first, second);
    EXPECT_EQ(storedZone(), QLatin1String(wanted[first ? 0 : 1]));
    const std::vector<ShopTimeZone::Earlier> earlier =
        ShopTimeZone::read({storedZone(), text(QStringLiteral("SELECT value FROM settings WHERE key = ?"),
                                               {ShopTimeZone::earlierKey})},
                           QTimeZone::utc())
            .earlier();
    ASSERT_EQ(earlier.size(), 1u);
    EXPECT_EQ(earlier[0].zone, QTimeZone("Europe/Paris"));
  }
}

// Just after midnight a till whose clock runs a few seconds behind draws the last number of the day before, between
// two numbers of the new day drawn for sales not stored yet: the new day's counting goes on, never starting again
// under a number already given.
TEST_P(SharedShopDayTest, ADrawForTheDayBeforeNeverStartsTheNewDayAgain) {
  const QDateTime midnight(QDate(2026, 7, 10), QTime(0, 0), QTimeZone("Africa/Algiers"));
  QDateTime behind = midnight.addSecs(-5);
  const std::unique_ptr<DatabaseService> late = tillWith([&] { return behind; });
  const std::unique_ptr<DatabaseService> onTime = tillWith([&] { return midnight.addSecs(5); });
  ASSERT_EQ(late->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  ASSERT_EQ(onTime->shopTimeZone().zone(), QTimeZone("Africa/Algiers"));
  const qint64 first = onTime->getNextTicketNumber();
  EXPECT_EQ(late->getNextTicketNumber(), 1) << "the 9th's first";
  EXPECT_EQ(onTime->getNextTicketNumber(), first + 1);
  EXPECT_EQ(late->getNextTicketNumber(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedShopDayTest, ::testing::Values(testing::Engine::Postgres), testing::engineName);

}  // namespace
}  // namespace zivora
