// This till's cash session on both engines: what counts in the expected cash and for which session, opening, closing,
// movements, the suggested float and the till's settings.
#include <gtest/gtest.h>

#include "cash_register_fixture.h"
#include "core/database/database_service.h"
#include "core/utils/state_error.h"

namespace zivora {
namespace {

using app::CashSummary;

using Money = test::CashRegisterTest::Money;

// Exercises one till's cash session from opening to closing, with the fixture's `now` and `user`
// standing as clock and cashier. Takings go in through add, and other stations' sessions are
// written straight as rows by closedSession. Results are read back through summary, history and
// plain selects, so both what the till holds and what the database stores are checked. Several
// tests move `now` or change `user` between calls, and the order of those steps decides the
// expected values.
class CashRegisterServiceTest : public test::CashRegisterTest {
 protected:
  // A closed session of another station, from `opened` to `closed`, written as a row.
  CashSession closedSession(const QString& id, const QDateTime& opened, const QDateTime& closed, double kept = 0) {
    // The row starts as an open session with number 100; the update below gives it its closing
    // moment and kept cash. A test that depends on session numbers has to overwrite the 100.
    sql::insert(database(), database().cashSessions(),
                CashSessionsCompanion::insert(
                    {.id = id, .number = 100, .station = "Caisse 2", .openedAt = opened, .openingFloat = 0.0}));
    CashSessionsCompanion closing;
    closing.closedAt = closed;
    closing.keptForNext = kept;
    sql::update(database(), database().cashSessions(), closing, "id = ?", {id});
    return sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {id}).value();
  }

