// A till's database on either engine with what its takings are paid into: a customer's debt of 1000 DA, a rental of
// 3000 DA and an event order of 5000 DA, none of them paid yet.
#pragma once

#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "support/sale_writes_support.h"

namespace zivora::test {

class TakingsTest : public WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    addCustomerDebt(debtId, 1000);
    app::RentalDraft rental;
    rental.customerName = QStringLiteral("Lina");
    rental.startDate = QDateTime::currentDateTime().addDays(-1);
    rental.dueDate = QDateTime::currentDateTime().addDays(3);
    rental.totalPrice = 3000;
    rental.lines = {{std::nullopt, QStringLiteral("Robe"), 1, 3000}};
    rentalId = app::RentalRepository(service(), QStringLiteral("Samia")).create(rental);
    app::EventOrderDraft order;
    order.customerName = QStringLiteral("Nadia");
    order.dueAt = QDateTime::currentDateTime().addDays(2);
    order.total = 5000;
    order.lines = {{std::nullopt, QStringLiteral("Gâteau"), 1, 5000, std::nullopt}};
    orderId = app::EventOrderRepository(service(), QStringLiteral("Samia")).save(order);
  }

  const QString debtId = QStringLiteral("debt");
  QString rentalId;
  QString orderId;
};

}  // namespace zivora::test
