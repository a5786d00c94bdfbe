// Two tills on one database of either engine: one counts and closes its cash session while the other, which has no
// session of its own, takes money (a customer's debt payment, a sale, a new rental's first payment, an event order's
// deposit). Such takings count by their moment in every session whose span covers it, and moments are kept to the
// second: whatever the second till writes after the closing, the closed session's figures read again stay the ones
// stored at its closing.
#include <gtest/gtest.h>

#include <QUuid>
#include <atomic>
#include <functional>
#include <future>

#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/stored_forms.h"
#include "core/database/table_statements.h"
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

  static QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
  static qint64 nowInSeconds() { return storedSeconds(QDateTime::currentDateTime()); }

  std::optional<app::Cashier> user = app::Cashier{"u1", "Samia", "cashier"};
  std::unique_ptr<CashRegisterService> closingTill;
};

// Round after round, the closing starts once the other till has made a few takings (none to all of them, by turn)
// and runs while it makes the next, most of them within the second of the closing: the takings made before it are
// in its span (one moved past the previous round's closing too), and those after never change what it counted.
TEST_P(SessionlessTakingsTest, TakingsOfATillWithoutASessionAroundAClosingLeaveTheClosedFiguresAsCounted) {
  constexpr int kRounds = 30;
  const std::vector<Taking> kinds = takings();
  const int perRound = 2 * static_cast<int>(kinds.size());
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    closingTill->open(1000, user);
    const int takenBeforeClosing = round % (perRound + 1);
    std::vector<qint64> moments(perRound);
    std::atomic<int> taken = 0;
    auto closing = std::async(std::launch::async, [&] {
      for (int seen = taken.load(); seen < takenBeforeClosing; seen = taken.load()) taken.wait(seen);
      return closingTill->close(std::nullopt, 1000, 0, user);
    });
    auto taking = std::async(std::launch::async, [&] {
      for (int made = 0; made < perRound; ++made) {
        moments[made] = kinds[made % kinds.size()].take();
        taken.fetch_add(1);
        taken.notify_all();
      }
    });
    taking.get();
    const CashSummary counted = closing.get();
    ASSERT_TRUE(counted.session.closedAt);
    for (int made = 0; made < takenBeforeClosing; ++made) {
      SCOPED_TRACE(kinds[made % kinds.size()].name);
      EXPECT_GE(moments[made], storedSeconds(counted.session.openedAt));
      EXPECT_LE(moments[made], storedSeconds(*counted.session.closedAt));
    }
    expectAsCounted(counted);
    if (HasFailure()) break;
  }
}

// Moments are stored to the second and a till's clock may run ahead of another's: a taking without a session that a
// closed span would cover is stored at the first moment after every such span, and counts in no closed session.
TEST_P(SessionlessTakingsTest, ATakingWithoutASessionIsStoredOutsideEveryClosedSpan) {
  struct Span {
    qint64 from;
    std::optional<qint64> to;  // none: still open
  };
  const struct {
    const char* name;
    std::vector<Span> spans;  // seconds from now
    std::optional<qint64> storedAt;  // seconds from now; none: now
  } cases[] = {
      {"no session", {}, std::nullopt},
      {"a session closed before now", {{-3600, -600}}, std::nullopt},
      {"a session still open", {{-3600, std::nullopt}}, std::nullopt},
      {"a session opened and closed after now", {{300, 900}}, std::nullopt},
      {"a session closed after now, by a till whose clock runs ahead", {{-3600, 600}}, 601},
      {"two overlapping closed sessions of two stations", {{-3600, 600}, {300, 900}}, 901},
      {"a closed session and the next one, opened the second after", {{-3600, 600}, {601, 700}}, 701},
      {"a closed session beside one still open", {{-3600, 600}, {-60, std::nullopt}}, 601},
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
      const qint64 stored = kind.take();
      if (entry.storedAt) {
        EXPECT_EQ(stored - base, *entry.storedAt);
      } else {
        EXPECT_GE(stored, before);
        EXPECT_LE(stored, nowInSeconds());
      }
      for (const CashSession& session : closed) {
        const CashSummary figures = closingTill->summary(session);
        EXPECT_EQ(figures.expected(), 0) << "counted in the session opened at "
                                         << session.openedAt.toString(Qt::ISODate).toStdString();
      }
    }
  }
}

ZIVORA_ON_BOTH_ENGINES(SessionlessTakingsTest);

}  // namespace
}  // namespace zivora