  // Passes only for a StateError with this exact text. Another exception type escapes and fails
  // the test, so a database error cannot pass for a refusal.
  static void expectNoOpenSession(const std::function<void()>& call) {
    try {
      call();
      ADD_FAILURE() << "the call went through";
    } catch (const StateError& error) {
      EXPECT_STREQ(error.what(), "No open cash register");
    }
  }
};

TEST_P(CashRegisterServiceTest, ExpectedCashCountsTheDrawersMoneyOnly) {
  const CashSession session = cashRegister->open(5000, user);
  const QDateTime in = at(2026, 12, 13, 9);
  const struct {
    Money kind;
    const char* detail;
    double amount;
  } rows[] = {
      {Money::Sale, "cash", 7000},           {Money::Sale, "cash", 5000},
      {Money::Sale, "card", 900},            {Money::Sale, "tpe", 100},
      {Money::Sale, "debt", 400},            {Money::Sale, "voucher", 50},
      // A cart taking back goods of 500 and selling nothing hands 500 back; its return row, as
      // any return, was paid by its cart's sale and counts nothing more.
      {Money::Sale, "cash", -500},           {Money::Return, "refund", 500},
      {Money::Return, "exchange", 300},
      {Money::DebtPayment, "customer", 1000}, {Money::DebtPayment, "supplier", 700},
      {Money::RentalPayment, "cash", 2000},  {Money::RentalPayment, "card", 800},
      {Money::OrderPayment, "card", 600},
  };
  int n = 0;
  for (const auto& row : rows) add(row.kind, QStringLiteral("row-%1").arg(n++), row.detail, row.amount, in, session.id);
  cashRegister->addMovement("in", "Monnaie", 300, user);
  cashRegister->addMovement("out", "Banque", 1200, user);

  const CashSummary summary = cashRegister->summary(session);
  EXPECT_EQ(summary.cashSales, 12000);
  // The cash sale of -500 is left out of both the sales total and this count; it shows up under
  // refunds instead. The two return rows, 500 and 300, add nothing to that figure.
  EXPECT_EQ(summary.cashSalesCount, 2);
  // The "card" sale of 900 and the "tpe" sale of 100 fall under the same heading.
  EXPECT_EQ(summary.cardSales, 1000);
  EXPECT_EQ(summary.creditSales, 400);
  EXPECT_EQ(summary.refunds, 500);
  EXPECT_EQ(summary.debtCollections, 1000);
  EXPECT_EQ(summary.rentalCash, 2000);
  EXPECT_EQ(summary.orderCash, 0);
  EXPECT_EQ(summary.cashIn(), 300);
  EXPECT_EQ(summary.cashOut(), 1200);
  // 5000 float + 12000 sales - 500 refunded + 1000 from customers + 2000 rentals + 300 in - 1200
  // out = 18600. Card, debt and voucher sales and the 700 supplier payment stay out.
  EXPECT_EQ(summary.expected(), 18600);
  ASSERT_EQ(summary.movements.size(), 2u);
  EXPECT_EQ(summary.movements[0].reason, "Monnaie");
  EXPECT_EQ(summary.movements[0].createdBy, "Samia");

  // Amounts add up in centimes: ten sales of 0.10 are one dinar.
  for (int i = 0; i < 10; ++i) add(Money::Sale, QStringLiteral("dime-%1").arg(i), "cash", 0.1, in, session.id);
  EXPECT_EQ(cashRegister->summary(session).expected(), 18601);
}

TEST_P(CashRegisterServiceTest, RowsCountForTheSessionTheyAreStampedWithAndUnstampedOnesByTheirMoment) {
  // A closed on another till from 8:00 to 12:00; B, this till's, opened at 10:00 (now) and still open.
  const QDateTime ten = now;
  // Hours are offsets from the saved `ten`, not from `now`, which moves to 14:00 below; hour(12,
  // 0, 1) is two hours and one second after `ten`.
  const auto hour = [&ten](int h, int minute = 0, int second = 0) {
    return ten.addSecs((h - 10) * 3600 + minute * 60 + second);
  };
  const CashSession a = closedSession("A", hour(8), hour(12));
  const CashSession b = cashRegister->open(0, user);
  // B is still open, so its window ends with the clock: an unstamped row at 14:00:01 counts and
  // one at 14:00:02 does not. B has to be opened before this line to start at 10:00.
  now = hour(14);
  // forA and forB tell whether the row's 100 counts in that session. A stamp decides alone, even
  // against the moment; without one, a row lying in both windows counts in both sessions.
  const struct {
    const char* id;
    Money kind;
    const char* detail;
    QDateTime moment;
    std::optional<QString> sessionId;
    double forA;
    double forB;
  } cases[] = {
      {"stamped A inside B's window", Money::Sale, "cash", hour(11), "A", 1, 0},
      {"stamped B inside A's window only", Money::Sale, "cash", hour(9), b.id, 0, 1},
      {"stamped by an unknown session", Money::Sale, "cash", hour(11), "Z", 0, 0},
      {"unstamped at A's opening", Money::Sale, "cash", hour(8), std::nullopt, 1, 0},
      {"unstamped at A's closing", Money::Sale, "cash", hour(12), std::nullopt, 1, 1},
      {"unstamped after A's closing", Money::Sale, "cash", hour(12, 0, 1), std::nullopt, 0, 1},
      {"unstamped before both", Money::Sale, "cash", hour(7, 59, 59), std::nullopt, 0, 0},
      {"unstamped up to now + 1 s", Money::Sale, "cash", hour(14, 0, 1), std::nullopt, 0, 1},
      {"unstamped after now + 1 s", Money::Sale, "cash", hour(14, 0, 2), std::nullopt, 0, 0},
      {"return stamped A, paid by its cart's sale", Money::Return, "refund", hour(11), "A", 0, 0},
      {"debt payment unstamped in both", Money::DebtPayment, "customer", hour(11), std::nullopt, 1, 1},
      {"rental payment stamped B", Money::RentalPayment, "cash", hour(11), b.id, 0, 1},
      {"order payment unstamped in A", Money::OrderPayment, "cash", hour(9), std::nullopt, 1, 0},
      {"order payment stamped B", Money::OrderPayment, "cash", hour(9), b.id, 0, 1},
  };
  double expectedA = 0;
  double expectedB = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    add(c.kind, c.id, c.detail, 100, c.moment, c.sessionId);
    // The rows stay in the database, so the expectations accumulate, up to 500 for A and 700 for
    // B. One miscounted row also upsets the cases after it; the first failing trace names the
    // culprit.
    expectedA += 100 * c.forA;
    expectedB += 100 * c.forB;
    EXPECT_EQ(cashRegister->summary(a).expected(), expectedA);
    EXPECT_EQ(cashRegister->summary(b).expected(), expectedB);
  }
}

