// Daily ticket numbers on both engines, their display code, sale references and the business
// reference sequences.
#include <gtest/gtest.h>

#include <QSet>
#include <QTimeZone>

#include "core/database/daily_numbers.h"
#include "core/database/sale_reference.h"
#include "core/database/sequence_counter.h"
#include "core/database/stored_forms.h"
#include "core/database/table_statements.h"
#include "core/utils/state_error.h"
#include "support/sale_writes_support.h"
#include "support/log_capture.h"
#include "support/pinned_clock.h"
#include "support/printers.h"

namespace zivora {
namespace {

// The line a draw printed when it fell back on counting the stored numbers.
const QString kCounterLine = QStringLiteral("[DB] Compteur ");

// Pins the clock at ten in the morning of 10 March 2026 in Algiers and gives its reader to the
// service, so the rows stored here and the numbers drawn agree on which day is today. The helpers
// write sales and counters straight into their tables, which lets a test start from a state that
// draws alone would not produce, such as a counter that lags behind the sales.
class TicketsTest : public test::WritesTest {
 protected:
  // The service numbers the sales of the day its clock reads.
  TicketsTest() { serviceClock = clock.reader(); }

  QDateTime today() const { return clock.today().startOfDay(); }

  // The id joins the number and the moment, so the same number can be stored on two days without a
  // clash of ids.
  void storeSale(qint64 number, const QDateTime& soldAt) {
    sql::insert(database(), database().sales(),
                SalesCompanion::insert({.id = QStringLiteral("sale-%1-%2").arg(number).arg(storedSeconds(soldAt)),
                                        .reference = QStringLiteral("REF"),
                                        .ticketNumber = number,
                                        .total = 100.0,
                                        .discount = 0.0,
                                        .paymentMethod = QStringLiteral("cash"),
                                        .soldAt = soldAt,
                                        .pointsEarned = 0,
                                        .pointsRedeemed = 0,
                                        .discountFromPoints = 0.0}));
  }
  void storeCounter(const QString& id, qint64 next, const QDateTime& day) {
    sql::insert(database(), database().ticketCounters(),
                TicketCountersCompanion::insert({.id = id, .nextValue = next, .counterDate = day}));
  }
  // Gives no value when the row does not exist, which the tests use to tell an absent counter from
  // one at some number.
  std::optional<qint64> counterNext(const QString& id) {
    return integer(QStringLiteral("SELECT next_value FROM ticket_counters WHERE id = ?"), {id});
  }
  std::optional<qint64> counterDay(const QString& id) {
    return integer(QStringLiteral("SELECT counter_date FROM ticket_counters WHERE id = ?"), {id});
  }

