// A cash register over a real database of either engine, with a clock and a signed-in user the test sets, and the
// money rows of the five tables that count in a session.
#pragma once

#include <memory>
#include <optional>

#include "core/database/table_statements.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "support/opened_service_fixture.h"

namespace zivora::test {

class CashRegisterTest : public OpenedServiceTest {
 public:
  enum class Money { Sale, Return, DebtPayment, RentalPayment, OrderPayment };

 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    if (HasFatalFailure()) return;
    cashRegister = makeTill(service());
  }

  // Another till of the same database and station, or this one's.
  std::unique_ptr<app::CashRegisterService> makeTill(DatabaseService& database) {
    return std::make_unique<app::CashRegisterService>(
        database, store(), [this] { return user; }, [this] { return now; });
  }

  // One money row: `kind` names the table, `detail` the payment method, return type or debt type.
  void add(Money kind, const QString& id, const QString& detail, double amount, const QDateTime& moment,
           const std::optional<QString>& sessionId) {
    AppDatabase& db = database();
    switch (kind) {
      case Money::Sale:
        sql::insert(db, db.sales(),
                    SalesCompanion::insert({.id = id,
                                            .reference = id,
                                            .ticketNumber = 1,
                                            .total = amount,
                                            .discount = 0.0,
                                            .paymentMethod = detail,
                                            .soldAt = moment,
                                            .pointsEarned = 0,
                                            .pointsRedeemed = 0,
                                            .discountFromPoints = 0.0,
                                            .cashSessionId = sessionId}));
        return;
      case Money::Return:
        sql::insert(db, db.returns(),
                    ReturnsCompanion::insert({.id = id,
                                              .ticketNumber = 1,
                                              .returnType = detail,
                                              .total = amount,
                                              .returnedAt = moment,
                                              .cashSessionId = sessionId}));
        return;
      case Money::DebtPayment:
        sql::insert(db, db.debtPayments(),
                    DebtPaymentsCompanion::insert({.id = id,
                                                   .debtType = detail,
                                                   .debtId = "debt",
                                                   .amount = amount,
                                                   .createdAt = moment,
                                                   .cashSessionId = sessionId}));
        return;
      case Money::RentalPayment:
        sql::insert(db, db.rentalPayments(),
                    RentalPaymentsCompanion::insert({.id = id,
                                                     .rentalId = "rental",
                                                     .amount = amount,
                                                     .method = detail,
                                                     .paidAt = moment,
                                                     .cashSessionId = sessionId}));
        return;
      case Money::OrderPayment:
        sql::insert(db, db.eventOrderPayments(),
                    EventOrderPaymentsCompanion::insert({.id = id,
                                                         .orderId = "order",
                                                         .amount = amount,
                                                         .method = detail,
                                                         .paidAt = moment,
                                                         .cashSessionId = sessionId}));
        return;
    }
  }

  // The till's clock: the database's, to the second, unless a test moves it. On a shared database a
  // till opens and closes its drawer only within two minutes of the server's clock.
  QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
  std::optional<app::Cashier> user = app::Cashier{"u1", "Samia", "cashier"};
  std::unique_ptr<app::CashRegisterService> cashRegister;
};

}  // namespace zivora::test
