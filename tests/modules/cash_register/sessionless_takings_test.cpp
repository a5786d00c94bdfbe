// Two tills on one database of either engine: one counts and closes its cash session while the other, which has no
// session of its own, takes money (a customer's debt payment, a sale, a new rental's first payment, an event order's
// deposit). Such takings count by their moment in every session whose span covers it, and moments are kept to the
// second: whatever the second till writes after the closing, the closed session's figures read again stay the ones
// stored at its closing.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <QUuid>
#include <atomic>
#include <functional>
#include <future>

#include "core/database/clock_apart.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_clock.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/sale_refused.h"
#include "core/database/shop_time_zone.h"
#include "core/database/stored_forms.h"
#include "core/database/table_statements.h"
#include "core/utils/day_start.h"
#include "core/utils/french_formats.h"
#include "modules/cash_register/controllers/cash_register_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "support/sale_writes_support.h"
#include "support/two_tills_fixture.h"

namespace zivora {
namespace {

using app::CashRegisterService;
using app::CashSummary;

class SessionlessTakingsTest : public test::TwoTillsTest {
 protected:
  // A taking of the till without a session; gives the moment stored on its money row, in seconds.
  struct Taking {
    const char* name;
    std::function<qint64()> take;
  };

  void SetUp() override {
    TwoTillsTest::SetUp();
    if (HasFatalFailure()) return;
    closingTill = std::make_unique<CashRegisterService>(service(), store(), [this] { return user; });
    ASSERT_EQ(otherTill().activeCashSessionId(), std::nullopt);
  }

  std::vector<Taking> takings() {
    return {
        {"a customer's debt payment",
         [this] {
           const QString debt = newId();
           otherTill().saveCustomerDebt(CustomerDebtsCompanion::insert({.id = debt,
                                                                        .customerId = "c",
                                                                        .customerName = "Karim",
                                                                        .amount = 1000.0,
                                                                        .isPaid = false,
                                                                        .dueDate = QDateTime::currentDateTime(),
                                                                        .createdAt = QDateTime::currentDateTime()}));
           otherTill().payDebt("customer", debt, "u2", "Yacine", 10);
           return moment("SELECT created_at FROM debt_payments WHERE debt_id = ?", debt);
         }},
        {"a sale",
         [this] {
           const QString sale = newId();
           otherTill().saveSale(test::cashSale(sale, {test::line(std::nullopt, 1)}));
           return moment("SELECT sold_at FROM sales WHERE id = ?", sale);
         }},
        {"a new rental's first payment",
         [this] {
           app::RentalDraft draft;
           draft.customerName = QStringLiteral("Lina");
           draft.startDate = QDateTime::currentDateTime();
           draft.dueDate = QDateTime::currentDateTime().addDays(3);
           draft.totalPrice = 3000;
           draft.firstPayment = 7;
           draft.lines = {{std::nullopt, QStringLiteral("Robe"), 1, 3000}};
           const QString rental = app::RentalRepository(otherTill(), QStringLiteral("Yacine")).create(draft);
           return moment("SELECT paid_at FROM rental_payments WHERE rental_id = ?", rental);
         }},
        {"an event order's deposit",
         [this] {
           app::EventOrderDraft draft;
           draft.customerName = QStringLiteral("Nadia");
           draft.dueAt = QDateTime::currentDateTime().addDays(2);
           draft.total = 900;
           draft.deposit = 5;
           draft.lines = {{std::nullopt, QStringLiteral("Gâteau"), 1, 900, std::nullopt}};
           const QString order = app::EventOrderRepository(otherTill(), QStringLiteral("Yacine")).save(draft);
           return moment("SELECT paid_at FROM event_order_payments WHERE order_id = ?", order);
         }},
    };
  }