  // As a member it is built before the constructor's body runs, which is what allows the body to
  // take its reader.
  const test::PinnedClock clock{"Africa/Algiers", QDate(2026, 3, 10), QTime(10, 0)};
};

// A counter row (or none), today's highest stored number (0: none), and what the draw gives and
// leaves on each engine. SQLite has no shared counter: it counts from the stored numbers only, and
// does not try the counter's statements.
struct CounterCase {
  const char* name;
  // The number the next draw would give, not the last one given.
  std::optional<qint64> rowNext;
  // Days from today to the row's day: 0 is today and -1 is yesterday.
  int rowDayOffset;
  qint64 highestToday;
  qint64 postgresNumber;
  qint64 sqliteNumber;
};

TEST_P(TicketsTest, SaleNumbersFollowTheDayCounterAndTodaysHighestStoredNumber) {
  // PostgreSQL gives the larger of the counter and the highest number plus one: a row at 5 with a
  // 9 stored gives 10, and a row at 12 gives 12. SQLite ignores the row and gives 10 both times.
  const CounterCase cases[] = {
      {"no row, no sale today", std::nullopt, 0, 0, 1, 1},
      {"yesterday's row at 58, no sale today", 58, -1, 0, 1, 1},
      {"row at 5 below today's 9", 5, 0, 9, 10, 10},
      {"row at 12 above today's 9", 12, 0, 9, 12, 10},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    sql::deleteWhere(database(), database().sales());
    sql::deleteWhere(database(), database().ticketCounters());
    // It is sold at 23:00 the day before; if it counted, the first case would give 31 and not 1.
    storeSale(30, today().addSecs(-3600));  // yesterday's numbers do not count
    if (c.highestToday > 0) storeSale(c.highestToday, clock.now());
    const QDateTime rowDay = today().addDays(c.rowDayOffset);
    // The counter's id is made from the day as well as the kind, so yesterday's row and today's
    // are two rows and the draw has to start a new one.
    if (c.rowNext) storeCounter(DailyNumbers::counterId(DailyNumbers::kSale, rowDay), *c.rowNext, rowDay);
    const QString todaysRow = DailyNumbers::counterId(DailyNumbers::kSale, today());

    test::LogCapture log;
    const qint64 number = service().getNextTicketNumber();
    // Neither engine may report a fallback, even when SQLite counts from the stored numbers,
    // because that is its normal way.
    EXPECT_EQ(log.linesStartingWith(kCounterLine), QStringList());
    if (isSqlite()) {
      EXPECT_EQ(number, c.sqliteNumber);
      EXPECT_EQ(count(QStringLiteral("ticket_counters")), c.rowNext ? 1 : 0) << "nothing is written";
    } else {
      EXPECT_EQ(number, c.postgresNumber);
      // The row must already point past the number just given, or the next till would draw it
      // again.
      EXPECT_EQ(counterNext(todaysRow), number + 1);
      EXPECT_EQ(counterDay(todaysRow), storedSeconds(today()));
      if (c.rowDayOffset != 0) {
        EXPECT_EQ(counterNext(DailyNumbers::counterId(DailyNumbers::kSale, rowDay)), c.rowNext)
            << "another day's row is left as it is";
      }
    }
  }
}

TEST_P(TicketsTest, ReturnsAreNumberedApartFromSales) {
  // Forty sales would push the first return to 41 if the two kinds shared their numbers.
  for (qint64 number = 1; number <= 40; ++number) storeSale(number, clock.now());
  EXPECT_EQ(service().getNextReturnTicketNumber(), 1);
  EXPECT_EQ(service().getNextTicketNumber(), 41);
  // On SQLite nothing is consumed, so the draw gives the same number again.
  EXPECT_EQ(service().getNextReturnTicketNumber(), isSqlite() ? 1 : 2);
}

TEST_P(TicketsTest, ACounterThatCannotBeDrawnFailsOnPostgresqlAndSqliteUsesNone) {
  storeSale(4, clock.now());
  // Renaming the table makes the counter's statements fail while the sales stay readable, so a
  // count from the sales alone would still be possible.
  database().executor().execute(QStringLiteral("ALTER TABLE ticket_counters RENAME TO ticket_counters_gone"));
  test::LogCapture log;
  if (isSqlite()) {
    EXPECT_EQ(service().getNextTicketNumber(), 5);
    EXPECT_EQ(log.linesStartingWith(kCounterLine), QStringList());
    return;
  }
  // PostgreSQL must refuse the draw although counting would give 5, since two tills counting at
  // the same moment could reach the same number.
  try {
    service().getNextTicketNumber();
    ADD_FAILURE() << "two tills could now give the same number";
  } catch (const SqlError& error) {
    EXPECT_TRUE(error.message().startsWith(QStringLiteral("The ticket counter \"sale\" could not be drawn: ")))
        << error.message().toStdString();
    // 42P01 is PostgreSQL's code for an undefined table; the engine's own code has to survive the
    // added message.
    EXPECT_EQ(error.engineCode(), QStringLiteral("42P01"));
  }
  EXPECT_TRUE(log.linesStartingWith(kCounterLine).isEmpty());
}

// The sequence's row (or none), the references stored, and the reference the draw gives.
struct SequenceCase {
  const char* name;
  std::optional<qint64> rowNext;
  // Handed to the draw by a callback, so no event orders need to exist in the database.
  QStringList stored;
  QString reference;
};

TEST_P(TicketsTest, SequencesMoveForwardAboveTheHighestReferenceStoredExactlyInTheirForm) {
  // The larger value wins again: a row at 3 under C-0041 gives 42, and a row at 50 stays at 50.
  // References in another form add nothing, among them one with a trailing line break and one with
  // twenty digits, too large for 64 bits. Four digits is a minimum width, so C-12344 is followed
  // by C-12345.
  const SequenceCase cases[] = {
      {"an empty database", std::nullopt, {}, QStringLiteral("C-0001")},
      {"a row at 3 under C-0041", 3, {QStringLiteral("C-0041"), QStringLiteral("C-0007")}, QStringLiteral("C-0042")},
      {"a row at 50 above C-0041", 50, {QStringLiteral("C-0041")}, QStringLiteral("C-0050")},
      {"references of other forms",
       std::nullopt,
       {QStringLiteral("c-0099"), QStringLiteral("C-0099x"), QStringLiteral("C0099"), QStringLiteral("XC-0099"),
        QStringLiteral("C-0099\n"), QStringLiteral("C-99999999999999999999")},
       QStringLiteral("C-0001")},
      {"five digits and more", std::nullopt, {QStringLiteral("C-12344")}, QStringLiteral("C-12345")},
  };
  const QString id = QStringLiteral("seq:event_order");
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    sql::deleteWhere(database(), database().ticketCounters());
    if (c.rowNext) storeCounter(id, *c.rowNext, today());
    const QString reference = SequenceCounter::nextReference(database(), QStringLiteral("event_order"),
                                                             QStringLiteral("C"), [&] { return c.stored; });
    EXPECT_EQ(reference, c.reference);
    // Skipping the two characters "C-" leaves the number, and the row must hold the one after it.
    EXPECT_EQ(counterNext(id), reference.mid(2).toLongLong() + 1);
    // A sequence does not restart each day, so its row carries one fixed date. The rows stored
    // above are dated today, which shows that the draw also rewrites the date.
    EXPECT_EQ(counterDay(id), storedSeconds(QDateTime(QDate(2000, 1, 1), QTime(0, 0))));
  }
}

TEST_P(TicketsTest, EachSequenceKeyCountsOnItsOwnAndAFailedDrawWritesNothing) {
  const auto none = [] { return QStringList(); };
  EXPECT_EQ(SequenceCounter::nextReference(database(), QStringLiteral("slip_in"), QStringLiteral("BE"), none),
            QStringLiteral("BE-0001"));
  EXPECT_EQ(SequenceCounter::nextReference(database(), QStringLiteral("slip_out"), QStringLiteral("BS"), none),
            QStringLiteral("BS-0001"));
  // Yields 2 because slip_in has been drawn once; the draw for slip_out in between did not move
  // it. This call takes the callback before the prefix, the reverse of nextReference.
  EXPECT_EQ(SequenceCounter::nextSequence(database(), QStringLiteral("slip_in"), none, QStringLiteral("BE")), 2);

  // The exception from the callback must reach the caller unchanged, and the check below shows
  // that no row for the key remains.
  EXPECT_THROW(SequenceCounter::nextSequence(
                   database(), QStringLiteral("rental"),
                   []() -> QStringList { throw std::runtime_error("references unreadable"); }, QStringLiteral("L")),
               std::runtime_error);
  EXPECT_EQ(counterNext(QStringLiteral("seq:rental")), std::nullopt);
}

ZIVORA_ON_BOTH_ENGINES(TicketsTest);

TEST(TicketNumbersWithoutDatabase, TheDrawFails) {
  QTemporaryDir dir;
  LocalStore store(dir.path());
  DatabaseService service(store);
  test::LogCapture log;
  // The exception is caught by hand so that its message can be compared as well as its type.
  try {
    service.getNextTicketNumber();
    ADD_FAILURE() << "no database is open";
  } catch (const StateError& error) {
    EXPECT_STREQ(error.what(), "Database not initialized");
  }
  EXPECT_EQ(log.linesStartingWith(kCounterLine), QStringList());
}

// The moment is converted to the shop's time zone before its day and month are taken, so one
// instant can show two different dates. The number is padded but never cut: 12345 on 31 December
// gives the nine characters 311212345.
TEST(TicketDisplay, TheShopsDayAndMonthThenTheNumberPaddedToFourDigits) {
  const QTimeZone algiers("Africa/Algiers");
  const QTimeZone paris("Europe/Paris");
  const struct {
    qint64 number;
    QDateTime moment;
    QTimeZone shop;
    const char* code;
  } cases[] = {
      {7, QDateTime(QDate(2024, 3, 5), QTime(23, 59), algiers), algiers, "05030007"},
      {12345, QDateTime(QDate(2024, 12, 31), QTime(23, 59), algiers), algiers, "311212345"},
      {9999, QDateTime(QDate(2025, 1, 1), QTime(0, 0), algiers), algiers, "01019999"},
      // Half past midnight on 10 July in Paris is half past eleven on the 9th in Algiers, and the other way round.
      {1, QDateTime(QDate(2026, 7, 10), QTime(0, 30), paris), algiers, "09070001"},
      {1, QDateTime(QDate(2026, 7, 9), QTime(23, 30), algiers), paris, "10070001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DatabaseService::formatTicketDisplay(c.number, c.moment, ShopTimeZone(c.shop)), QLatin1String(c.code));
  }
}

TEST(SaleReferenceTest, EightCharactersOfTheAlphabetDrawnAtRandom) {
  QSet<QString> seen;
  QSet<QChar> used;
  for (int i = 0; i < 200; ++i) {
    const QString reference = DatabaseService::generateReference();
    ASSERT_EQ(reference.size(), 8);
    for (const QChar c : reference) {
      // Stops at the first foreign character and prints the whole reference it came from.
      ASSERT_TRUE(QLatin1String(SaleReference::kAlphabet).contains(c)) << reference.toStdString();
      used.insert(c);
    }
    seen.insert(reference);
  }
  // With 32 characters in 8 places there are about 1.1 million million references, so a repeat
  // among 200 even draws has a chance of roughly 2 in 100 million.
  EXPECT_EQ(seen.size(), 200);
  // Each character is missed by one even draw with a chance of 31 in 32, which over 1600 draws
  // becomes negligible, so this check does not fail by chance in practice.
  EXPECT_EQ(used.size(), 32) << "1600 draws reach every character";
}

}  // namespace
}  // namespace zivora
