// A day's work on databases that older versions of the program left, on both engines: each opens at the current
// schema, then sells, takes a debt payment, opens and closes the cash register, and reads the Z report, the
// statistics and the sales history of the day.
#include <gtest/gtest.h>

#include "core/database/table_statements.h"
#include "core/utils/period.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/controllers/z_report.h"
#include "modules/sales_history/repositories/sales_history_repository.h"
#include "modules/statistics/repositories/statistics_repository.h"
#include "support/engine_fixture.h"
#include "support/old_schema.h"
#include "support/pinned_clock.h"
#include "support/printers.h"
#include "support/sale_writes_support.h"
#include "support/service_fixture.h"

namespace zivora::app {
namespace {

class OlderDatabaseDayTest : public test::ServiceTest {
 protected:
  // The till's database and its cash register read one clock, stopped on the day the test works.
  OlderDatabaseDayTest() { serviceClock = clock.reader(); }

  // The database as the older version left it at the end of a day: one cash sale.
  void leaveAsOlderVersion(int version, const QDateTime& soldAt) {
    const std::shared_ptr<SqlExecutor> old = connectDirectly();
    QStringList tables;
    old->run(isSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                        : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"),
             {}, [&](const ResultRow& row) { tables << row.text(0); });
    for (const QString& table : tables) old->execute(QStringLiteral("DROP TABLE ") + quoteIdentifier(table));
    test::buildOldSchema(*old, version);
    old->execute(QStringLiteral(R"(INSERT INTO "sales" ("id", "ticket_number", "total", "discount", "payment_method", "sold_at") )"
                                R"(VALUES (?, ?, ?, ?, ?, ?))"),
                 {"old", 7, 300.0, 0.0, "cash", soldAt.toSecsSinceEpoch()});
    old->close();
  }

  // The computer's time when the test began, to the second: a till opens and closes its drawer near the server's clock.
  const test::PinnedClock clock{"Africa/Algiers", QDateTime::currentSecsSinceEpoch()};
};

TEST_P(OlderDatabaseDayTest, EveryOlderVersionOpensAndWorksAWholeDay) {
  const QDate today = clock.today();
  const QDateTime yesterdayNoon(today.addDays(-1), QTime(12, 0));
  const Cashier samia{"u1", "Samia", "cashier"};
  for (const int version : {1, 9, 11, 15, 19, 22, 23, 27}) {
    SCOPED_TRACE(version);
    leaveAsOlderVersion(version, yesterdayNoon);
    ASSERT_EQ(service().initDb(), std::nullopt);

    CashRegisterService till(service(), store(), [&] { return samia; }, clock.reader());
    till.open(5000.0, samia);
    NewSale sale = test::cashSale(QStringLiteral("sale"), {test::line(std::nullopt, 2)});
    sale.ticketNumber = service().getNextTicketNumber();
    service().saveSale(sale);
    service().saveCustomerDebt(CustomerDebtsCompanion::insert({.id = QStringLiteral("debt"),
                                                               .customerId = QStringLiteral("c1"),
                                                               .customerName = QStringLiteral("Karim"),
                                                               .amount = 1500.0,
                                                               .isPaid = false,
                                                               .dueDate = QDateTime(today.addDays(30), QTime(0, 0)),
                                                               .createdAt = clock.now()}));
    service().payDebt(QStringLiteral("customer"), QStringLiteral("debt"), samia.id, samia.name, 500.0);
    const CashSummary closing = till.close(QStringLiteral("Fin de journée"), 5700.0, 2000.0, samia);

    const std::vector<CashSession> sessions = till.history();
    ASSERT_EQ(sessions.size(), 1u);
    const CashSummary report = CashSessionRepository(service()).summary(sessions.front(), clock.now());
    EXPECT_EQ(report.cashSales, 200.0);
    EXPECT_EQ(report.debtCollections, 500.0);
    EXPECT_EQ(report.session.expectedCash, 5700.0);
    EXPECT_EQ(closing.session.difference, 0.0);
    EXPECT_EQ(ZReport::lines(report), ZReport::lines(closing));

    const PeriodFigures figures = StatisticsRepository(service()).localFigures(Period::custom(today.addDays(-1), today.addDays(1)));
    EXPECT_EQ(figures.salesCount, 2);
    EXPECT_EQ(figures.counterGross, 500.0);

    const SalesHistoryRepository history(service());
    SalesFilter yesterday;
    yesterday.from = QDateTime(today.addDays(-1), QTime(0, 0));
    yesterday.until = QDateTime(today, QTime(0, 0));
    EXPECT_EQ(test::idsOf(history.page(yesterday, std::nullopt, 50)), QStringList{QStringLiteral("old")});
    SalesFilter bothDays = yesterday;
    bothDays.until = QDateTime(today.addDays(1), QTime(0, 0));
    EXPECT_EQ(test::idsOf(history.page(bothDays, std::nullopt, 50)), (QStringList{"sale", "old"}));
    EXPECT_EQ(history.totals(bothDays).total, 500.0);
    EXPECT_EQ(history.items(QStringLiteral("sale")).size(), 1u);
  }
}

ZIVORA_ON_BOTH_ENGINES(OlderDatabaseDayTest);

}  // namespace
}  // namespace zivora::app