  // The closed session as stored, and its figures read again, agree with what its closing counted.
  void expectAsCounted(const CashSummary& counted) {
    const std::optional<CashSession> stored =
        sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {counted.session.id});
    ASSERT_TRUE(stored && stored->closedAt && stored->expectedCash);
    const CashSummary again = closingTill->summary(*stored);
    EXPECT_EQ(again.expected(), *stored->expectedCash);
    EXPECT_EQ(again.expected(), counted.expected());
    EXPECT_EQ(again.debtCollections, counted.debtCollections);
    EXPECT_EQ(again.cashSales, counted.cashSales);
    EXPECT_EQ(again.rentalCash, counted.rentalCash);
    EXPECT_EQ(again.orderCash, counted.orderCash);
  }

  // Read on the second till's own connection, which the takings use.
  qint64 moment(const char* sql, const QString& id) {
    std::optional<qint64> seconds;
    const SqlValue key(id);
    otherTill().db()->executor().run(QString::fromLatin1(sql), std::span(&key, 1),
                                     [&](const ResultRow& row) { seconds = row.integer(0); });
    EXPECT_TRUE(seconds) << sql;
    return seconds.value_or(0);
  }

  // The taking is refused as covered by a closing stamped ahead of this till's clock.
  static void expectClosingAhead(const Taking& kind) {
    try {
      kind.take();
      ADD_FAILURE() << "stored";
    } catch (const SaleRefused& refusal) {
      EXPECT_EQ(refusal.reason(), SaleRefused::Reason::ClosingAhead);
      EXPECT_EQ(refusal.message(),
                "Une caisse a été clôturée à une heure que l’horloge de ce poste n’a pas encore atteinte (une horloge "
                "n’est pas à l’heure) : rien n’a été enregistré. Ouvrez la caisse sur ce poste puis réessayez.");
    }
  }

  // The rows that takings write, counted.
  QStringList moneyRows() {
    QStringList counts;
    for (const char* table : {"sales", "debt_payments", "rentals", "rental_payments", "event_orders",
                              "event_order_payments"}) {
      database().executor().run(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), {},
                                [&](const ResultRow& row) { counts << QLatin1String(table) + " " + row.text(0); });
    }
    return counts;
  }

  static QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
  static qint64 nowInSeconds() { return storedSeconds(QDateTime::currentDateTime()); }

  std::optional<app::Cashier> user = app::Cashier{"u1", "Samia", "cashier"};
  std::unique_ptr<CashRegisterService> closingTill;
};

// Round after round, the closing starts once the other till has made a few takings (none to all of them, by turn)
// and runs while it makes the next, most of them within the second of the closing: the takings made before it are
// in its span (one moved past the previous round's closing too), and those after never change what it counted.
// Thirty closings within a second or two end seconds ahead of the clock, each past the one before: a taking that
// would have to move further is refused with nothing written, an outcome like a stored one for the figures.
TEST_P(SessionlessTakingsTest, TakingsOfATillWithoutASessionAroundAClosingLeaveTheClosedFiguresAsCounted) {
  constexpr int kRounds = 30;
  const std::vector<Taking> kinds = takings();
  const int perRound = 2 * static_cast<int>(kinds.size());
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    closingTill->open(1000, user);
    const int takenBeforeClosing = round % (perRound + 1);
    std::vector<std::optional<qint64>> moments(perRound);  // none: refused
    std::atomic<int> taken = 0;
    auto closing = std::async(std::launch::async, [&] {
      for (int seen = taken.load(); seen < takenBeforeClosing; seen = taken.load()) taken.wait(seen);
      return closingTill->close(std::nullopt, 1000, 0, user);
    });
    auto taking = std::async(std::launch::async, [&] {
      const auto noMoreTakings = [&] {  // the closing no longer waits for takings that will not come
        taken.store(perRound);
        taken.notify_all();
      };
      for (int made = 0; made < perRound; ++made) {
        try {
          moments[made] = kinds[made % kinds.size()].take();
        } catch (const SaleRefused& refusal) {
          if (refusal.reason() != SaleRefused::Reason::ClosingAhead) {
            noMoreTakings();
            throw;
          }
        } catch (...) {
          noMoreTakings();
          throw;
        }
        taken.fetch_add(1);
        taken.notify_all();
      }
    });
    taking.get();
    const CashSummary counted = closing.get();
    ASSERT_TRUE(counted.session.closedAt);
    for (int made = 0; made < takenBeforeClosing; ++made) {
      SCOPED_TRACE(kinds[made % kinds.size()].name);
      if (!moments[made]) continue;
      EXPECT_GE(*moments[made], storedSeconds(counted.session.openedAt));
      EXPECT_LE(*moments[made], storedSeconds(*counted.session.closedAt));
    }
    expectAsCounted(counted);
    if (HasFailure()) break;
  }
}

