// What an opening and a closing read and write, statement by statement, on both engines: an opening gives back the
// station's session as one statement read it, and the database adds up a closing's figures as the till does.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "cash_register_fixture.h"
#include "core/database/database_service.h"
#include "core/database/executor_factory.h"
#include "modules/cash_register/repositories/cash_session_repository.h"
#include "support/statement_log.h"

namespace zivora {
namespace {

using Money = test::CashRegisterTest::Money;

class DrawerStatementsTest : public test::CashRegisterTest {
 protected:
  void SetUp() override {
    CashRegisterTest::SetUp();
    if (HasFatalFailure()) return;
    till_ = std::make_unique<DatabaseService>(store(), [this](const LocalStore& local) {
      log_ = std::make_shared<test::StatementLog>(createExecutor(local));
      return log_;
    });
    ASSERT_EQ(till_->initDb(), std::nullopt);
    till_->getSetting(QStringLiteral("shop_name"));
  }

  // A sale of the session whose cart took goods back: of their worth, `debtDeducted` came off a debt.
  void addSale(const QString& id, const char* method, double total, double discount, double debtDeducted,
               const std::optional<QString>& sessionId) {
    SalesCompanion sale = SalesCompanion::insert({.id = id,
                                                  .reference = id,
                                                  .ticketNumber = 1,
                                                  .total = total,
                                                  .discount = discount,
                                                  .paymentMethod = QLatin1String(method),
                                                  .soldAt = now,
                                                  .pointsEarned = 0,
                                                  .pointsRedeemed = 0,
                                                  .discountFromPoints = 0.0,
                                                  .cashSessionId = sessionId});
    sale.debtDeducted = debtDeducted;
    sql::insert(database(), database().sales(), sale);
  }

  qint64 closingWrites() const {
    return log_->statements().filter(QRegularExpression(QStringLiteral("^UPDATE \"?cash_sessions"))).size();
  }

  std::unique_ptr<DatabaseService> till_;
  std::shared_ptr<test::StatementLog> log_;
};

TEST_P(DrawerStatementsTest, AnOpeningGivesBackTheStationsSessionAsOneStatementReadIt) {
  const CashSession open = cashRegister->open(1000, user);
  bool closedRightAfter = false;
  // Another till closes the session just after the first statement that finds it.
  log_->setAfterEach([&](const QStringList& cells, SqlExecutor& inner) {
    if (closedRightAfter || !cells.contains(open.id)) return;
    closedRightAfter = true;
    inner.execute(QStringLiteral("UPDATE cash_sessions SET closed_at = ? WHERE id = ?"), {now, open.id});
  });
  const CashSession found = app::CashSessionRepository(*till_).open(open.station, user, 500, now);
  ASSERT_TRUE(closedRightAfter);
  EXPECT_EQ(found.id, open.id);
  EXPECT_EQ(found.closedAt, std::nullopt) << "given back as it stood when read: open";
  EXPECT_EQ(found.openingFloat, 1000);
}

TEST_P(DrawerStatementsTest, TheDatabaseAddsUpAClosingsFiguresAsTheTillDoesAndWritesItOnce) {
  const CashSession session = cashRegister->open(1000, user);
  const std::optional<QString> id = session.id;
  // Amounts of half a centime go away from zero, as the till rounds them; 0.285 DA is 28.4999… centimes.
  addSale("tie", "cash", 10.125, 0, 0, id);
  addSale("below-half", "cash", 0.285, 0, 0, id);
  addSale("discounted", "cash", 400, 25.005, 0, id);
  addSale("handed-back", "cash", -50.125, 0, 0, id);
  addSale("off-a-debt", "cash", -200, 0, 200, id);
  addSale("card", "card", 300.115, 0, 0, id);
  addSale("tpe", "tpe", 99.995, 0, 0, id);
  addSale("credit", "debt", 250.005, 0, 0, id);
  addSale("voucher", "voucher", 70, 0, 0, id);
  addSale("unstamped", "cash", 33.335, 0, 0, std::nullopt);
  addSale("other-session", "cash", 5000, 0, 0, QStringLiteral("another"));
  add(Money::DebtPayment, "paid", "customer", 120.005, now, id);
  add(Money::DebtPayment, "supplier", "supplier", 80, now, id);
  add(Money::RentalPayment, "rent", "cash", 60.125, now, id);
  add(Money::RentalPayment, "rent-card", "card", 60, now, id);
  add(Money::OrderPayment, "order", "cash", 45.005, now, id);
  const struct {
    const char* type;
    double amount;
  } movements[] = {{"in", 20.005}, {"out", 10.125}, {"float", 500}};
  app::CashSessionRepository sessions(*till_);
  for (const auto& movement : movements) {
    sessions.addMovement(TakingId::fresh(), session.id, QLatin1String(movement.type), QStringLiteral("Monnaie"),
                         movement.amount, user, now);
  }

  log_->clear();
  const app::CashSummary closed = sessions.close(session.id, std::nullopt, 0, 0, user, now);
  EXPECT_EQ(closingWrites(), 1) << "the database's figures were the till's at the first write";
  // The tie, the one below half a centime, the discounted one and the one without a session, in the window.
  EXPECT_EQ(closed.cashSalesCount, 4);
  EXPECT_EQ(closed.refunds, 50.13);
  const CashSession stored = sessions.history().front();
  EXPECT_EQ(stored, closed.session);
  EXPECT_EQ(sessions.summary(stored, now).expected(), *stored.expectedCash);
}

ZIVORA_ON_BOTH_ENGINES(DrawerStatementsTest);

}  // namespace
}  // namespace zivora