TEST_P(CashRegisterServiceTest, ClosingStoresTheCountOnceAndASecondCloseFails) {
  const CashSession session = cashRegister->open(1000, user);
  EXPECT_EQ(service().activeCashSessionId(), session.id);
  add(Money::Sale, "sale", "cash", 2500.5, now.addSecs(30), session.id);
  now = now.addSecs(60);
  // The cashier changes before the closing so that closedBy can be told apart from the opener,
  // Samia.
  user = app::Cashier{"u2", "Nadia", "cashier"};

  const CashSummary closed = cashRegister->close("Écart de monnaie", 3400, 3000, user);
  EXPECT_EQ(closed.session.closedAt, now);
  EXPECT_EQ(closed.session.closedBy, "Nadia");
  EXPECT_EQ(closed.session.expectedCash, 3500.5);
  EXPECT_EQ(closed.session.countedCash, 3400);
  // Counted minus expected, so a shortage is negative: the expected cash is 1000 + 2500.5 =
  // 3500.5, and 3400 - 3500.5 = -100.5.
  EXPECT_EQ(closed.session.difference, -100.5);
  EXPECT_EQ(closed.session.keptForNext, 3000);
  EXPECT_EQ(closed.session.notes, "Écart de monnaie");
  EXPECT_EQ(closed.expected(), 3500.5);
  EXPECT_EQ(cashRegister->current(), std::nullopt);
  EXPECT_EQ(service().activeCashSessionId(), std::nullopt);
  // Reading the figures again from the closed session's window must give the amount stored at
  // closing.
  EXPECT_EQ(cashRegister->summary(closed.session).expected(), closed.session.expectedCash);

  expectNoOpenSession([&] { cashRegister->close(std::nullopt, 0, 0, user); });
  // The closed session kept what the first closing wrote, and movements no longer reach it.
  const CashSession stored = cashRegister->history().front();
  EXPECT_EQ(stored.countedCash, 3400);
  // Without an open session addMovement returns quietly and writes nothing, whereas close throws.
  cashRegister->addMovement("in", "Monnaie", 10, user);
  EXPECT_TRUE(sql::select(database(), database().cashMovements()).empty());
  EXPECT_EQ(cashRegister->suggestedFloat(), 3000);
}

TEST_P(CashRegisterServiceTest, AClosingWithoutRemarkKeepsTheStoredNotesAndAStaleTillIsRefused) {
  const CashSession session = cashRegister->open(0, user);
  CashSessionsCompanion notes;
  notes.notes = "Ouverte en retard";
  // The notes go straight into the row, so the session held by the till in memory does not have
  // them. The closing below must take them from the database when it is given no remark.
  sql::update(database(), database().cashSessions(), notes, "id = ?", {session.id});
  // Another till of the same station sees the session and closes it first.
  const auto other = makeTill(service());
  ASSERT_TRUE(other->reload());
  EXPECT_EQ(other->close(std::nullopt, 0, 0, user).session.notes, "Ouverte en retard");
  // This till still holds the session it opened and learns of the other closing only from the
  // stored row. The refusal also makes it drop that session, as the next line checks.
  expectNoOpenSession([&] { cashRegister->close(std::nullopt, 0, 0, user); });
  EXPECT_EQ(cashRegister->current(), std::nullopt);
}