// Moments are stored to the second and a till's clock may run ahead of another's: a taking without a session that a
// closed span would cover is stored at the first moment after every such span when that is a few seconds on; beyond,
// it is refused with nothing written, neither moved far from when it was made nor counted in a drawer already counted.
TEST_P(SessionlessTakingsTest, ATakingWithoutASessionIsStoredOutsideEveryClosedSpanAFewSecondsOnAtMost) {
  constexpr qint64 kTenYears = 10 * 365 * 24 * 3600;
  struct Span {
    qint64 from;
    std::optional<qint64> to;  // none: still open
  };
  const struct {
    const char* name;
    std::vector<Span> spans;  // seconds from now
    std::optional<qint64> storedAt;  // seconds from now; none: now
    bool refused = false;
  } cases[] = {
      {"no session", {}, std::nullopt},
      {"a session closed before now", {{-3600, -600}}, std::nullopt},
      {"a session still open", {{-3600, std::nullopt}}, std::nullopt},
      {"a session opened and closed after now", {{300, 900}}, std::nullopt},
      {"a session closed in this second", {{-3600, 0}}, 1},
      {"a session closed 3 s after now, by a till whose clock runs a little ahead", {{-3600, 3}}, 4},
      {"two overlapping closed sessions of two stations", {{-3600, 2}, {1, 3}}, 4},
      {"a closed session and the next one, opened the second after", {{-3600, 1}, {2, 3}}, 4},
      {"a closed session beside one still open", {{-3600, 2}, {-60, std::nullopt}}, 3},
      {"a session closed 10 minutes after now", {{-3600, 600}}, std::nullopt, true},
      {"a session closed ten years after now", {{-3600, kTenYears}}, std::nullopt, true},
      {"closings one after the other that end beyond a few seconds", {{-3600, 3}, {4, 9}}, std::nullopt, true},
  };
  for (const Taking& kind : takings()) {
    for (const auto& entry : cases) {
      SCOPED_TRACE(std::string(kind.name) + ", " + entry.name);
      for (const char* table : {"cash_sessions", "sales", "debt_payments", "rental_payments", "event_order_payments"}) {
        database().executor().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
      }
      const qint64 base = nowInSeconds();
      std::vector<CashSession> closed;
      for (const Span& span : entry.spans) {
        const QString id = newId();
        openCashSession(id, dateTimeFromStoredSeconds(base + span.from),
                        span.to ? std::optional(dateTimeFromStoredSeconds(base + *span.to)) : std::nullopt);
        if (span.to) closed.push_back(rows::byId(database(), &AppDatabase::cashSessions, id).value());
      }
      const qint64 before = nowInSeconds();
      const QStringList money = moneyRows();
      if (entry.refused) {
        expectClosingAhead(kind);
        EXPECT_EQ(moneyRows(), money) << "nothing written";
      } else {
        const qint64 stored = kind.take();
        if (entry.storedAt) {
          EXPECT_EQ(stored - base, *entry.storedAt);
        } else {
          EXPECT_GE(stored, before);
          EXPECT_LE(stored, nowInSeconds());
        }
      }
      for (const CashSession& session : closed) {
        const CashSummary figures = closingTill->summary(session);
        EXPECT_EQ(figures.expected(), 0) << "counted in the session opened at "
                                         << session.openedAt.toString(Qt::ISODate).toStdString();
      }
    }
  }
}

