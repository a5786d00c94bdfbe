// What the payments of a till are paid into, on a database of either engine: a rental of 3000 DA and an event order of
// 5000 DA, none of them paid yet.
#pragma once

#include "core/database/database_service.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/rentals/repositories/rental_repository.h"

namespace zivora::test {

struct Payees {
  QString rentalId;
  QString orderId;

  static app::RentalDraft rental() {
    app::RentalDraft rental;
    rental.customerName = QStringLiteral("Lina");
    rental.startDate = QDateTime::currentDateTime().addDays(-1);
    rental.dueDate = QDateTime::currentDateTime().addDays(3);
    rental.totalPrice = 3000;
    rental.lines = {{std::nullopt, QStringLiteral("Robe"), 1, 3000}};
    return rental;
  }
  static app::EventOrderDraft order() {
    app::EventOrderDraft order;
    order.customerName = QStringLiteral("Nadia");
    order.dueAt = QDateTime::currentDateTime().addDays(2);
    order.total = 5000;
    order.lines = {{std::nullopt, QStringLiteral("Gâteau"), 1, 5000, std::nullopt}};
    return order;
  }
  static Payees storedBy(DatabaseService& service) {
    return {app::RentalRepository(service, QStringLiteral("Samia")).create(rental()),
            app::EventOrderRepository(service, QStringLiteral("Samia")).save(order())};
  }
};

}  // namespace zivora::test