TEST_P(CashRegisterServiceTest, OpeningNumbersFromTheCounterAndReturnsTheStationsOpenSession) {
  const CashSession first = cashRegister->open(500, user);
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.station, "Caisse 1");
  EXPECT_EQ(first.cashierId, "u1");
  EXPECT_EQ(first.openedBy, "Samia");
  EXPECT_EQ(first.openingFloat, 500);
  EXPECT_EQ(first.openedAt, now);
  // Opening again returns the whole existing session, so its float stays 500 and the 900 is
  // ignored.
  EXPECT_EQ(cashRegister->open(900, user), first);

  // Sessions numbered by hand (or by an older program) set a floor under the counter.
  for (int i = 2; i <= 41; ++i) {
    closedSession(QStringLiteral("old-%1").arg(i), at(2026, 1, 1), at(2026, 1, 2));
    CashSessionsCompanion number;
    number.number = i;
    // Replaces the 100 written by closedSession. The highest stored number thus becomes 41, and
    // the next opening gets 42 although the counter has only handed out 1.
    sql::update(database(), database().cashSessions(), number, "id = ?", {QStringLiteral("old-%1").arg(i)});
  }
  // The first session must be closed here, or the next open would return it with number 1 instead
  // of making a new one.
  cashRegister->close(std::nullopt, 500, 0, user);
  EXPECT_EQ(cashRegister->open(0, std::nullopt).number, 42);
  EXPECT_EQ(cashRegister->current()->cashierId, std::nullopt);
}

TEST_P(CashRegisterServiceTest, AFailedReloadKeepsTheSessionAndNoDatabaseMeansNone) {
  const CashSession session = cashRegister->open(0, user);
  // Renaming the table makes the session query fail. A read that fails must not look like "no
  // session": both the till's session and the id held by its database service have to survive.
  database().executor().execute("ALTER TABLE cash_sessions RENAME TO cash_sessions_away");
  EXPECT_ANY_THROW(cashRegister->reload());
  EXPECT_EQ(cashRegister->current(), session);
  EXPECT_EQ(service().activeCashSessionId(), session.id);
  database().executor().execute("ALTER TABLE cash_sessions_away RENAME TO cash_sessions");

  // initDb is not called on this service, so reload has no database to ask; it returns nothing
  // rather than throwing.
  DatabaseService closedDatabase(store());
  const auto noDatabase = makeTill(closedDatabase);
  EXPECT_EQ(noDatabase->reload(), std::nullopt);
  EXPECT_EQ(closedDatabase.activeCashSessionId(), std::nullopt);
}

TEST_P(CashRegisterServiceTest, MovementsOfAnOpenSessionComeAndGoAndAClosedOnesStay) {
  cashRegister->addMovement("in", "Sans caisse", 10, user);
  EXPECT_TRUE(sql::select(database(), database().cashMovements()).empty());

  const CashSession session = cashRegister->open(0, user);
  cashRegister->addMovement("out", "Sacs", 40, user);
  cashRegister->addMovement("in", "Monnaie", 100, user);
  std::vector<CashMovement> movements = cashRegister->summary(session).movements;
  ASSERT_EQ(movements.size(), 2u);
  // Movements are listed in the order they were added, so index 0 is "Sacs" and "Monnaie" remains.
  cashRegister->deleteMovement(movements[0].id);
  // With a session open, deleting an unknown id is accepted and changes nothing.
  cashRegister->deleteMovement("no such movement");
  movements = cashRegister->summary(session).movements;
  ASSERT_EQ(movements.size(), 1u);
  EXPECT_EQ(movements[0].reason, "Monnaie");

  cashRegister->close(std::nullopt, 100, 0, user);
  // Deleting is refused aloud once the session is closed, unlike adding, because removing the row
  // would change a drawer already counted.
  expectNoOpenSession([&] { cashRegister->deleteMovement(movements[0].id); });
  EXPECT_EQ(sql::select(database(), database().cashMovements()).size(), 1u);
}