// One till's clock runs ahead of the shop's. On a shared database its opening and closing are refused once it stands
// more than two minutes from the server's clock, saying so; a closing it stamps ahead within that (or on a local file,
// whose clock is its own till's, or stored so by an older program) neither drags the other till's later moments nor
// counts its takings: a taking the closing covers a few seconds on is stored just after it, one it covers further is
// refused until that till opens a session of its own, and that till's own closing ends at its own moment.
TEST_P(SessionlessTakingsTest, ATillWhoseClockRunsAheadNeitherDragsTheOtherTillsMomentsNorCountsTheirTakings) {
  constexpr qint64 kTenYears = 10 * 365 * 24 * 3600;
  const struct {
    const char* name;
    qint64 ahead;  // seconds
    bool storedByAnOlderProgram = false;
  } cases[] = {
      {"a till 3 s ahead", 3},
      {"a till 90 s ahead", 90},
      {"a till 5 minutes ahead", 300},
      {"a till ten years ahead", kTenYears},
      {"a closing stored ten years ahead by an older program", kTenYears, true},
  };
  qint64 ahead = 0;
  CashRegisterService skewed(service(), store(), [this] { return user; },
                             [&ahead] { return QDateTime::currentDateTime().addSecs(ahead); });
  CashRegisterService otherRegister(otherTill(), store(), [this] { return user; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"cash_sessions", "cash_movements", "sales", "debt_payments", "rental_payments",
                              "event_order_payments"}) {
      database().executor().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    ahead = c.ahead;
    const bool apart = !isSqlite() && !c.storedByAnOlderProgram && c.ahead > DatabaseClock::kMostApartSeconds;

    // The till opens and closes its drawer with its own clock; a drawer opened right is closed by it.
    if (apart) {
      app::CashRegisterController screen(skewed, service());
      std::optional<QString> said;
      screen.open(1000, &screen, [] {}, [&](const QString& reason) { said = reason; });
      ASSERT_TRUE(test::waitUntil([&] { return said.has_value(); }));
      // Both clocks are named, to the minute.
      const QDateTime now = QDateTime::currentDateTime();
      EXPECT_TRUE(said->startsWith("l’horloge de ce poste indique " + formatDayTime(now.addSecs(c.ahead))) ||
                  said->startsWith("l’horloge de ce poste indique " + formatDayTime(now.addSecs(c.ahead - 60))))
          << said->toStdString();
      EXPECT_TRUE(said->contains(" et celle du serveur de la base de données " + formatDayTime(now)) ||
                  said->contains(" et celle du serveur de la base de données " + formatDayTime(now.addSecs(-60))))
          << said->toStdString();
      EXPECT_TRUE(said->endsWith(" : mettez ce poste à l’heure puis réessayez.")) << said->toStdString();
      EXPECT_EQ(skewed.reload(), std::nullopt) << "nothing opened";
    }
    const qint64 openedAt = nowInSeconds();
    std::optional<CashSummary> counted;
    if (c.storedByAnOlderProgram) {
      openCashSession(newId(), dateTimeFromStoredSeconds(openedAt),
                      dateTimeFromStoredSeconds(openedAt + c.ahead));
    } else {
      closingTill->open(1000, user);
      ASSERT_TRUE(skewed.reload());
      if (apart) {
        EXPECT_THROW(skewed.close(std::nullopt, 1000, 0, user), ClockApart);
        ASSERT_TRUE(closingTill->reload()) << "the drawer stays open";
        counted = closingTill->close(std::nullopt, 1000, 0, user);
      } else {
        const qint64 closingAt = nowInSeconds();
        counted = skewed.close(std::nullopt, 1000, 0, user);
        EXPECT_GE(storedSeconds(*counted->session.closedAt) - closingAt, c.ahead);
        EXPECT_LE(storedSeconds(*counted->session.closedAt) - closingAt, c.ahead + 1);
      }
    }

    // The other till, without a session, takes money.
    const bool covered = !apart && c.ahead > ClosedCashSession::kMostMovedSeconds;
    for (const Taking& kind : takings()) {
      SCOPED_TRACE(kind.name);
      const QStringList money = moneyRows();
      if (covered) {
        expectClosingAhead(kind);
        EXPECT_EQ(moneyRows(), money) << "nothing written";
      } else {
        const qint64 before = nowInSeconds();
        const qint64 stored = kind.take();
        EXPECT_GE(stored, before);
        EXPECT_LE(stored - before, ClosedCashSession::kMostMovedSeconds);
      }
    }
    if (counted) expectAsCounted(*counted);

    // With a session of its own, its takings go through, and its closing ends at its own moment.
    const CashSession own = otherRegister.open(500, user);
    for (const Taking& kind : takings()) kind.take();
    const qint64 closing = nowInSeconds();
    const CashSummary closed = otherRegister.close(std::nullopt, 0, 0, user);
    EXPECT_EQ(closed.session.id, own.id);
    EXPECT_GE(storedSeconds(*closed.session.closedAt), closing);
    EXPECT_LE(storedSeconds(*closed.session.closedAt) - closing, ClosedCashSession::kMostMovedSeconds);
    EXPECT_GT(closed.expected(), 500) << "its takings count in its own drawer";
    if (counted) expectAsCounted(*counted);
    if (HasFailure()) break;
  }
}