TEST_P(CashRegisterServiceTest, HistoryOtherTillsAndTheSuggestedFloatReadEveryTill) {
  const QDateTime start = now;
  EXPECT_EQ(cashRegister->suggestedFloat(), 0);
  closedSession("other closed last", start.addDays(-1), start.addDays(-1).addSecs(12 * 3600), 700);
  // This station has no closing of its own yet, so the float falls back to the 700 kept at another
  // station.
  EXPECT_EQ(cashRegister->suggestedFloat(), 700);
  const CashSession mine = cashRegister->open(0, user);
  now = start.addSecs(60);
  cashRegister->close(std::nullopt, 0, 250, user);
  // Closes twelve hours after `start`, long after this station's own closing at 60 seconds, and
  // keeps 900. A suggestion based on the latest closing alone would therefore give 900 instead of
  // 250.
  closedSession("other closed later", start.addSecs(70), start.addSecs(12 * 3600), 900);
  // This station's own last closing comes first.
  EXPECT_EQ(cashRegister->suggestedFloat(), 250);

  sql::insert(database(), database().cashSessions(),
              CashSessionsCompanion::insert({.id = "open elsewhere",
                                             .number = 7,
                                             .station = "Bar",
                                             .openedAt = start.addSecs(80),
                                             .openingFloat = 0.0}));
  now = start.addSecs(90);
  const CashSession reopened = cashRegister->open(0, user);
  EXPECT_EQ(test::idsOf(cashRegister->otherOpenTills()), QStringList{"open elsewhere"});
  // Newest opening first, counted from `start`: 90 s, 80 s, 70 s, 0 s and one day before. Open and
  // closed sessions of every station are listed together.
  EXPECT_EQ(test::idsOf(cashRegister->history()),
            (QStringList{reopened.id, "open elsewhere", "other closed later", mine.id, "other closed last"}));
}

TEST_P(CashRegisterServiceTest, StationNameRequiredFlagAndWhoOpened) {
  EXPECT_EQ(cashRegister->station(), "Caisse 1");
  EXPECT_TRUE(cashRegister->isRequired());
  app::CashRegisterService::setStation(store(), "   ");
  EXPECT_EQ(store().value("cash_station_name").toString(), "Caisse 1");
  app::CashRegisterService::setStation(store(), "  Bar  ");
  // The existing till object sees the new name, trimmed, without being rebuilt; the session opened
  // below therefore belongs to "Bar".
  EXPECT_EQ(cashRegister->station(), "Bar");
  app::CashRegisterService::setRequired(store(), false);
  EXPECT_FALSE(cashRegister->isRequired());

  cashRegister->open(0, app::Cashier{"opener", "Karim", "cashier"});
  // Only a known cashier other than the opener counts as someone else. A super_admin does not, nor
  // does having no user at all.
  const struct {
    std::optional<app::Cashier> user;
    bool someoneElse;
  } cases[] = {
      {app::Cashier{"opener", "Karim", "cashier"}, false},
      {app::Cashier{"u2", "Nadia", "cashier"}, true},
      {app::Cashier{"u3", "Admin", "super_admin"}, false},
      {std::nullopt, false},
  };
  for (const auto& c : cases) {
    user = c.user;
    EXPECT_EQ(cashRegister->openedBySomeoneElse(), c.someoneElse) << (c.user ? c.user->id.toStdString() : "nobody");
  }
  cashRegister->close(std::nullopt, 0, 0, user);
  // A session opened without a cashier has no opener to compare with, so Nadia is not told that it
  // is someone else's.
  cashRegister->open(0, std::nullopt);
  user = app::Cashier{"u2", "Nadia", "cashier"};
  EXPECT_FALSE(cashRegister->openedBySomeoneElse());
}

ZIVORA_ON_BOTH_ENGINES(CashRegisterServiceTest);

}  // namespace
}  // namespace zivora