// A taking made just before the shop's midnight is never moved into its next day, whose figures and ticket numbers are
// another day's: past a closing that ends on the last second of the day it is refused instead. The day is the shop's
// whatever zone the machine keeps: on a shop of Kiritimati (UTC+14), far from the machine's own midnight.
TEST_P(SessionlessTakingsTest, ATakingIsNeverMovedIntoTheShopsNextDay) {
  const QTimeZone kiritimati("Pacific/Kiritimati");
  const struct {
    const char* shop;
    QTimeZone zone;
  } shops[] = {{"a shop on the machine's zone", QTimeZone::systemTimeZone()}, {"a shop of Kiritimati", kiritimati}};
  const struct {
    const char* name;
    qint64 closedBefore;  // the closing, seconds before midnight
    qint64 takenBefore;   // the taking, seconds before midnight
    std::optional<qint64> storedBefore;  // none: refused
  } cases[] = {
      {"a closing 2 s before midnight", 2, 4, 1},
      {"a closing on the last second of the day", 1, 2, std::nullopt},
  };
  for (const auto& shop : shops) {
    SCOPED_TRACE(shop.shop);
    // A till of that shop: the first one keeps its zone for the shop.
    sql::deleteWhere(database(), database().settings(), QStringLiteral(R"("key" = ?)"), {ShopTimeZone::settingKey});
    DatabaseService till(store(), {}, [&] { return QDateTime::currentDateTime().toTimeZone(shop.zone); });
    ASSERT_EQ(till.initDb(), std::nullopt);
    ASSERT_EQ(till.shopTimeZone().zone(), shop.zone);
    const QDateTime midnight =
        firstMomentOf(QDateTime::currentDateTime().toTimeZone(shop.zone).date().addDays(1), shop.zone);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      database().executor().execute(QStringLiteral("DELETE FROM cash_sessions"));
      openCashSession(newId(), midnight.addSecs(-3600), midnight.addSecs(-c.closedBefore));
      app::RentalDraft draft;
      draft.customerName = QStringLiteral("Lina");
      draft.startDate = midnight.addDays(-1);
      draft.dueDate = midnight.addDays(3);
      draft.totalPrice = 3000;
      draft.firstPayment = 7;
      draft.lines = {{std::nullopt, QStringLiteral("Robe"), 1, 3000}};
      const app::RentalRepository rentals(till, QStringLiteral("Yacine"),
                                          [&] { return midnight.addSecs(-c.takenBefore); });
      if (c.storedBefore) {
        const QString rental = rentals.create(draft);
        EXPECT_EQ(moment("SELECT paid_at FROM rental_payments WHERE rental_id = ?", rental),
                  storedSeconds(midnight) - *c.storedBefore);
      } else {
        const QStringList money = moneyRows();
        try {
          rentals.create(draft);
          ADD_FAILURE() << "stored";
        } catch (const SaleRefused& refusal) {
          EXPECT_EQ(refusal.reason(), SaleRefused::Reason::ClosingAhead);
        }
        EXPECT_EQ(moneyRows(), money) << "nothing written";
      }
    }
  }
}

ZIVORA_ON_BOTH_ENGINES(SessionlessTakingsTest);

}  // namespace
}  // namespace zivora
